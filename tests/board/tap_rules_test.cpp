// The tap stage, decision by decision: what each tap logs, which sounds play, what goes on the
// undo stacks and what the grid becomes.
#include <functional>

#include "level_fixture.h"
#include "support/sim_harness.h"

namespace board_test {
namespace {

// Style 0 (pipes 3 and 4 empty). Tops: Red_4, Red_9, Red_14 and Red_19 over Red_18.
//   pipe 0: G B Y G R   pipe 1: B Y G B R   pipe 2: Y G B Y R   pipe 5: G B Y R R
const std::vector<int> kDeal{0, 1, 2, 3, 1, 0, 2, 3, 1, 2, 0, 3, 1, 2, 3, 0, 1, 2, 3, 0, 0};

// The first draw is the style; the rest are colours, five for each filled pipe from the bottom up.
// In kDeal the draws 1, 2, 3, 1, 0 after the style make pipe 0 G B Y G R. The number in a ball's
// name is its place in the deal, so pipe 0 holds balls 0 to 4 and pipe 5, the last one filled,
// holds 15 to 19.
LevelOptions WithDeal(std::vector<int> draws) {
    LevelOptions o;
    o.draws = std::move(draws);
    return o;
}

// The logs and plays are compared whole and in order, so an empty list demands silence. The check
// may be null when only the journal matters.
struct Step {
    const char* what;
    std::function<void(Level&)> act;
    std::vector<std::string> logs, plays;
    std::function<void(GameManager&)> check;
};

// Every step acts on the same level, so each starts from the board the one before it left, and a
// step added or moved changes what the later ones must expect.
void RunSteps(Level& level, const std::vector<Step>& steps) {
    for (auto& step : steps) {
        step.act(level);
        // Taken after every step, even a silent one, so that each comparison sees only what its
        // own step caused.
        auto j = level.Take();
        EXPECT_EQ(j.log, step.logs) << step.what;
        EXPECT_EQ(SoundPlays(j), step.plays) << step.what;
        if (step.check) {
            SCOPED_TRACE(step.what);
            step.check(level.board());
        }
    }
}

// The pipe number is captured by value because the returned function runs long after this call has
// ended.
auto TapAt(int p) {
    return [p](Level& l) { l.Tap(p); };
}
// One second is enough for a lift, a lowering or a move to run out; the steps that follow rely on
// it, since a tap during a motion may be dropped.
auto Settle() {
    return [](Level& l) { l.Wait(1.0); };
}
// Switches every pipe on first, so that only the stage's own test can drop the tap.
auto TapWithPipesOn(int p) {
    return [p](Level& l) {
        l.board().EnableThePipes();
        l.Tap(p);
    };
}
// Lets a list stand inside EXPECT_EQ: the macro would split a bare braced list at its commas, but
// the parentheses of this call hold it together.
std::vector<int> Ints(std::initializer_list<int> v) { return v; }

TEST(TapStage, EveryRowOfTheDecisionTable) {
    Level level(WithDeal(kDeal));
    level.Frame();
    // Throws away what the opening frame recorded, or the first step would be compared against it
    // too.
    level.Take();
    auto ball = [&](const std::string& name) { return level.Object(name); };
    const char* putBack = "The Ball that already was top will go down again";
    RunSteps(level,
             {
                 {"first tap: lift",
                  TapAt(0),
                  {},
                  {"Sfx_Lift"},
                  [&](GameManager& gm) {
                      // The tap shifts the old PipeIndex into PrevPipeIndex, and before the first
                      // tap that was still -1.
                      EXPECT_EQ(gm.PrevPipeIndex, -1);
                      EXPECT_EQ(gm.PipeIndex, 0);
                      EXPECT_TRUE(gm.MoveMeUp);
                      EXPECT_EQ(gm.NewBall, ball("Red_4"));
                      EXPECT_FALSE(gm.PreviousBall);
                  }},
                 {"a tap while the ball rises is dropped", TapAt(0), {}, {}, [](GameManager& gm) { EXPECT_EQ(gm.PrevPipeIndex, -1); }},
                 {"the rise ends", Settle(), {}, {}, [](GameManager& gm) { EXPECT_FALSE(gm.MoveMeUp); }},
                 {"its own pipe again: put back",
                  TapAt(0),
                  {putBack},
                  {"Sfx_Lift"},
                  [&](GameManager& gm) {
                      // The held ball passes from NewBall to PreviousBall, which is the one being
                      // lowered. With NewBall empty, the next tap on this pipe counts as a fresh
                      // lift.
                      EXPECT_TRUE(gm.MovePreviousBallDown);
                      EXPECT_EQ(gm.PreviousBall, ball("Red_4"));
                      EXPECT_FALSE(gm.NewBall);
                      EXPECT_EQ(gm.PrevPipeIndex, 0);
                  }},
                 {"a tap while a ball sinks is dropped, colliders or not",
                  TapWithPipesOn(1),
                  {},
                  {},
                  [](GameManager& gm) { EXPECT_EQ(gm.PipeIndex, 0); }},
                 {"the lowering ends", Settle(), {}, {}, [](GameManager& gm) { EXPECT_FALSE(gm.PreviousBall); }},
                 {"third tap on the same pipe: lift again",
                  TapAt(0),
                  {"Update The NewBall + PreviousBall"},
                  {"Sfx_Lift"},
                  [&](GameManager& gm) {
                      // PreviousBall now names the very ball being lifted, so the lowering flag
                      // has to stay off while it rises.
                      EXPECT_EQ(gm.PrevPipeIndex, 0);
                      EXPECT_EQ(gm.PreviousBall, ball("Red_4"));
                      EXPECT_FALSE(gm.MovePreviousBallDown);
                  }},
                 {"up", Settle(), {}, {}, nullptr},
                 {"a full pipe with a matching top: exchange",
                  TapAt(1),
                  {"Previous Ball Just Switched", "Move Previous Ball Down"},
                  {"Sfx_Lift"},
                  [&](GameManager& gm) {
                      // Pipe 1 is B Y G B R: its top matches the red ball held, but all five slots
                      // are taken. So Red_9 rises while Red_4 sinks back, both at once.
                      EXPECT_EQ(gm.NewBall, ball("Red_9"));
                      EXPECT_EQ(gm.PreviousBall, ball("Red_4"));
                      EXPECT_FALSE(gm.ExtraBall);
                      EXPECT_TRUE(gm.MoveMeUp && gm.MovePreviousBallDown);
                      EXPECT_EQ(gm.PrevPipeIndex, 0);
                      // An exchange changes no cell of the grid, so there is nothing to undo.
                      EXPECT_TRUE(gm.PreviousPipeUndoArray.empty());
                  }},
                 {"both land", Settle(), {}, {}, nullptr},
                 {"an empty pipe: move into slot 0",
                  TapAt(3),
                  {},
                  {"Sfx_Move"},
                  [&](GameManager& gm) {
                      // Pipes are parted by bars and their slots read from the bottom up, with a
                      // dash for an empty one. Red_9 has left slot 4 of pipe 1 for slot 0 of pipe
                      // 3 although the ball itself is still on its way: the grid changes at the
                      // tap.
                      EXPECT_EQ(GridTags(gm),
                                "Green Blue Yellow Green Red|Blue Yellow Green Blue -|Yellow Green Blue Yellow Red|Red - - - -|- - - - -|"
                                "Green Blue Yellow Red Red");
                      EXPECT_EQ(gm.BallArray[3][0], ball("Red_9"));
                      // The three undo stacks run in step: the same index in each gives the pipe
                      // left, the pipe entered and the ball, here 1, 3 and Red_9.
                      EXPECT_EQ(gm.PreviousPipeUndoArray, Ints({1}));
                      EXPECT_EQ(gm.CurrentPipeUndoArray, Ints({3}));
                      EXPECT_EQ(gm.BallLstUndo, std::vector<Ref<SceneObject>>{ball("Red_9")});
                      EXPECT_TRUE(gm.SwapTheBallBool && gm.SwapProcess);
                      EXPECT_EQ(gm.NeedToMove, ball("Red_9"));
                      EXPECT_FALSE(gm.NewBall);  // the move's first step ran in this frame
                  }},
                 {"a tap while a ball moves is dropped", TapWithPipesOn(2), {}, {}, [](GameManager& gm) { EXPECT_EQ(gm.PipeIndex, 3); }},
                 {"the move ends", Settle(), {}, {}, [](GameManager& gm) { EXPECT_FALSE(gm.SwapTheBallBool); }},
                 {"an empty pipe with no ball up: only the bookkeeping",
                  TapAt(4),
                  {},
                  {},
                  [](GameManager& gm) {
                      // The indices shift even though nothing moves: 3 becomes the previous pipe
                      // and 4 the current one.
                      EXPECT_EQ(gm.PipeIndex, 4);
                      EXPECT_EQ(gm.PrevPipeIndex, 3);
                      EXPECT_FALSE(gm.ExtraBall);
                      EXPECT_FALSE(gm.MoveMeUp || gm.SwapTheBallBool);
                  }},
                 {"lift", TapAt(2), {}, {"Sfx_Lift"}, nullptr},
                 {"up", Settle(), {}, {}, nullptr},
                 {"a one-ball pipe of the same colour: move onto it, slot 1",
                  TapAt(3),
                  {"Allow To Swap: move on of the top of the last ball ", "Number of balls in target Pipe: 0"},
                  {"Sfx_Move"},
                  [&](GameManager& gm) {
                      // Pipe 3 held only Red_9 in slot 0, so Red_14 goes to slot 1, and slot 4 of
                      // pipe 2 is left empty.
                      EXPECT_EQ(gm.BallArray[3][1], ball("Red_14"));
                      EXPECT_FALSE(gm.BallArray[2][4]);
                      EXPECT_EQ(gm.PreviousPipeUndoArray, Ints({1, 2}));
                      EXPECT_EQ(gm.CurrentPipeUndoArray, Ints({3, 3}));
                      // The extra parentheses keep the macro from splitting the list at its comma.
                      EXPECT_EQ(gm.BallLstUndo, (std::vector<Ref<SceneObject>>{ball("Red_9"), ball("Red_14")}));
                  }},
                 {"the move ends", Settle(), {}, {}, nullptr},
                 {"lift", TapAt(5), {}, {"Sfx_Lift"}, nullptr},
                 {"up", Settle(), {}, {}, nullptr},
                 {"a top of another colour: exchange",
                  TapAt(2),
                  {"Previous Ball Just Switched", "Move Previous Ball Down"},
                  {"Sfx_Lift"},
                  [&](GameManager& gm) {
                      // Red_14 has left pipe 2, so its top is now Yellow_13 in slot 3. There is
                      // room above it, but yellow does not match the held Red_19, and the undo
                      // stacks keep their two entries.
                      EXPECT_EQ(gm.NewBall, ball("Yellow_13"));
                      EXPECT_EQ(gm.PreviousBall, ball("Red_19"));
                      EXPECT_EQ(gm.PrevPipeIndex, 5);
                      EXPECT_EQ(gm.PreviousPipeUndoArray.size(), 2u);
                  }},
             });
}

// Pipes 0 and 1 complete from the start; pipe 2 is B B B B Y and pipe 5 Y Y Y Y B.
const std::vector<int> kNearWin{0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 3, 2};

// Three moves finish the board: the yellow ball on pipe 2 is parted off to empty pipe 3, the blue
// one on pipe 5 completes pipe 2, and the yellow one then completes pipe 5. With pipes 0 and 1
// that makes four finished pipes, one for each colour.
TEST(TapStage, CompletionPlaysWithTheMoveAndTheLastColourSchedulesTheWin) {
    Level level(WithDeal(kNearWin));
    level.Frame();
    auto& gm = level.board();
    // The wait lets the lifted ball get up, since one still rising would not be moved. The journal
    // is emptied before the second tap, so the result holds that tap's records alone, without the
    // lift's sound.
    auto move = [&](int from, int to) {
        level.Tap(from);
        level.Wait(0.3);
        level.Take();
        level.Tap(to);
        return level.Take();
    };
    move(2, 3);
    level.Wait(1);
    auto j = move(5, 2);
    // Both sounds come from the tap itself, before the ball has landed, because completion is
    // judged on the grid.
    EXPECT_EQ(SoundPlays(j), (std::vector<std::string>{"Sfx_Move", "Sfx_Complete"}));
    // Three of the four colours are done, so no win may be scheduled yet.
    EXPECT_TRUE(j.delayed.empty());
    EXPECT_EQ(gm.FinishedPipeList.size(), 3u);
    EXPECT_EQ(level.Object("PipeCompleteEffect")->WorldPosition(), gm.Pipe[2]->WorldPosition());
    level.Wait(1);

    j = move(3, 5);
    const double tapped = level.world().Time();
    EXPECT_EQ(SoundPlays(j), (std::vector<std::string>{"Sfx_Move", "Sfx_Complete"}));
    ASSERT_EQ(j.delayed.size(), 1u);
    EXPECT_EQ(j.delayed[0].method, "ShowTheBlueMenuPanel_Win");
    EXPECT_EQ(j.delayed[0].in, 1.5f);
    EXPECT_EQ(gm.FinishedPipeList.size(), 4u);
    // The panel comes 1.5 s after the tap, whatever the ball is doing meanwhile.
    double shown = -1;
    // Stops at the first frame that shows the panel, or after two seconds; in that case shown
    // stays -1 and the comparison below fails.
    while (level.world().Time() < tapped + 2 && shown < 0) {
        level.Frame();
        for (auto& a : level.Take().animations)
            if (a.object == "BlueMenuPanel" && a.state == "Blue_menu") shown = level.world().Time() - tapped;
    }
    EXPECT_NEAR(shown, 1.5, 1e-4);
}

TEST(TapStage, AFinishedPipeMadeTappableAgainIsNotCountedTwice) {
    // Pipes 0 and 1 complete from the start; the tutorial's dismissal switches every pipe on.
    LevelOptions o = WithDeal({0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3});
    o.prefs["tut"] = 0;
    Level level(o);
    level.Frame();
    auto& gm = level.board();
    level.Press("Tutorial_Btn");
    // Without this the test could pass for nothing: taps on pipes that are switched off would
    // change nothing, and the list would still hold two pipes.
    ASSERT_TRUE(gm.Pipe[0]->Get<BoxCollider>()->enabled);
    level.Take();
    level.Tap(0);  // lifts from finished pipe 0
    level.Wait(0.3);
    level.Tap(1);  // exchange with finished pipe 1
    level.Wait(1);
    // Nothing was taken between the two taps, so this journal covers both of them and the wait.
    auto j = level.Take();
    // Counted again, these two taps would make four finished pipes: a win with two colours unsorted.
    EXPECT_EQ(gm.FinishedPipeList, (std::vector<Ref<SceneObject>>{gm.Pipe[0], gm.Pipe[1]}));
    EXPECT_TRUE(j.delayed.empty());
    auto plays = SoundPlays(j);
    EXPECT_EQ(std::count(plays.begin(), plays.end(), "Sfx_Complete"), 0);
    // The lowering that ended switched the finished pipes off again.
    EXPECT_FALSE(gm.Pipe[0]->Get<BoxCollider>()->enabled);
    EXPECT_FALSE(gm.Pipe[1]->Get<BoxCollider>()->enabled);
}

TEST(TapStage, TapsOffThePipesAreDropped) {
    Level level(WithDeal(kDeal));
    level.Frame();
    auto& gm = level.board();
    // The pointer is set by hand because Tap aims at a pipe, and these presses must miss them all.
    FrameInput in;
    in.pointerDown = true;
    in.x = 540;
    in.y = 1700;  // below the pipes: no collider
    level.world().RunFrame(Level::kDt, in);
    in.y = 95;
    in.x = 540;  // the timer panel area (hidden in regular mode)
    level.world().RunFrame(Level::kDt, in);
    // Still the starting value: a press that misses does not even shift the indices, unlike a tap
    // on an empty pipe with no ball up.
    EXPECT_EQ(gm.PipeIndex, -1);
    EXPECT_FALSE(gm.MoveMeUp);
}

// The same rules through the driver: `tap P` aims at the centre of pipe P's collider, and the
// dump shows the stacks, the sounds, the colliders and the move's routine instances.
TEST(TapStage, AMoveScriptedThroughTheDriver) {
    std::string draws;
    for (int d : kDeal) draws += (draws.empty() ? "" : ",") + std::to_string(d);
    // The four dumps show the opening board, the moment of the move's tap, a tenth of a second
    // into the move, and the board at rest.
    auto run = RunSimScript({"--scene", "EasyMode", "--draws", draws, "--pref", "Mode=1", "--pref", "GameDif=4", "--pref", "tut=1"},
                            "frame\ndump\ntap 0\nwait 0.3\ntap 3\ndump\nwait 0.1\ndump\nwait 1.5\ndump\n");
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 4u);
    const auto& tapped = run.dumps[1];
    const auto& board = tapped["board"];
    EXPECT_EQ(board["PreviousPipeUndoArray"][0].Int(), 0);
    EXPECT_EQ(board["CurrentPipeUndoArray"][0].Int(), 3);
    EXPECT_EQ(board["BallLstUndo"][0].s, "Red_4");
    EXPECT_EQ(board["grid"][3][0].s, "Red");
    EXPECT_TRUE(board["SwapTheBallBool"].b);
    // The collider of pipe 0 is off while the ball travels and on again in the settled dump.
    EXPECT_FALSE(board["pipes"][0]["collider"].b);
    // The list still holds the lift's sound from the earlier tap, so only its last entry belongs
    // to the move.
    EXPECT_EQ(tapped["sounds"].a.back()["source"].s, "Sfx_Move");
    EXPECT_GT(run.dumps[2]["board"]["moveRoutines"].Int(), 1);  // one instance a frame
    const auto& settled = run.dumps[3]["board"];
    EXPECT_EQ(settled["moveRoutines"].Int(), 0);
    EXPECT_TRUE(settled["pipes"][0]["collider"].b);
    EXPECT_TRUE(settled["SwapTheBallBoolUndo"].b);
    // Slot s rests on anchor s + 1, so anchor 1 is slot 0 of pipe 3, and its second coordinate is
    // the height. The ball must land on it exactly, not just near it.
    EXPECT_EQ((*FindObject(run.dumps[3], "Red_4"))["pos"][1].n, settled["pipes"][3]["anchors"][1][1].n);
}

}  // namespace
}  // namespace board_test
