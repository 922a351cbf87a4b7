// Undo in the real level scene, with real taps, through zentrel-sim.
#include <map>

#include "panel_texts.h"
#include "scenario_support.h"

namespace outcome_test {
namespace {

std::vector<std::vector<std::string>> Grid(const Value& d) {
    std::vector<std::vector<std::string>> g;
    for (auto& pipe : Board(d)["grid"].a) g.push_back(Names(pipe));
    return g;
}

// The green of pipe 0 goes into empty pipe 3 and on into empty pipe 4; taking both back first
// fills pipe 3's slot 0 again (anchor 19), then the slot above pipe 0's reds (anchor 5), and the
// grid is the dealt one again.
TEST(UndoScenario, TakingEveryMoveBackReturnsTheDealtGrid) {
    std::string s = "frame 1\ndump\n" + Move(0, 3) + Move(3, 4);
    s += "press Undo_Btn\ndump\npress Undo_Btn\ndump\n";  // 1: undo; 2: a press during its flight
    s += "wait 1\ndump\n";                                // 3: landed in pipe 3
    s += "press Undo_Btn\ndump\nwait 1\ndump\n";          // 4, 5: back on pipe 0
    auto r = RunSimScript(LevelArgs(1, 4, NearWinDeal(4)), s);
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 6u);
    auto& d = r.dumps;
    auto dealt = Grid(d[0]);

    EXPECT_TRUE(Logged(d[1], "BallNewPosUndo is :19"));
    EXPECT_EQ(Board(d[1])["BallNewPosUndo"].Int(), 19);
    EXPECT_EQ(Grid(d[1])[3][0], "Green");
    EXPECT_EQ(Grid(d[1])[4][0], "");
    EXPECT_EQ(LoggedStartingWith(d[2], "BallNewPosUndo is :"), 0);  // the flight's press did nothing
    EXPECT_EQ(Board(d[2])["BallLstUndo"].size(), 1u);

    EXPECT_EQ(PosOf(d[3], "Green_4"), AnchorPos(d[3], 3, 1));
    EXPECT_EQ(Board(d[3])["Undo_Counter_Digit"].Int(), 998);
    EXPECT_EQ(Board(d[3])["Undo_Counter"].s, "998");

