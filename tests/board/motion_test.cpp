// Ball motion frame by frame on the simulated clock: the rise and the lowering, the move's arc
// and drop by overlapped routine instances, when taps and undo come back, and the bomb's fuse.
#include <algorithm>

#include "level_fixture.h"

namespace board_test {
namespace {

// Style 0 (pipes 3 and 4 empty). Tops: Red_4, Red_9, Red_14 and Red_19 over Red_18.
const std::vector<int> kDeal{0, 1, 2, 3, 1, 0, 2, 3, 1, 2, 0, 3, 1, 2, 3, 0, 1, 2, 3, 0, 0};
// Pipes 0 and 1 complete; pipe 2 is B B B B Y and pipe 5 Y Y Y Y B.
const std::vector<int> kNearWin{0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 3, 2};

LevelOptions WithDeal(const std::vector<int>& draws, int mode = 1) {
    LevelOptions o;
    o.draws = draws;
    o.prefs["Mode"] = mode;
    return o;
}

Vec3 Anchor(GameManager& gm, int a) { return gm.BallPos[a]->WorldPosition(); }

// A rise or lowering lands once its parameter (dt * 5 a frame) reaches 1, after 0.2 s of frame
// time; rounding can land the ball exactly a frame before the float sum gets there.
void ExpectAFifthOfASecond(int frames, float dt) {
    EXPECT_GE(frames * dt, 0.2f - dt - 1e-6f) << frames << " frames of " << dt;
    EXPECT_LE(frames * dt, 0.2f + dt + 1e-6f) << frames << " frames of " << dt;
}

TEST(Motion, RiseAndLoweringEndExactlyOnTheTargetHeightAfterAFifthOfASecond) {
    for (float dt : {1.f / 60.f, 1.f / 30.f}) {
        Level level(WithDeal(kDeal));
        level.Frame(dt);
        auto& gm = level.board();
        auto ball = level.Object("Red_4");
        const Vec3 start = ball->WorldPosition();

        level.Tap(0, dt);
        int frames = 1;
        while (gm.MoveMeUp && frames < 100) {
            level.Frame(dt);
            ++frames;
        }
        ExpectAFifthOfASecond(frames, dt);
        EXPECT_EQ(ball->WorldPosition(), (Vec3{start.x, gm.HoverHeight(0), start.z}));
        EXPECT_EQ(gm.MoveUpBallSpeed, 0.f);

        level.Tap(0, dt);
        frames = 1;
        while (gm.MovePreviousBallDown && frames < 100) {
            EXPECT_TRUE(AllCollidersOff(gm));
            level.Frame(dt);
            ++frames;
        }
        ExpectAFifthOfASecond(frames, dt);
        EXPECT_EQ(ball->WorldPosition(), start);
        EXPECT_EQ(gm.MovePreviousBallSpeed, 0.f);
        EXPECT_FALSE(gm.PreviousBall);
        for (auto& p : gm.Pipe) EXPECT_TRUE(p->Get<BoxCollider>()->enabled);
    }
}

TEST(Motion, MovesLandOnTheSlotAboveTheTargetsTopBall) {
    Level level(WithDeal(kNearWin));
    level.Frame();
    auto& gm = level.board();
    auto move = [&](int from, int to) {
        level.Tap(from);
        level.Wait(0.3);
        auto ball = gm.NewBall;
        level.Tap(to);
        level.Wait(1.5);
        return ball;
    };
    auto y = move(2, 3);  // into an empty pipe: slot 0
    EXPECT_TRUE(NearlyEqual(y->WorldPosition(), Anchor(gm, 6 * 3 + 1)));
    auto b = move(5, 2);  // onto four balls: slot 4
    EXPECT_TRUE(NearlyEqual(b->WorldPosition(), Anchor(gm, 6 * 2 + 5)));
    // Lifted and put back, the lone ball of pipe 3 sinks onto the bottom anchor.
    level.Tap(3);
    level.Wait(0.3);
    level.Tap(3);
    level.Wait(0.3);
    EXPECT_EQ(y->WorldPosition().y, Anchor(gm, 6 * 3 + 1).y);
}

struct Timeline {
    double arrived = -1, pipesBack = -1, undoBack = -1;
    bool pipesOffUntilBack = true;
};

// Commits a move from `from` onto `to` at `dt` a frame and notes, from the committing tap, when
// the ball first rests on its slot, when the pipes take taps again and when undo is allowed.
Timeline Watch(Level& level, int from, int to, float dt) {
    auto& gm = level.board();
    level.Tap(from, dt);
    level.Wait(0.3, dt);
    auto ball = gm.NewBall;
    level.Tap(to, dt);
    const double t0 = level.world().Time();
    const int anchor = 6 * to + gm.NumberOfBalls(to) + 1;
    Timeline t;
    for (int i = 0; i < 200 && level.world().Time() - t0 < 2; ++i) {
        double now = level.world().Time() - t0;
        if (t.arrived < 0 && NearlyEqual(ball->WorldPosition(), Anchor(gm, anchor))) t.arrived = now;
        if (t.pipesBack < 0 && !AllCollidersOff(gm)) t.pipesBack = now;
        if (t.pipesBack < 0 && !AllCollidersOff(gm)) t.pipesOffUntilBack = false;
        if (t.undoBack < 0 && gm.SwapTheBallBoolUndo) t.undoBack = now;
        if (t.undoBack >= 0 && !gm.SwapTheBallBoolUndo) t.undoBack = -2;  // taken away again
        level.Frame(dt);
    }
    return t;
}

// The first frame time (from the tap, frames of `dt`) at or after `s`.
double FirstFrameAtOrAfter(double s, float dt) {
    double t = 0;
    while (t < s - 1e-6) t += dt;
    return t;
}

TEST(Motion, TapsComeBackAtTheLaterOf045sAndTheArrivalUndoAtTheLaterOf075s) {
    struct Case {
        float dt;
        int from, to;
        bool longDrop;
    } cases[] = {
        {1.f / 60.f, 2, 3, true},  // into an empty pipe: lands after 0.45 s
        {1.f / 30.f, 2, 3, true},
        {1.f / 60.f, 5, 2, false},  // onto four balls: lands before 0.45 s
        {1.f / 30.f, 5, 2, false},
    };
    for (auto& c : cases) {
        Level level(WithDeal(kNearWin));
        level.Frame(c.dt);
        if (!c.longDrop) {  // make pipe 2 hold four blues first
            level.Tap(2, c.dt);
            level.Wait(0.3, c.dt);
            level.Tap(3, c.dt);
            level.Wait(1.5, c.dt);
        }
        Timeline t = Watch(level, c.from, c.to, c.dt);
        SCOPED_TRACE("dt " + std::to_string(c.dt) + (c.longDrop ? " long drop" : " short drop"));
        ASSERT_GT(t.arrived, 0);
        EXPECT_EQ(t.arrived > 0.45, c.longDrop);
        EXPECT_NEAR(t.pipesBack, FirstFrameAtOrAfter(std::max(0.45, t.arrived), c.dt), 1e-4);
        EXPECT_NEAR(t.undoBack, FirstFrameAtOrAfter(std::max(0.75, t.arrived), c.dt), 1e-4);
    }
}

TEST(Motion, LongFramesPutTheBallOnTheHoverPointAndStillHoldTapsAndUndoBack) {
    const float dt = 0.25f;
    Level level(WithDeal(kNearWin));
    level.Frame(dt);
    auto& gm = level.board();
    level.Tap(2, dt);
    level.Wait(0.5, dt);
    auto ball = gm.NewBall;
    level.Tap(3, dt);
    EXPECT_EQ(gm.BallMoveSpeed, 0.5f);
    level.Frame(dt);  // the arc frames now sum to 0.5 s
    EXPECT_EQ(gm.BallMoveSpeed, 1.f);
    EXPECT_TRUE(NearlyEqual(ball->WorldPosition(), Anchor(gm, 6 * 3))) << ball->WorldPosition().x << " " << ball->WorldPosition().y;
    double back = -1, undo = -1, arrived = -1;
    for (double t = 2 * dt; t < 2.5; t += dt) {
        level.Frame(dt);
        if (arrived < 0 && NearlyEqual(ball->WorldPosition(), Anchor(gm, 6 * 3 + 1))) arrived = t;
        if (back < 0 && !AllCollidersOff(gm)) back = t;
        if (undo < 0 && gm.SwapTheBallBoolUndo) undo = t;
    }
    ASSERT_GT(arrived, 0);
    EXPECT_GE(back, std::max(0.45, arrived));
    EXPECT_LE(back, std::max(0.45, arrived) + 2 * dt);
    EXPECT_GE(undo, std::max(0.75, arrived));
    EXPECT_EQ(gm.MoveRoutinesRunning(), 0);
}

TEST(Motion, BombFuseIsDefusedByPuttingDownOrMovingAndPassedOnInAnExchange) {
    auto fireOn = [](Level& l) { return l.board().Fire->Parent(); };
    auto fuseRunning = [](Level& l) { return l.world().IsRoutineRunning(l.board().BombRoutine); };
    auto flame = [](Level& l) { return l.board().Fire->Child(0)->Get<ParticleEffect>()->Playing(); };
    {
        Level level(WithDeal(kDeal, 2));
        level.Frame();
        level.Tap(0);
        EXPECT_EQ(fireOn(level), level.Object("Red_4"));
        EXPECT_EQ(level.board().Fire->localPosition, (Vec3{0, 0, 0}));
        EXPECT_TRUE(flame(level));
        EXPECT_TRUE(fuseRunning(level));
        level.Wait(0.3);
        level.Tap(0);  // put back: defused in this frame, the lowering's first
        EXPECT_FALSE(fireOn(level));
        EXPECT_EQ(level.board().Fire->WorldPosition(), (Vec3{0, 0, 0}));
        EXPECT_FALSE(flame(level));
        EXPECT_FALSE(fuseRunning(level));
    }
    {
        Level level(WithDeal(kDeal, 2));
        level.Frame();
        level.Tap(0);
        level.Wait(0.3);
        level.Tap(3);  // moved: the fuse runs through the arc and stops at the first approach step
        const double t0 = level.world().Time();
        while (level.world().Time() - t0 < 0.3 - 1e-6) {
            EXPECT_TRUE(fuseRunning(level));
            EXPECT_EQ(fireOn(level), level.Object("Red_4"));
            level.Frame();
        }
        EXPECT_NEAR(level.world().Time() - t0, 0.3, 1e-4);
        EXPECT_FALSE(fuseRunning(level));
        EXPECT_FALSE(fireOn(level));
    }
    {
        Level level(WithDeal(kDeal, 2));
        level.Frame();
        level.Tap(0);
        auto first = level.board().BombRoutine;
        level.Wait(0.3);
        level.Tap(1);  // full pipe with a red top: exchange of two bombs
        EXPECT_FALSE(level.world().IsRoutineRunning(first));
        EXPECT_TRUE(fuseRunning(level));
        EXPECT_EQ(fireOn(level), level.Object("Red_9"));
        level.Wait(0.3);
        EXPECT_EQ(fireOn(level), level.Object("Red_9"));  // the lowering left it alone
        level.Tap(1);                                     // and this one goes back too
        level.Wait(4);
        for (auto& a : level.Take().animations) EXPECT_NE(a.state, "bombExplosion");
        EXPECT_TRUE(level.Object("Red_4") && level.Object("Red_9"));
    }
}

// A ball in flight, a move's or an undo's, draws over the balls of the pipes it passes (sprites
// draw by order, ties in creation order: it used to pass behind the balls made after it).
TEST(Motion, ABallInFlightDrawsOverTheBoard) {
    Level level(WithDeal(kDeal));
    auto& gm = level.board();
    auto order = [&](const std::string& name) { return level.Object(name)->Get<SpriteRenderer>()->order; };
    auto drawnOverEveryOtherBall = [&](const std::string& name) {
        int others = 0;
        for (auto& pipe : gm.BallArray)
            for (auto& ball : pipe)
                if (ball && ball->name != name && ++others && order(ball->name) >= order(name)) return false;
        return others == 19;
    };
    level.Frame();
    const std::string first = Name(gm.BallArray[0][4]);
    level.Tap(0);
    level.Wait(0.3);
    level.Tap(4);  // over pipes 1 to 3, whose full stacks hold balls made after it
    level.Frames(10);
    EXPECT_TRUE(drawnOverEveryOtherBall(first)) << "during the move";
    level.Wait(1);

    const std::string second = Name(gm.BallArray[1][4]);
    level.Tap(1);
    level.Wait(0.3);
    level.Tap(3);
    level.Wait(1);
    EXPECT_TRUE(drawnOverEveryOtherBall(second));
    EXPECT_EQ(order(first), order(Name(gm.BallArray[2][0]))) << "back on the board's layer";

    level.Press("Undo_Btn");  // the second ball flies back to pipe 1
    EXPECT_TRUE(drawnOverEveryOtherBall(second)) << "during the undo flight";
    level.Wait(1);
    level.Press("Undo_Btn");  // the first ball flies back over pipes 3 to 1
    EXPECT_TRUE(drawnOverEveryOtherBall(first)) << "during the undo flight";
}

// The overlapped move routines: leftover steps of a move that has landed act on the fields the
// next move shares. The two sequences below left a ball off its slot for good.
struct Overlap : ::testing::Test {
    Level level{WithDeal(kDeal, 2)};
    GameManager& gm() { return level.board(); }
    // Moves Red_4 into empty pipe 3 and returns as soon as the pipes take taps again, while the
    // move's last instances are still alive.
    void FirstMoveLands() {
        level.Frame();
        level.Tap(0);
        level.Wait(0.3);
        level.Tap(3);
        while (AllCollidersOff(gm())) level.Frame();
        ASSERT_GT(gm().MoveRoutinesRunning(), 0);
    }
};

TEST_F(Overlap, TheNextMoveIsNotEndedByTheLeftoversOfTheOneBefore) {
    FirstMoveLands();
    level.Tap(1);
    while (gm().MoveMeUp) level.Frame();
    level.Tap(4);  // Red_9 into empty pipe 4, with leftovers of the first move still stepping
    ASSERT_GT(gm().MoveRoutinesRunning(), 1);
    // Leftover finals no longer open undo in the middle of the newer move: an undo started then
    // would fly Red_9 back while the move's instances still pull it on.
    while (gm().SwapTheBallBool) {
        EXPECT_FALSE(gm().SwapTheBallBoolUndo);
        level.Press("Undo_Btn");
    }
    EXPECT_EQ(gm().BallLstUndo.size(), 2u);
    level.Wait(1.5);
    EXPECT_TRUE(NearlyEqual(level.Object("Red_9")->WorldPosition(), Anchor(gm(), 6 * 4 + 1)));
    EXPECT_TRUE(NearlyEqual(level.Object("Red_4")->WorldPosition(), Anchor(gm(), 6 * 3 + 1)));
    EXPECT_TRUE(gm().SwapTheBallBoolUndo);
}

// The newer move keeps its arc: leftover approach steps of the move before used to clear the
// arc's flag and fraction, so the ball hung still and then flew straight through the pipes.
TEST_F(Overlap, TheNextMoveFliesItsWholeArcAmongLeftovers) {
    FirstMoveLands();
    level.Tap(1);
    while (gm().MoveMeUp) level.Frame();
    auto ball = level.Object("Red_9");
    const float hover = gm().HoverHeight(4);
    level.Tap(4);
    ASSERT_GT(gm().MoveRoutinesRunning(), 1);
    float highest = ball->WorldPosition().y;
    Vec3 last = ball->WorldPosition();
    for (int f = 1; f < 17; ++f) {  // the arc phase, short of 0.3 s at 60 frames a second
        level.Frame();
        ASSERT_TRUE(gm().SwapProcess) << "frame " << f;
        EXPECT_FALSE(NearlyEqual(ball->WorldPosition(), last)) << "the ball stood still in frame " << f;
        last = ball->WorldPosition();
        highest = std::max(highest, last.y);
    }
    EXPECT_GT(highest, hover + 0.5f);
    EXPECT_LT((last - gm().BallPos[6 * 4]->WorldPosition()).Length(), 0.05f);
    level.Wait(1.5);
    EXPECT_TRUE(NearlyEqual(ball->WorldPosition(), Anchor(gm(), 6 * 4 + 1)));
}

TEST_F(Overlap, ABallLiftedRightAfterItLandedStaysUpWithItsFuse) {
    FirstMoveLands();
    level.Tap(3);     // lift Red_4 again at once
    level.Wait(0.8);  // every leftover step has run; the fuse has not burnt down yet
    auto ball = level.Object("Red_4");
    EXPECT_EQ(gm().NewBall, ball);
    EXPECT_FALSE(gm().MoveMeUp);
    EXPECT_EQ(ball->WorldPosition().y, gm().HoverHeight(3));
    EXPECT_EQ(gm().Fire->Parent(), ball);
    EXPECT_TRUE(level.world().IsRoutineRunning(gm().BombRoutine));
}

}  // namespace
}  // namespace board_test
