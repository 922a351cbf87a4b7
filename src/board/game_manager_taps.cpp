// The tap stage: a tap on a pipe lifts, puts back, exchanges or moves a ball, and the completion
// check that may schedule the win. The grid changes here; the animations follow it.
#include <string>

#include "board/game_manager.h"
#include "board/tap_decision.h"
#include "engine/world.h"
#include "menus/settings_panel.h"
#include "names/preference_keys.h"

namespace zentrel {

namespace {
void Play(const Ref<zen::SoundSource>& s) {
    if (s) s->Play();
}
}  // namespace

void GameManager::TapStage() {
    auto& world = GetWorld();
    const auto& pointer = world.Pointer();
    if (!pointer.wentDown) return;
    // Under a result panel the level is over: a tap beside the panel must not move a ball.
    if (resultShown_) return;

    auto hit = world.RayCast(pointer.x, pointer.y);
    if (!hit || SwapTheBallBool || MoveMeUp || MovePreviousBallDown) return;
    auto tapped = hit->ObjectRef();
    if (!tapped || tapped->tag != "Pipe") return;
    int p = 0;
    while (p < NumberOfPipes && !(Pipe[p] == tapped)) ++p;
    if (p >= NumberOfPipes) return;

    PrevPipeIndex = PipeIndex;
    PipeIndex = p;
    ExtraBall = NewBall;
    FindTopBall();

    const TapAction action = DecideTap(ReadTap());
    switch (action) {
        case TapAction::kMoveOnto: MoveOnto(); break;
        case TapAction::kMoveToEmpty: MoveToEmpty(); break;
        case TapAction::kPutBack: PutBack(); break;
        case TapAction::kLift:
        case TapAction::kExchange: Lift(action == TapAction::kExchange); break;
        case TapAction::kIgnore: break;
    }

    CompletionCheck(PipeIndex);
}

TapFacts GameManager::ReadTap() const {
    // After FindTopBall: NewBall is the tapped pipe's top ball (or, for an empty pipe, still the
    // ball that is up), ExtraBall the ball that was up before the tap.
    TapFacts f;
    f.bottomEmpty = !BallArray[PipeIndex][0];
    f.top = NumberOfBalls(PipeIndex);
    f.samePipe = PipeIndex == PrevPipeIndex;
    f.held = static_cast<bool>(ExtraBall);
    f.heldIsTop = ExtraBall == NewBall;
    f.heldUp = ExtraBall && AtHeight(*ExtraBall, HoverHeight(PrevPipeIndex));
    f.fits = ExtraBall && AllowToSwap(f.top, ExtraBall);
    f.topUp = NewBall && AtHeight(*NewBall, HoverHeight(PipeIndex));
    return f;
}

void GameManager::MoveOnto() {
    auto& world = GetWorld();
    world.Log("Allow To Swap: move on of the top of the last ball ");
    NeedToMove = ExtraBall;
    PreviousPipeUndoArray.push_back(PrevPipeIndex);
    CurrentPipeUndoArray.push_back(PipeIndex);
    BallLstUndo.push_back(NeedToMove);
    world.Log("Number of balls in target Pipe: " + std::to_string(NumberOfBalls(PipeIndex)));
    BallArray[PrevPipeIndex][NumberOfBalls(PrevPipeIndex)] = nullptr;
    if (NumberOfBalls(PipeIndex) <= 3) BallArray[PipeIndex][NumberOfBalls(PipeIndex) + 1] = NeedToMove;
    SwapTheBallBool = true;
    SwapProcess = true;
    ++moveSerial_;
    DrawAbove(NeedToMove);
    Play(Sfxs[1]);
    Buzz(GetWorld(), kMoveBuzzMs);
}

void GameManager::MoveToEmpty() {
    // NewBall is still the ball that is up: an empty pipe has no top.
    PreviousPipeUndoArray.push_back(PrevPipeIndex);
    CurrentPipeUndoArray.push_back(PipeIndex);
    BallLstUndo.push_back(NewBall);
    BallArray[PrevPipeIndex][NumberOfBalls(PrevPipeIndex)] = nullptr;
    BallArray[PipeIndex][NumberOfBalls(PipeIndex)] = NewBall;
    SwapProcess = true;
    NeedToMove = NewBall;
    SwapTheBallBool = true;
    ++moveSerial_;
    DrawAbove(NeedToMove);
    Play(Sfxs[1]);
    Buzz(GetWorld(), kMoveBuzzMs);
}

void GameManager::PutBack() {
    PreviousBall = NewBall;
    NewBall = nullptr;
    PrevPipeIndex = PipeIndex;
    GetWorld().Log("The Ball that already was top will go down again");
    Play(Sfxs[0]);
    MovePreviousBallDown = true;
}

void GameManager::Lift(bool exchange) {
    auto& world = GetWorld();
    PreviousBall = ExtraBall;
    MoveMeUp = true;

    if (world.Prefs().GetInt(prefs::kMode) == prefs::kBomb && NewBall->tag == "Red") {
        // Two red balls exchanged: the one going down takes its fuse with it.
        if (PreviousBall && PreviousBall->tag == "Red") StopRoutine(BombRoutine);
        if (Fire) {
            Fire->SetParent(NewBall);
            Fire->localPosition = {0, 0, 0};
            if (auto flame = Fire->Child(0))
                if (auto fx = flame->Get<zen::ParticleEffect>()) fx->Play();
        }
        BombRoutine = StartRoutine(ActiveTheBomb(2, NewBall));
    }

    Play(Sfxs[0]);

    if (!exchange) {
        if (PipeIndex == PrevPipeIndex) {
            PreviousBall = NewBall;
            world.Log("Update The NewBall + PreviousBall");
        }
    } else {
        // Exchange: the ball that was up sinks back into the pipe that holds it.
        for (int p = 0; p < NumberOfPipes; ++p)
            for (int s = 0; s < 5; ++s)
                if (BallArray[p][s] == PreviousBall) {
                    PrevPipeIndex = p;
                    world.Log("Previous Ball Just Switched");
                    break;
                }
        if (PrevPipeIndex < 0 || PrevPipeIndex >= NumberOfPipes) return;
        const auto& top = BallArray[PrevPipeIndex][NumberOfBalls(PrevPipeIndex)];
        if (!top || !AtHeight(*top, HoverHeight(PrevPipeIndex))) {
            MovePreviousBallDown = true;
            world.Log("entered in the extra");
        } else {
            ExtraBall = nullptr;
            MovePreviousBallDown = true;
            world.Log("Move Previous Ball Down");
        }
    }
}

void GameManager::CompletionCheck(int p) {
    if (p < 0 || p >= NumberOfPipes) return;
    const auto& row = BallArray[p];
    if (!row[4]) return;
    // A pipe already counted stays counted once: when its collider was switched back on from
    // outside, tapping it must not append it again and bring the win with colours unsorted.
    if (IsFinished(Pipe[p])) return;
    int same = 0;
    for (int s = 0; s < 5; ++s)
        if (row[s] && row[0] && row[s]->tag == row[0]->tag) ++same;
    if (same != 5) return;

    if (PipeCompleteEffect) {
        if (Pipe[p]) PipeCompleteEffect->Object().SetWorldPosition(Pipe[p]->WorldPosition());
        PipeCompleteEffect->Play();
    }
    FinishedPipeList.push_back(Pipe[p]);
    if (static_cast<int>(FinishedPipeList.size()) == NumberOfPipes - 2) Invoke("ShowTheBlueMenuPanel_Win", 1.5f);
    Play(Sfxs[2]);
    Buzz(GetWorld(), kCompleteBuzzMs);
}

}  // namespace zentrel
