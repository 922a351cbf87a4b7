// The tap stage: a tap on a pipe lifts, puts back, exchanges or moves a ball, and the completion
// check that may schedule the win. The grid changes here; the animations follow it.
#include <string>

#include "board/game_manager.h"
#include "engine/world.h"
#include "menus/preference_keys.h"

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

    if (BallArray[PipeIndex][0]) {
        const int top = NumberOfBalls(PipeIndex);
        const bool moveOn = ExtraBall && !(ExtraBall == NewBall) &&
                            HoverHeight(PrevPipeIndex) == ExtraBall->WorldPosition().y && AllowToSwap(top, ExtraBall) &&
                            top <= 3;
        if (moveOn) {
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
        } else if (NewBall && NewBall->WorldPosition().y == HoverHeight(PipeIndex)) {
            // Its own pipe tapped again: the ball that is up goes back down.
            PreviousBall = NewBall;
            NewBall = nullptr;
            PrevPipeIndex = PipeIndex;
            world.Log("The Ball that already was top will go down again");
            Play(Sfxs[0]);
            MovePreviousBallDown = true;
        } else {
            Lift();
        }
    } else if (NewBall && NewBall->WorldPosition().y == HoverHeight(PrevPipeIndex) &&
               AllowToSwap(NumberOfBalls(PipeIndex), NewBall)) {
        // Onto an empty pipe. NewBall is still the ball that is up: an empty pipe has no top.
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
    }

    CompletionCheck(PipeIndex);
}

void GameManager::Lift() {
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

    if (PipeIndex == PrevPipeIndex) {
        PreviousBall = NewBall;
        world.Log("Update The NewBall + PreviousBall");
    } else if (PreviousBall) {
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
        if (!top || top->WorldPosition().y != HoverHeight(PrevPipeIndex)) {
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
}

}  // namespace zentrel
