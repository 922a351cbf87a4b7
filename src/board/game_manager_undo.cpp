#include <string>

#include "board/game_manager.h"
#include "board/rewarded_advert.h"
#include "board/undo_allowance.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "names/scene_names.h"

namespace zentrel {

void GameManager::Undo() {
    if (!BallLstUndo.empty()) {
        if (Undo_Counter_Digit == 0) {
            RewardedAdHook(true);
            return;
        }
        // Like a tap, an undo waits for a ball that rises or sinks: taking a move back under it
        // would put a ball above the rising one (whose later move then empties the wrong slot) or
        // move the slot a sinking ball aims for. And leftover steps of the last move can set the
        // undo flag again during a flight; a second flight would steer the first ball onto the
        // second ball's slot, so a press during a flight is refused whatever the flag says.
        // The same holds while a move is still under way: after a long frame its ball can land
        // later than 0.75 s, when the first instance's last step sets the flag for a frame, and
        // the flight would then fight the move's approach steps with no end.
        if (SwapTheBallBoolUndo && !SwapTheBallBool && !MoveMeUp && !MovePreviousBallDown && !IsRoutineRunning(undoFlight_)) {
            // A lifted ball drops onto its own slot at once; it still holds that slot in the grid.
            // Its fire and fuse stay as they are.
            if (NewBall && NewBall->WorldPosition().y == HoverHeight(PipeIndex)) {
                PreviousBall = NewBall;
                PrevPipeIndex = PipeIndex;
                DisableThePipes();
                int a = AnchorIndex(PrevPipeIndex, NumberOfBalls(PrevPipeIndex));
                PlaceY(*NewBall, BallPos[a]->WorldPosition().y);
                if (NewBall->WorldPosition().y == BallPos[a]->WorldPosition().y) {
                    MovePreviousBallSpeed = 0;
                    PreviousBall = nullptr;
                    EnableUnfinishedPipes();
                    NewBall = nullptr;
                }
            }

            PrevPipeUndo = PreviousPipeUndoArray.back();
            CurrentPipeUndo = CurrentPipeUndoArray.back();
            BallforUndo = BallLstUndo.back();
            const int c = CurrentPipeUndo, p = PrevPipeUndo;

            BallArray[c][NumberOfBalls(c)] = nullptr;
            const int u = NumberOfBalls(p);
            if (BallArray[p][u]) BallArray[p][u + 1] = BallforUndo;
            else BallArray[p][u] = BallforUndo;
            BallNewPosUndo = AnchorIndex(p, NumberOfBalls(p));
            GetWorld().Log("BallNewPosUndo is :" + std::to_string(BallNewPosUndo));

            // Only the pipe the ball leaves can have been completed by that move.
            for (auto it = FinishedPipeList.begin(); it != FinishedPipeList.end(); ++it)
                if (*it == Pipe[c]) {
                    FinishedPipeList.erase(it);
                    break;
                }

            PreviousPipeUndoArray.pop_back();
            CurrentPipeUndoArray.pop_back();
            BallLstUndo.pop_back();
            SwapProcessUndo = true;
            DrawAbove(BallforUndo);
            undoFlight_ = StartRoutine(FnSwapTheBallUndo(BallforUndo));
        }
    }
    // The allowance drops only when the ball lands, so the press that spends the last undo loads
    // the advert and the press after it shows it.
    if (Undo_Counter_Digit == 1) RewardedAdHook(false);
    if (Undo_Counter_Digit == 0) RewardedAdHook(true);
}

void GameManager::UndoStep(const Ref<SceneObject>& ball, const Ref<SceneObject>& target) {
    PlaceAt(*ball, zen::MoveTowards(ball->WorldPosition(), target->WorldPosition(), GetWorld().DeltaTime() * 100.f));
}

// Two single hops over the pipes (in the frame of the press and at its end), then one step towards
// the slot every third frame until the ball lands on it exactly.
zen::Routine GameManager::FnSwapTheBallUndo(Ref<SceneObject> ball) {
    GetWorld().Log("+++++++++++++++++++++ Backward ++++++++++++++++++++++++++");
    SwapTheBallBoolUndo = false;
    // Approach steps of the move being taken back may still be to come (after uneven frames the
    // last of them falls well after the undo is allowed); each pulls the ball towards the slot it
    // had moved to. Landing before the last one would leave the ball off its slot for good, so
    // until then the flight goes on, stepping the ball back onto its slot. (Only the leftovers of
    // a finished move are waited for: a move under way starts new instances every frame.)
    auto leftoversAhead = [this] { return approachesAhead_ > 0 && !SwapTheBallBool; };
    while (!zen::NearlyEqual(ball->WorldPosition(), BallPos[BallNewPosUndo]->WorldPosition()) || leftoversAhead()) {
        DisableThePipes();
        if (SwapProcessUndo) {
            UndoStep(ball, Pipe[CurrentPipeUndo]->Child(0));
            SwapProcessUndoPartTwo = true;
        }
        co_await zen::EndOfFrame();

        SwapProcessUndo = false;
        if (SwapProcessUndoPartTwo) UndoStep(ball, Pipe[PrevPipeUndo]->Child(0));
        co_await zen::EndOfFrame();

        SwapProcessUndoPartTwo = false;
        UndoStep(ball, BallPos[BallNewPosUndo]);
        co_await zen::EndOfFrame();
    }

    --Undo_Counter_Digit;
    ShowUndoBadge(false);
    if (Undo_Counter_Digit == 0) ShowUndoButton(true, false);  // the button turns into the advert offer
    EnableUnfinishedPipes();
    SwapTheBallBoolUndo = true;
}

void GameManager::RewardedAdHook(bool show) {
    auto controller = GetWorld().CurrentInstance(kAdvertControllerSlot).lock();
    auto* ads = dynamic_cast<RewardedAdvert*>(controller.get());
    if (!ads) {
        GetWorld().Log(std::string("Undo: no advert controller is running, so the rewarded advert is not ") + (show ? "shown" : "loaded"));
        return;
    }
    if (show) ads->ShowRewardedAd();
    else ads->RequestRewardedAd();
}

void GameManager::RefillUndos() {
    if (Undo_Counter_Digit != 0) return;
    Undo_Counter_Digit = undo_allowance::kRefill;
    ShowUndoButton(false, true);
}

void GameManager::ShowAdvertOffer() {
    if (Undo_Counter_Digit != 0) return;
    ShowUndoButton(true, true);
}

namespace {

void SetImage(zen::World& world, const char* object, bool enabled, std::string& missing) {
    auto o = world.Find(object);
    auto image = o ? o->Get<zen::Image>() : zen::Ref<zen::Image>();
    if (image) image->enabled = enabled;
    else missing += std::string(missing.empty() ? "" : ", ") + object;
}

}  // namespace

void GameManager::ShowUndoButton(bool offer, bool reportMissing) {
    auto& world = GetWorld();
    ShowUndoBadge(offer);
    std::string missing = Undo_Counter ? "" : "Undo_Counter";
    SetImage(world, scene_names::kAdvertIcon, offer, missing);
    SetImage(world, scene_names::kUndoIcon, !offer, missing);
    if (reportMissing && !missing.empty()) world.Log("AdManager: the level has no " + missing + " to update");
}

void GameManager::ShowUndoBadge(bool offer) {
    if (Undo_Counter) Undo_Counter->text = undo_allowance::BadgeText(Undo_Counter_Digit, offer);
}

}  // namespace zentrel
