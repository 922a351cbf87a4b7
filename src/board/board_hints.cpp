#include "board/board_hints.h"

#include <cmath>
#include <string>

#include "board/board_analysis.h"
#include "board/game_manager.h"
#include "board/overlay_helpers.h"
#include "engine/world.h"
#include "menus/settings_panel.h"
#include "names/preference_keys.h"
#include "names/scene_names.h"

namespace zentrel {

namespace {

using overlay::Board;
using overlay::Show;

}  // namespace

bool BoardHints::CallMethod(std::string_view method) {
    static const zen::MethodTable<BoardHints> table{{"ShowHint", &BoardHints::ShowHint}};
    return table.Call(*this, method);
}

bool BoardHints::Allowed() const {
    auto& world = GetWorld();
    if (world.Prefs().GetInt(prefs::kHintsOff) == 1) return false;
    // The scene's own overlay, wired once: finding it by name each frame cost more than the rest.
    if (auto* tut = tutorials.get(); tut && tut->ActiveInHierarchy())
        if (auto group = tut->Get<zen::PanelGroup>(); group && (group->alpha > 0 || group->blocksInput)) return false;
    auto* gm = Board(GetWorld());
    if (!gm || !gm->MenuInGame || !gm->MenuInGame->ActiveSelf()) return false;  // the result panel is up
    return true;
}

void BoardHints::HideHint() {
    hintUntil_ = -1;
    litFor_ = -2;
    for (auto& g : glows) Show(g, false);
    Show(undoPointer, false);
    Show(ghost, false);
}

int BoardHints::LiftedPipe(const GameManager& gm) {
    if (!gm.NewBall || gm.SwapTheBallBool || gm.MovePreviousBallDown) return -1;
    if (!gm.MoveMeUp && gm.NewBall->WorldPosition().y != gm.HoverHeight(gm.PipeIndex)) return -1;
    return gm.PipeIndex;
}

void BoardHints::Update() {
    auto* gm = Board(GetWorld());
    const bool allowed = gm && Allowed();
    Show(hintButton, allowed);
    if (!allowed) {
        hintWanted_ = false;
        Show(ring, false);
        Show(badge, false);
        HideHint();
        return;
    }
    // Keep what the last settled position said while balls move: no flicker during a lift.
    const BoardAnalysis& a = gm->SettledAnalysis(kSearchStepsPerFrame);
    if (a.settled) {
        deadEnd_ = !a.winnable;
        undos_ = a.undosToWinnable ? *a.undosToWinnable : -1;
        hasNext_ = true;
        nextWinnable_ = a.winnable;
        nextFrom_ = a.solution.empty() ? -1 : a.solution.front().from;
        nextTo_ = a.solution.empty() ? -1 : a.solution.front().to;
    }
    Show(ring, deadEnd_);
    Show(badge, deadEnd_ && undos_ > 0);
    if (deadEnd_ && ring && ReducedMotion(GetWorld().Prefs())) {
        ring->localScale = {1, 1, 1};  // the ring holds still
    } else if (deadEnd_ && ring) {
        const double phase = std::fmod(GetWorld().Time(), kPulsePeriod) / kPulsePeriod;
        const float s = 1.f + 0.12f * static_cast<float>(std::sin(phase * 2 * 3.14159265358979));
        ring->localScale = {s, s, 1};
    }
    if (badgeCount && undos_ > 0) badgeCount->text = std::to_string(undos_);
    if (hintUntil_ >= 0 && GetWorld().Time() >= hintUntil_) HideHint();
    // A hint asked for, or one showing while a ball goes up or is put back, is lit from the last
    // settled line: the grid does not change while a ball is only lifted.
    const int lifted = LiftedPipe(*gm);
    const bool follow = hintUntil_ >= 0 && litFor_ != lifted && (a.settled || lifted >= 0);
    if ((hintWanted_ && (a.settled || (lifted >= 0 && hasNext_))) || follow) {
        const double until = hintUntil_;
        hintWanted_ = false;
        Light(*gm, a);
        if (follow) hintUntil_ = until;  // following a lift does not make the hint last longer
    }
}

void BoardHints::ShowHint() {
    if (!Board(GetWorld()) || !Allowed()) return;
    hintWanted_ = true;  // lit by the next frame whose board has its answer
}

void BoardHints::Light(const GameManager& gm, const BoardAnalysis& a) {
    HideHint();
    hintUntil_ = GetWorld().Time() + kHintSeconds;
    const int lifted = LiftedPipe(gm);
    litFor_ = lifted;
    const bool settled = a.settled && lifted < 0;
    const int from = settled ? (a.solution.empty() ? -1 : a.solution.front().from) : nextFrom_;
    const int to = settled ? (a.solution.empty() ? -1 : a.solution.front().to) : nextTo_;
    const bool winnable = settled ? a.winnable : nextWinnable_;
    if (from < 0) {
        Show(undoPointer, !winnable);
        return;
    }
    const int pipes = static_cast<int>(gm.BallArray.size());
    if (from >= pipes || to < 0 || to >= pipes) return;
    auto count = [&](int p) {
        int n = 0;
        while (n < 5 && gm.BallArray[p][n]) ++n;
        return n;
    };
    if (lifted >= 0 && lifted != from) {
        // The ball that is up is not the one to move: it goes back down onto its own slot.
        if (lifted < pipes && count(lifted) > 0) {
            Place(gm, 0, lifted);
            PlaceGhost(gm, gm.BallArray[lifted][count(lifted) - 1], lifted, count(lifted) - 1);
        }
        return;
    }
    if (lifted < 0) Place(gm, 0, from);  // the ball to lift; once it is up, only where it goes
    Place(gm, 1, to);
    if (count(from) > 0 && count(to) < 5) PlaceGhost(gm, gm.BallArray[from][count(from) - 1], to, count(to));
}

void BoardHints::Place(const GameManager& gm, int i, int p) {
    auto& glow = glows[static_cast<size_t>(i)];
    if (!glow || p >= static_cast<int>(gm.Pipe.size()) || !gm.Pipe[p]) return;
    const auto& pipe = gm.Pipe[p];
    glow->SetWorldPosition(pipe->WorldPosition());
    glow->localScale = pipe->WorldScale();
    Show(glow, true);
}

void BoardHints::PlaceGhost(const GameManager& gm, const zen::Ref<zen::SceneObject>& ball, int pipe, int slot) {
    if (!ghost || !ball) return;
    const size_t anchor = static_cast<size_t>(GameManager::AnchorIndex(pipe, slot));
    if (anchor >= gm.BallPos.size() || !gm.BallPos[anchor]) return;
    auto from = ball->Get<zen::SpriteRenderer>();
    auto look = ghost->Get<zen::SpriteRenderer>();
    if (!from || !look) return;
    look->sprite = from->sprite;
    look->width = from->width;
    look->height = from->height;
    ghost->SetWorldPosition(gm.BallPos[anchor]->WorldPosition());
    ghost->localScale = ball->WorldScale();
    Show(ghost, true);
}

}  // namespace zentrel
