// Taking a move back on a small hand-made board: the grid, the landing slot, the flight frame by
// frame, the finished pipes, a lifted ball, and the guard against a second flight.
#include <algorithm>

#include "ads/ad_manager.h"
#include "board_fixture.h"
#include "platform/headless/headless_services.h"

namespace outcome_test {
namespace {

using UndoFlight = BoardFixture;

bool Logged(const std::vector<std::string>& log, const std::string& line) { return std::find(log.begin(), log.end(), line) != log.end(); }

// The ball returns to the slot above its old pipe's top ball, or to slot 0 of a pipe that became
// empty, and lands exactly on that slot's anchor.
TEST_F(UndoFlight, BallReturnsToItsOldPipeAndLandsOnTheSlotAnchor) {
    struct Case {
        const char* name;
        int from, to, fromBalls, toBalls, slot;
    };
    const Case cases[] = {
        {"into a pipe that became empty", 3, 1, 0, 2, 0},
        {"onto a pipe holding one ball", 2, 0, 1, 3, 1},
        {"onto a pipe that still holds balls", 0, 2, 2, 0, 2},
        {"onto a pipe holding four balls", 1, 3, 4, 3, 4},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        BuildBoard();
        for (int s = 0; s < c.fromBalls; ++s) Place(c.from, s, "F" + std::to_string(s));
        for (int s = 0; s < c.toBalls; ++s) Place(c.to, s, "T" + std::to_string(s));
        auto x = Place(c.to, c.toBalls, "X");
        Moved(c.from, c.to, x);
        PressUndo();

        int anchor = 6 * c.from + c.slot + 1;
        EXPECT_EQ(board->BallNewPosUndo, anchor);
        EXPECT_TRUE(Logged(journalLog, "BallNewPosUndo is :" + std::to_string(anchor)));
        EXPECT_TRUE(Logged(journalLog, "+++++++++++++++++++++ Backward ++++++++++++++++++++++++++"));
        EXPECT_EQ(board->BallArray[c.from][c.slot], x);
        EXPECT_FALSE(board->BallArray[c.to][c.toBalls]);
        if (c.slot < 4) { EXPECT_FALSE(board->BallArray[c.from][c.slot + 1]); }
        EXPECT_TRUE(board->BallLstUndo.empty());
        EXPECT_TRUE(board->PreviousPipeUndoArray.empty());
        EXPECT_TRUE(board->CurrentPipeUndoArray.empty());
        EXPECT_FALSE(board->SwapTheBallBoolUndo);

        ASSERT_GT(FramesUntilLanded(), 0);
        EXPECT_EQ(x->WorldPosition(), Anchor(anchor));
        EXPECT_EQ(board->Undo_Counter_Digit, 998);
        EXPECT_EQ(undoLabel->text, "998");
        EXPECT_TRUE(board->SwapTheBallBoolUndo);
        EXPECT_EQ(Colliders(), std::vector<bool>(4, true));
    }
}

// Two hops over the pipes in the frame of the press (one at the press, one at the end of the frame),
// then one step towards the slot at the end of every third frame; the pipes stay off meanwhile.
TEST_F(UndoFlight, FlightMovesInThePressFrameThenEveryThirdFrame) {
    BuildBoard();
    Place(1, 0, "A");
    Place(1, 1, "B");
    auto x = Place(1, 2, "X");  // at (-1, 0): flies back to slot 0 of pipe 3, at (3, -2)
    Moved(3, 1, x);

    Vec3 atRender{};
    world.SetRenderHook([&](World&) { atRender = x->WorldPosition(); });
    struct Move {
        int frame;
        bool beforeRender, afterRender;
    };
    std::vector<Move> moves;
    std::vector<bool> collidersOn;
    Vec3 last = x->WorldPosition();
    int landedFrame = -1;
    for (int f = 0; f < 30 && landedFrame < 0; ++f) {
        if (f == 0) PressUndo();
        else Frame();
        Vec3 now = x->WorldPosition();
        bool before = !(atRender == last), after = !(now == atRender);
        if (before || after) moves.push_back({f, before, after});
        last = now;
        collidersOn.push_back(Colliders()[0]);
        if (board->Undo_Counter_Digit == 998) landedFrame = f;
    }
    ASSERT_GE(moves.size(), 3u);
    EXPECT_EQ(moves[0].frame, 0);
    EXPECT_TRUE(moves[0].beforeRender);
    EXPECT_TRUE(moves[0].afterRender);
    // The first hop goes straight up towards the pipe being left.
    // (After it, the second hop heads for pipe 3's hover point and the steps for the slot.)
    for (size_t i = 1; i < moves.size(); ++i) {
        EXPECT_EQ(moves[i].frame, 1 + 3 * static_cast<int>(i - 1)) << i;
        EXPECT_FALSE(moves[i].beforeRender) << i;
        EXPECT_TRUE(moves[i].afterRender) << i;
    }
    EXPECT_EQ(x->WorldPosition(), Anchor(6 * 3 + 1));
    // Lands in a step frame; the next arrival check, a frame later, counts it.
    EXPECT_EQ(landedFrame, moves.back().frame + 1);
    for (int f = 0; f < landedFrame; ++f) EXPECT_FALSE(collidersOn[static_cast<size_t>(f)]) << f;
    EXPECT_TRUE(collidersOn[static_cast<size_t>(landedFrame)]);
}

TEST_F(UndoFlight, FirstHopIsOneStepOfFrameTimeTimesHundred) {
    BuildBoard();
    auto x = Place(1, 0, "X");  // (-1, -2); its pipe's hover point is (-1, 3)
    Moved(2, 1, x);
    Vec3 atRender{};
    world.SetRenderHook([&](World&) { atRender = x->WorldPosition(); });
    PressUndo();
    EXPECT_FLOAT_EQ(atRender.x, -1.f);
    EXPECT_FLOAT_EQ(atRender.y, -2.f + kDt * 100.f);
}

// Taking back the move that completed a pipe: the pipe leaves the finished list, and its collider
// comes back on when the ball lands, not before.
TEST_F(UndoFlight, TakingBackACompletingMoveReopensThePipeAtTheLanding) {
    BuildBoard();
    for (int s = 0; s < 5; ++s) Place(2, s, "R" + std::to_string(s), "Red");
    Place(0, 0, "G0", "Green");
    auto done = board->Pipe[0];  // pipe 0 stands for a pipe complete from the start
    board->FinishedPipeList = {done, board->Pipe[2]};
    Moved(1, 2, board->BallArray[2][4]);
    for (auto& p : board->FinishedPipeList) p->Get<BoxCollider>()->enabled = false;

    PressUndo();
    ASSERT_EQ(board->FinishedPipeList.size(), 1u);
    EXPECT_EQ(board->FinishedPipeList[0], done);
    EXPECT_FALSE(Colliders()[2]);
    ASSERT_GT(FramesUntilLanded(), 0);
    EXPECT_EQ(Colliders(), (std::vector<bool>{false, true, true, true}));
}

TEST_F(UndoFlight, OnlyTheFirstEntryOfTheLeftPipeLeavesTheFinishedList) {
    BuildBoard();
    for (int s = 0; s < 5; ++s) Place(2, s, "R" + std::to_string(s), "Red");
    board->FinishedPipeList = {board->Pipe[3], board->Pipe[2], board->Pipe[2]};
    Moved(1, 2, board->BallArray[2][4]);
    PressUndo();
    EXPECT_EQ(board->FinishedPipeList, (std::vector<Ref<SceneObject>>{board->Pipe[3], board->Pipe[2]}));
}

// A ball up over a pipe drops onto its own slot at once, then the last move is taken back.
TEST_F(UndoFlight, LiftedBallDropsOntoItsSlotAtOnce) {
    struct Case {
        const char* name;
        bool liftedIsLastMoved;
    };
    for (auto c : {Case{"another ball is up", false}, Case{"the last moved ball is up", true}}) {
        SCOPED_TRACE(c.name);
        BuildBoard();
        Place(0, 0, "A");
        auto moved = Place(2, 0, "M");  // moved from pipe 3 onto the empty pipe 2
        Moved(3, 2, moved);
        auto up = c.liftedIsLastMoved ? moved : Place(0, 1, "U");
        int upPipe = c.liftedIsLastMoved ? 2 : 0;
        int upSlot = c.liftedIsLastMoved ? 0 : 1;
        Vec3 hover = board->Pipe[upPipe]->Child(0)->WorldPosition();
        up->SetWorldPosition({hover.x, hover.y, 0});
        board->NewBall = up;
        board->PipeIndex = upPipe;
        board->PrevPipeIndex = 1;

        Vec3 atRender{};
        world.SetRenderHook([&](World&) { atRender = up->WorldPosition(); });
        PressUndo();
        EXPECT_FALSE(board->NewBall);
        EXPECT_FALSE(board->PreviousBall);
        EXPECT_EQ(board->PrevPipeIndex, upPipe);
        if (!c.liftedIsLastMoved) {
            // Dropped straight down onto its own slot, and it stays there.
            EXPECT_EQ(up->WorldPosition(), Anchor(6 * upPipe + upSlot + 1));
            EXPECT_EQ(board->BallArray[0][1], up);
        } else {
            // Dropped into its slot first: the first hop starts from the slot, not from above.
            EXPECT_FLOAT_EQ(atRender.y, Anchor(6 * 2 + 1).y + kDt * 100.f);
        }
        ASSERT_GT(FramesUntilLanded(), 0);
        EXPECT_EQ(moved->WorldPosition(), Anchor(6 * 3 + 1));
        EXPECT_EQ(board->BallArray[3][0], moved);
    }
}

TEST_F(UndoFlight, LiftedBombDropsButKeepsItsFireAndFuse) {
    BuildBoard();
    prefs.SetInt("Mode", 2);
    prefs.SetInt("GameDif", 4);
    auto moved = Place(1, 0, "M");
    Moved(0, 1, moved);
    auto bomb = Place(2, 0, "Red_7", "Red");
    bomb->SetWorldPosition(board->Pipe[2]->Child(0)->WorldPosition());
    board->NewBall = bomb;
    board->PipeIndex = 2;
    fire->SetParent(bomb);
    fire->localPosition = {0, 0, 0};
    board->BombRoutine = board->StartRoutine(board->ActiveTheBomb(2, bomb));
    double lifted = world.Time();

    RunFor(0.5);
    PressUndo();
    EXPECT_EQ(bomb->WorldPosition(), Anchor(6 * 2 + 1));
    EXPECT_EQ(fire->Parent(), bomb);
    EXPECT_TRUE(board->IsRoutineRunning(board->BombRoutine));
    FirstTimes first;
    RunFor(2, [&] { first.Note(world, "exploded", !bomb->ActiveSelf()); });
    EXPECT_NEAR(first.Since("exploded", lifted), 1.5, 1e-3);
    EXPECT_EQ(anim->WorldPosition(), Anchor(6 * 2 + 1));
}

// Leftover steps of the last move may set the undo flag again while a flight is under way; the
// press must still not start a second flight, which would steer the first ball onto another slot.
TEST_F(UndoFlight, PressDuringAFlightStartsNoSecondFlight) {
    for (bool flagSetAgain : {false, true}) {
        SCOPED_TRACE(flagSetAgain ? "flag set again by a leftover move step" : "flag clear");
        BuildBoard();
        auto a = Place(1, 0, "A");
        auto b = Place(2, 0, "B");
        Moved(0, 1, a);
        Moved(3, 2, b);
        PressUndo();
        Frame();
        if (flagSetAgain) board->SwapTheBallBoolUndo = true;
        journalLog.clear();
        PressUndo();
        EXPECT_EQ(board->BallLstUndo.size(), 1u);
        EXPECT_FALSE(Logged(journalLog, "+++++++++++++++++++++ Backward ++++++++++++++++++++++++++"));
        ASSERT_GT(FramesUntilLanded(), 0);
        EXPECT_EQ(b->WorldPosition(), Anchor(6 * 3 + 1));
        EXPECT_EQ(board->Undo_Counter_Digit, 998);
        // And the next press, after the landing, takes the earlier move back.
        PressUndo();
        ASSERT_GT(FramesUntilLanded(), 0);
        EXPECT_EQ(a->WorldPosition(), Anchor(6 * 0 + 1));
        EXPECT_EQ(board->Undo_Counter_Digit, 997);
    }
}

TEST_F(UndoFlight, NothingMovesWithoutAHistoryOrBeforeTheFirstMoveEnded) {
    BuildBoard();
    auto a = Place(1, 0, "A");
    PressUndo();  // empty history
    EXPECT_EQ(board->Undo_Counter_Digit, 999);
    Moved(0, 1, a);
    board->SwapTheBallBoolUndo = false;  // the move is still under way
    PressUndo();
    EXPECT_EQ(board->BallLstUndo.size(), 1u);
    EXPECT_EQ(a->WorldPosition(), Anchor(6 * 1 + 1));
    EXPECT_EQ(board->BallArray[1][0], a);
}

// The undo that spends the allowance shows the advert offer only when its ball lands.
TEST_F(UndoFlight, LastUndoTurnsTheButtonIntoTheAdvertOfferAtTheLanding) {
    BuildBoard();
    auto a = Place(1, 0, "A");
    Moved(0, 1, a);
    board->Undo_Counter_Digit = 1;
    undoLabel->text = "1";
    PressUndo();
    EXPECT_EQ(undoLabel->text, "1");
    EXPECT_TRUE(undoIcon->Get<Image>()->enabled);
    EXPECT_FALSE(advertIcon->Get<Image>()->enabled);
    ASSERT_GT(FramesUntilLanded(), 0);
    EXPECT_EQ(board->Undo_Counter_Digit, 0);
    EXPECT_EQ(undoLabel->text, "+6");
    EXPECT_FALSE(undoIcon->Get<Image>()->enabled);
    EXPECT_TRUE(advertIcon->Get<Image>()->enabled);
}

std::vector<std::string> AdCalls(const ScriptedAdService& ads) {
    std::vector<std::string> out;
    for (auto& c : ads.calls) out.push_back(c.what);
    return out;
}

// The allowance drops when the ball lands: the press that spends the last undo loads an advert
// (and so does a press during its flight), and the press after the landing shows it.
TEST_F(UndoFlight, AdvertIsLoadedAtTheLastUndoAndShownByThePressAfterIt) {
    BuildBoard();
    ScriptedAdService ads;
    world.Platform().ads = &ads;
    auto holder = world.CreateObject("Ads");
    holder->SetActive(false);
    zentrel::AdManager::AdManagerCls.Set(world, holder->Add<zentrel::AdManager>());
    auto a = Place(1, 0, "A");
    auto b = Place(2, 0, "B");
    Moved(0, 1, a);
    Moved(3, 2, b);
    board->Undo_Counter_Digit = 2;
    PressUndo();
    EXPECT_TRUE(ads.calls.empty());
    ASSERT_GT(FramesUntilLanded(), 0);
    PressUndo();  // at 1: starts the undo and loads an advert
    EXPECT_EQ(AdCalls(ads), (std::vector<std::string>{"request"}));
    PressUndo();  // during the flight: only the hooks
    EXPECT_EQ(AdCalls(ads), (std::vector<std::string>{"request", "request"}));
    ASSERT_GT(FramesUntilLanded(), 0);
    EXPECT_EQ(board->Undo_Counter_Digit, 0);
    PressUndo();  // at 0, nothing left to take back: shows the advert once
    EXPECT_EQ(AdCalls(ads), (std::vector<std::string>{"request", "request", "show"}));
    Moved(0, 1, a);
    PressUndo();  // at 0 with a move to take back: still only the advert
    EXPECT_EQ(AdCalls(ads), (std::vector<std::string>{"request", "request", "show", "show"}));
    EXPECT_EQ(board->BallLstUndo.size(), 1u);
    world.Platform().ads = nullptr;
}

// Without a live advert controller the hooks say so in the log instead of reaching a null one.
TEST_F(UndoFlight, AdvertHooksWithoutAnAdvertControllerOnlyLog) {
    BuildBoard();
    zentrel::AdManager::AdManagerCls.Set(world, nullptr);
    auto a = Place(1, 0, "A");
    Moved(0, 1, a);
    board->Undo_Counter_Digit = 1;
    PressUndo();
    EXPECT_TRUE(Logged(journalLog, "Undo: no advert controller is running, so the rewarded advert is not loaded"));
    ASSERT_GT(FramesUntilLanded(), 0);
    journalLog.clear();
    PressUndo();
    EXPECT_EQ(journalLog, (std::vector<std::string>{"Undo: no advert controller is running, so the rewarded advert is not shown"}));
    EXPECT_EQ(board->BallArray[0][0], a);
}

}  // namespace
}  // namespace outcome_test
