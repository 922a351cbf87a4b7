// Ball motion: the rise of a lifted ball, the lowering of a ball put back, and the move routine,
// of which a fresh instance starts every frame while a move is under way. The grid is final
// before any of this runs; the motions only follow it.
#include "board/game_manager.h"
#include "engine/world.h"
#include "names/preference_keys.h"

namespace zentrel {

void GameManager::MoveStart() {
    if (SwapTheBallBool) StartRoutine(FnSwapTheBall(NeedToMove));
}

void GameManager::Rise() {
    if (!MoveMeUp) return;
    if (!NewBall) {  // nothing left to lift: do not keep the taps blocked
        MoveUpBallSpeed = 0;
        MoveMeUp = false;
        return;
    }
    MoveUpBallSpeed += GetWorld().DeltaTime() * duration;
    const float hover = HoverHeight(PipeIndex);
    PlaceY(*NewBall, zen::SmoothStep(NewBall->WorldPosition().y, hover, MoveUpBallSpeed));
    if (NewBall->WorldPosition().y == hover) {
        MoveUpBallSpeed = 0;
        MoveMeUp = false;
    }
}

void GameManager::Lowering() {
    if (!MovePreviousBallDown) return;
    DisableThePipes();
    if (!PreviousBall) {
        MovePreviousBallSpeed = 0;
        MovePreviousBallDown = false;
        EnableUnfinishedPipes();
        return;
    }
    // The sinking ball still holds the top slot of its pipe, so this is its own anchor.
    const int a = AnchorIndex(PrevPipeIndex, NumberOfBalls(PrevPipeIndex));
    const float target = (a >= 0 && a < static_cast<int>(BallPos.size()) && BallPos[a]) ? BallPos[a]->WorldPosition().y
                                                                                        : PreviousBall->WorldPosition().y;
    MovePreviousBallSpeed += GetWorld().DeltaTime() * duration;
    PlaceY(*PreviousBall, zen::SmoothStep(PreviousBall->WorldPosition().y, target, MovePreviousBallSpeed));
    Defuse(PreviousBall);
    if (PreviousBall->WorldPosition().y == target) {
        MovePreviousBallSpeed = 0;
        MovePreviousBallDown = false;
        PreviousBall = nullptr;
        EnableUnfinishedPipes();
    }
}

void GameManager::DrawAbove(const Ref<SceneObject>& ball) {
    if (drawnAbove_ == ball) return;
    if (drawnAbove_)
        if (auto sprite = drawnAbove_->Get<zen::SpriteRenderer>()) sprite->order = drawnAboveOrder_;
    drawnAbove_ = ball;
    if (!ball) return;
    if (auto sprite = ball->Get<zen::SpriteRenderer>()) {
        drawnAboveOrder_ = sprite->order;
        sprite->order += 1;
    }
}

void GameManager::Defuse(const Ref<SceneObject>& ball) {
    if (!ball || !Fire) return;
    if (GetWorld().Prefs().GetInt(prefs::kMode) != prefs::kBomb || ball->tag != "Red") return;
    if (!(Fire->Parent() == ball)) return;  // another red ball's fire is none of this ball's business
    Fire->SetParent(nullptr);
    Fire->SetWorldPosition({0, 0, 0});
    if (auto flame = Fire->Child(0))
        if (auto fx = flame->Get<zen::ParticleEffect>()) fx->Stop();
    StopRoutine(BombRoutine);
}

zen::Routine GameManager::FnSwapTheBall(Ref<SceneObject> ball) {
    struct Live {
        int& n;
        explicit Live(int& count) : n(count) { ++n; }
        ~Live() { --n; }
    } live(moveRoutines_);
    // Counted until this instance's approach step has run: an undo flight that takes the move
    // back does not land while one is still to come (see FnSwapTheBallUndo).
    struct Ahead {
        int* n;
        explicit Ahead(int& count) : n(&count) { ++*n; }
        void Done() {
            if (n) --*n;
            n = nullptr;
        }
        ~Ahead() { Done(); }
    } ahead(approachesAhead_);
    // The move this instance belongs to. Once a newer move has been committed, this instance's
    // leftover steps leave the shared move flags (the arc's too) to the newer move's own
    // instances: otherwise a
    // leftover that finds its own ball home ends the newer move before that ball has landed,
    // and the ball stays wherever it was for good.
    const int move = moveSerial_;
    auto& world = GetWorld();
    auto position = [&](int a) {
        return (a >= 0 && a < static_cast<int>(BallPos.size()) && BallPos[a]) ? BallPos[a]->WorldPosition() : zen::Vec3{};
    };

    // Step 0, the arc: from where the ball is, along an arc bulging upwards, towards the hover
    // point of the target pipe, by the growing fraction BallMoveSpeed.
    SwapProcessUndo = false;
    SwapTheBallBoolUndo = false;
    DisableThePipes();
    NewBall = nullptr;
    const int BallNewPos = AnchorIndex(PipeIndex, NumberOfBalls(PipeIndex));
    BallMoveSpeed += 2.f * world.DeltaTime();
    if (SwapProcess && ball) {
        const zen::Vec3 from = ball->WorldPosition(), hover = position(AnchorIndex(PipeIndex, -1));
        const zen::Vec3 centre = (from + hover) * 0.5f - centerPos;
        PlaceAt(*ball, centre + zen::Slerp(from - centre, hover - centre, BallMoveSpeed));
    }
    co_await zen::WaitSeconds(0.3f);

    // Step 1, the approach: straight down to the slot at 30 units a second. The arc belongs to
    // the newest move: a leftover of an older one must not end it, or that ball hangs still and
    // then flies straight through the other pipes.
    if (move == moveSerial_) {
        BallMoveSpeed = 0;
        SwapProcess = false;
    }
    const zen::Vec3 anchor = position(BallNewPos);
    // A ball that was lifted again after landing belongs to the lift now; pulling it back down
    // would leave it hanging between its slot and the hover point once the leftovers run out.
    const bool relifted = ball && ball == NewBall;
    if (ball && !relifted) {
        PlaceAt(*ball, zen::MoveTowards(ball->WorldPosition(), anchor, world.DeltaTime() * 30.f));
        if (zen::NearlyEqual(ball->WorldPosition(), anchor) && move == moveSerial_) SwapTheBallBool = false;
        Defuse(ball);
    }
    ahead.Done();
    co_await zen::WaitSeconds(0.15f);

    // Step 2, the restore: taps come back once the ball rests on its slot.
    if (ball && zen::NearlyEqual(ball->WorldPosition(), position(BallNewPos))) EnableThePipes();
    for (auto& p : FinishedPipeList) SetCollider(p, false);
    co_await zen::WaitSeconds(0.3f);

    // Step 3: undo is allowed again, unless a newer move is under way.
    if (move == moveSerial_) SwapTheBallBoolUndo = true;
}

}  // namespace zentrel