    EXPECT_TRUE(Logged(d[4], "BallNewPosUndo is :5"));
    EXPECT_EQ(PosOf(d[5], "Green_4"), AnchorPos(d[5], 0, 5));
    EXPECT_EQ(Grid(d[5]), dealt);
    EXPECT_EQ(Board(d[5])["BallLstUndo"].size(), 0u);
    EXPECT_EQ(Board(d[5])["PreviousPipeUndoArray"].size(), 0u);
    EXPECT_EQ(Board(d[5])["CurrentPipeUndoArray"].size(), 0u);
    EXPECT_EQ(Board(d[5])["Undo_Counter"].s, "997");
    EXPECT_EQ(d[5]["platform"]["ads"].size(), 0u);  // far from the last undo: no advert asked
}

// Taking back the red that completed pipe 0: the pipe leaves the finished list and can be tapped
// again once the ball has landed; completing it again appends it again.
TEST(UndoScenario, TakingBackACompletingMoveReopensThePipe) {
    std::string s = "frame 1\n" + Move(0, 3) + Move(1, 0) + "dump\n";  // 0
    s += "press Undo_Btn\ndump\nwait 1\ndump\n";                       // 1, 2
    s += Move(1, 0) + "dump\n";                                        // 3
    auto r = RunSimScript(LevelArgs(1, 4, NearWinDeal(4)), s);
    ASSERT_EQ(r.code, 0) << r.err;
    auto& d = r.dumps;
    using L = std::vector<std::string>;
    EXPECT_EQ(Names(Board(d[0])["FinishedPipeList"]), (L{"pipe_2", "pipe_5", "pipe_0"}));
    EXPECT_EQ(Names(Board(d[1])["FinishedPipeList"]), (L{"pipe_2", "pipe_5"}));
    EXPECT_FALSE(Colliders(d[1])[0]);
    EXPECT_EQ(Colliders(d[2]), (std::vector<bool>{true, true, false, true, true, false}));
    EXPECT_EQ(PosOf(d[2], "Red_9"), AnchorPos(d[2], 1, 5));
    EXPECT_EQ(Names(Board(d[3])["FinishedPipeList"]), (L{"pipe_2", "pipe_5", "pipe_0"}));
    EXPECT_FALSE(Colliders(d[3])[0]);
}

// A ball up when undo is pressed drops onto its own slot at once, then the last move is taken
// back; also when the ball up is the one that moved last.
TEST(UndoScenario, BallUpDropsOntoItsSlotThenTheMoveIsTakenBack) {
    struct Case {
        const char* name;
        int lift;
        const char* ball;
        int slot;
    };
    const Case cases[] = {{"another ball is up", 1, "Red_9", 4}, {"the moved ball is up", 3, "Green_4", 0}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string s = "frame 1\n" + Move(0, 3) + "tap " + std::to_string(c.lift) + "\nwait 0.5\ndump\n";
        s += "press Undo_Btn\ndump\nwait 1\ndump\n";
        auto r = RunSimScript(LevelArgs(1, 4, NearWinDeal(4)), s);
        ASSERT_EQ(r.code, 0) << r.err;
        auto& d = r.dumps;
        EXPECT_EQ(PosOf(d[0], c.ball)[1], AnchorPos(d[0], c.lift, 0)[1]);
        EXPECT_TRUE(Board(d[1])["NewBall"].IsNull());
        EXPECT_TRUE(Logged(d[1], "BallNewPosUndo is :5"));
        if (c.lift == 1) { EXPECT_EQ(PosOf(d[1], c.ball)[1], AnchorPos(d[1], 1, c.slot + 1)[1]); }
        EXPECT_EQ(PosOf(d[2], "Green_4"), AnchorPos(d[2], 0, 5));
        EXPECT_EQ(PosOf(d[2], "Red_9")[1], AnchorPos(d[2], 1, 5)[1]);
        EXPECT_EQ(Colliders(d[2]), (std::vector<bool>{true, true, false, true, true, false}));
    }
}

// In bomb mode the dropped bomb keeps its fire and its fuse, and blows up in its pipe.
TEST(UndoScenario, BombUpIsDroppedButNotDefused) {
    std::string s = "frame 1\n" + Move(0, 3) + "tap 1\nframe 29\npress Undo_Btn\ndump\n";  // lift + 0.5 s
    s += "frame 59\ndump\nframe 1\ndump\n";                                                // lift + 1.5 s
    auto r = RunSimScript(LevelArgs(2, 4, NearWinDeal(4)), s);
    ASSERT_EQ(r.code, 0) << r.err;
    auto& d = r.dumps;
    EXPECT_EQ(FindObject(d[0], "Fire")->operator[]("parent").s, "Red_9");
    EXPECT_TRUE(Board(d[0])["BombRoutine"].b);
    EXPECT_EQ(PosOf(d[0], "Red_9")[1], AnchorPos(d[0], 1, 5)[1]);
    EXPECT_TRUE(FindObject(d[1], "Red_9")->operator[]("active").b);
    EXPECT_FALSE(FindObject(d[2], "Red_9")->operator[]("active").b);
    EXPECT_EQ(PosOf(d[2], "ExplosionAnim"), PosOf(d[2], "Red_9"));
    EXPECT_EQ(PosOf(d[2], "Red_9")[1], AnchorPos(d[2], 1, 5)[1]);
}

// Every ball of the level in exactly one cell of the grid.
void ExpectEveryBallOnce(const Value& d, size_t balls) {
    std::map<std::string, int> seen;
    for (auto& pipe : Board(d)["BallArray"].a)
        for (auto& cell : pipe.a)
            if (!cell.IsNull()) ++seen[cell.s];
    EXPECT_EQ(seen.size(), balls);
    for (auto& [name, n] : seen) EXPECT_EQ(n, 1) << name;
}

// Like a tap, undo waits while a ball rises or sinks: the press only runs the advert hooks, and
// the press after the motion takes the move back (dropping a lifted ball first).
TEST(UndoScenario, PressWhileABallRisesOrSinksWaitsForIt) {
    struct Case {
        const char* name;
        const char* taps;
        bool ballUpAfter;
    };
    const Case cases[] = {
        {"rising", "tap 0\n", true},
        {"sinking back", "tap 3\nwait 0.5\ntap 3\n", false},
        {"exchanged", "tap 3\nwait 0.5\ntap 1\n", true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string s = "frame 1\n" + Move(0, 3) + c.taps + "press Undo_Btn\ndump\nwait 1\ndump\n";
        s += "press Undo_Btn\nwait 1\ndump\n";
        auto r = RunSimScript(LevelArgs(1, 4, NearWinDeal(4)), s);
        ASSERT_EQ(r.code, 0) << r.err;
        auto& d = r.dumps;
        EXPECT_TRUE(Board(d[0])["MoveMeUp"].b || Board(d[0])["MovePreviousBallDown"].b);
        EXPECT_EQ(LoggedStartingWith(d[0], "BallNewPosUndo is :"), 0);
        EXPECT_EQ(Board(d[0])["BallLstUndo"].size(), 1u);
        EXPECT_EQ(Board(d[1])["NewBall"].IsNull(), !c.ballUpAfter);
        EXPECT_TRUE(Logged(d[2], "BallNewPosUndo is :5"));
        EXPECT_EQ(PosOf(d[2], "Green_4"), AnchorPos(d[2], 0, 5));
        EXPECT_TRUE(Board(d[2])["NewBall"].IsNull());
        EXPECT_EQ(Board(d[2])["BallLstUndo"].size(), 0u);
        ExpectEveryBallOnce(d[2], 20);
    }
}

// Taking the green back onto pipe 0 while its red rises would put the green above the rising red,
// and moving the red on would then empty the green's cell instead of the red's.
TEST(UndoScenario, MoveAfterAPressDuringARiseKeepsEveryBallInOneCell) {
    auto r = RunSimScript(LevelArgs(1, 4, NearWinDeal(4)),
                          "frame 1\n" + Move(0, 3) + "tap 0\npress Undo_Btn\nwait 1\ntap 4\nwait 1.5\ndump\n");
    ASSERT_EQ(r.code, 0) << r.err;
    auto& d = r.dumps[0];
    ExpectEveryBallOnce(d, 20);
    EXPECT_EQ(Grid(d)[4][0], "Red");
    EXPECT_EQ(Grid(d)[3][0], "Green");
    EXPECT_EQ(PosOf(d, "Green_4"), AnchorPos(d, 3, 1));
}

// Pressed twice in quick succession right after a move: leftover steps of that move set the undo
// flag again during the first flight, but the second press starts no second flight, which would
// steer the first ball onto the other ball's slot.
TEST(UndoScenario, SecondPressDuringTheFirstFlightRightAfterAMoveIsRefused) {
    std::string s = "frame 1\n" + Move(0, 3) + "wait 1\n" + Move(1, 0);  // the press comes 1 s after the tap
    s += "press Undo_Btn\nframe 1\ndump\npress Undo_Btn\nwait 1\ndump\n";
    auto r = RunSimScript(LevelArgs(1, 4, NearWinDeal(4)), s);
    ASSERT_EQ(r.code, 0) << r.err;
    auto& d = r.dumps;
    EXPECT_TRUE(Board(d[0])["SwapTheBallBoolUndo"].b);  // set again by the move's last steps
    EXPECT_EQ(LoggedStartingWith(d[1], "BallNewPosUndo is :"), 0);
    EXPECT_EQ(PosOf(d[1], "Red_9"), AnchorPos(d[1], 1, 5));
    EXPECT_EQ(PosOf(d[1], "Green_4"), AnchorPos(d[1], 3, 1));
    EXPECT_EQ(Board(d[1])["BallLstUndo"].size(), 1u);
    EXPECT_EQ(Board(d[1])["Undo_Counter_Digit"].Int(), 998);
}

// The winning move taken back before its panel is due: the panel still comes and counts the win.
TEST(UndoScenario, UndoAfterTheWinningMoveDoesNotCancelThePanel) {
    std::string s = "frame 1\n" + Move(0, 3) + Move(1, 0) + "tap 3\nwait 0.5\ntap 1\nwait 0.9\npress Undo_Btn\ndump\nwait 1\ndump\n";
    auto r = RunSimScript(LevelArgs(1, 4, NearWinDeal(4)), s);
    ASSERT_EQ(r.code, 0) << r.err;
    auto& d = r.dumps;
    EXPECT_TRUE(Logged(d[0], "BallNewPosUndo is :19"));  // back to slot 0 of pipe 3
    EXPECT_EQ(Played(d[1], "BlueMenuPanel", "Blue_menu"), 1);
    EXPECT_EQ(Hex(Board(d[1])["HearOfMenuPanel"].s), kWinHeaderHex);
    EXPECT_EQ(Pref(d[1], "Beginner_r"), 1);
}

}  // namespace
}  // namespace outcome_test
