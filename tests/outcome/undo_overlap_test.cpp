// Undo meeting the leftover steps of the move it takes back, in fixed zentrel-sim sequences found
// by the undo property test and its probes. Long frames during a move start few move routine
// instances, so their steps fall late; each case ends with every ball on its slot.
#include "scenario_support.h"

namespace outcome_test {
namespace {

// Style 0 (pipes 3 and 4 empty); ball k has colour k mod 4, so no pipe starts complete and the
// top of pipe 0 is "Red_4", of pipe 2 "Blue_14".
std::string MixedDeal() {
    std::string d = "0";
    for (int k = 0; k < 20; ++k) d += "," + std::to_string(k % 4);
    return d;
}

void ExpectAllBallsOnTheirSlots(const Value& d) {
    const auto& grid = Board(d)["BallArray"];
    for (size_t p = 0; p < grid.size(); ++p)
        for (size_t s = 0; s < grid[p].size(); ++s)
            if (!grid[p][s].IsNull()) {
                EXPECT_EQ(PosOf(d, grid[p][s].s), AnchorPos(d, static_cast<int>(p), static_cast<int>(s) + 1))
                    << grid[p][s].s << " in pipe " << p << " slot " << s;
            }
}

// The undo is pressed as soon as it is allowed, while approach steps of the move it takes back
// are still to come (a long frame during the arc delayed them). The flight lands only once the
// last of them has run; landing earlier left that step to pull the ball off its slot for good.
TEST(UndoOverlap, FlightLandsOnlyAfterTheLastApproachStepOfItsMove) {
    std::string s = "frame\ntap 2\nwait 0.5\n";
    s += "dt 0.1\ntap 3\nframe 3\n";                    // Blue_14 onto empty pipe 3, in long frames
    s += "dt 0.0166666675\nframe 15\ndt 0.1\nframe\n";  // it lands; a second long frame
    s += "dt 0.0166666675\nframe 10\npress Undo_Btn\ndump\n";
    for (int i = 0; i < 40; ++i) s += "frame\ndump\n";
    s += "wait 2\ndump\n";
    auto r = RunSimScript(LevelArgs(1, 4, MixedDeal()), s);
    ASSERT_EQ(r.code, 0) << r.err;
    auto& d = r.dumps;
    ASSERT_EQ(d.size(), 42u);
    ASSERT_TRUE(Logged(d[0], "BallNewPosUndo is :17"));  // back to slot 4 of pipe 2
    // From the landing on (the allowance drops), the ball stays on its slot.
    int landed = -1;
    for (size_t i = 0; i < d.size(); ++i) {
        if (landed < 0 && Board(d[i])["Undo_Counter_Digit"].Int() == 998) landed = static_cast<int>(i);
        if (landed >= 0) { EXPECT_EQ(PosOf(d[i], "Blue_14"), AnchorPos(d[i], 2, 5)) << "dump " << i; }
    }
    ASSERT_GT(landed, 0);
    EXPECT_EQ(Colliders(d.back()), std::vector<bool>(6, true));
    EXPECT_TRUE(Board(d.back())["SwapTheBallBoolUndo"].b);
    ExpectAllBallsOnTheirSlots(d.back());
}

// A frame of 0.29 s right after the committing tap makes the ball land later than 0.75 s, so the
// first instance's last step sets the undo flag while the move is still under way. A press then
// is refused like a press during a flight: a flight started there fought the move's approach
// steps for good. Once the ball has landed the next press takes the move back.
TEST(UndoOverlap, PressWhileTheMoveIsStillUnderWayIsRefused) {
    std::string s = "frame\ntap 0\nwait 0.5\n";
    s += "dt 0.0111111\ntap 3\ndt 0.29\nframe\ndt 0.0111111\nframe 42\ndump\n";  // 0: flag up, move on
    s += "press Undo_Btn\ndump\nwait 2\ndump\n";                                 // 1, 2
    s += "press Undo_Btn\nwait 2\ndump\n";                                       // 3
    auto r = RunSimScript(LevelArgs(1, 4, MixedDeal()), s);
    ASSERT_EQ(r.code, 0) << r.err;
    auto& d = r.dumps;
    ASSERT_EQ(d.size(), 4u);
    ASSERT_TRUE(Board(d[0])["SwapTheBallBool"].b);
    ASSERT_TRUE(Board(d[0])["SwapTheBallBoolUndo"].b);

    EXPECT_EQ(LoggedStartingWith(d[1], "BallNewPosUndo is :"), 0);
    EXPECT_EQ(Board(d[1])["BallLstUndo"].size(), 1u);
    EXPECT_FALSE(Board(d[2])["SwapTheBallBool"].b);
    EXPECT_EQ(PosOf(d[2], "Red_4"), AnchorPos(d[2], 3, 1));
    ExpectAllBallsOnTheirSlots(d[2]);

    EXPECT_TRUE(Logged(d[3], "BallNewPosUndo is :5"));
    EXPECT_EQ(Board(d[3])["BallLstUndo"].size(), 0u);
    EXPECT_EQ(PosOf(d[3], "Red_4"), AnchorPos(d[3], 0, 5));
    EXPECT_EQ(Board(d[3])["Undo_Counter_Digit"].Int(), 998);
    ExpectAllBallsOnTheirSlots(d[3]);
}

}  // namespace
}  // namespace outcome_test
