#include "board/board_hints.h"

#include <cmath>
#include <string>

#include "board/board_analysis.h"
#include "board/game_manager.h"
#include "engine/world.h"
#include "menus/settings_panel.h"

namespace zentrel {

namespace {

GameManager* Board(const zen::World& w) { return GameManager::GameManagerCls.In(w).get(); }

void Show(const zen::Ref<zen::SceneObject>& o, bool on) {
    if (o && o->ActiveSelf() != on) o->SetActive(on);
}

}  // namespace

bool BoardHints::CallMethod(std::string_view method) {
    static const zen::MethodTable<BoardHints> table{{"ShowHint", &BoardHints::ShowHint}};
    return table.Call(*this, method);
}

bool BoardHints::Allowed() const {
    auto& world = GetWorld();
    if (world.Prefs().GetInt(prefs::kHintsOff) == 1) return false;
    if (auto tut = world.Find("Tutorials"))
        if (auto group = tut->Get<zen::PanelGroup>(); group && (group->alpha > 0 || group->blocksInput)) return false;
    auto* gm = Board(GetWorld());
    if (!gm || !gm->MenuInGame || !gm->MenuInGame->ActiveSelf()) return false;  // the result panel is up
    return true;
}

void BoardHints::HideHint() {
    hintUntil_ = -1;
    for (auto& g : glows) Show(g, false);
    Show(undoPointer, false);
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
    if (hintWanted_ && a.settled) {
        hintWanted_ = false;
        Light(*gm, a);
    }
}

void BoardHints::ShowHint() {
    if (!Board(GetWorld()) || !Allowed()) return;
    hintWanted_ = true;  // lit by the next frame whose board has its answer
}

void BoardHints::Light(const GameManager& gm, const BoardAnalysis& a) {
    HideHint();
    hintUntil_ = GetWorld().Time() + kHintSeconds;
    if (a.solution.empty()) {
        Show(undoPointer, !a.winnable);
        return;
    }
    const int pipes[2] = {a.solution.front().from, a.solution.front().to};
    for (int i = 0; i < 2; ++i) {
        auto& glow = glows[i];
        if (!glow || pipes[i] >= static_cast<int>(gm.Pipe.size()) || !gm.Pipe[pipes[i]]) continue;
        const auto& pipe = gm.Pipe[pipes[i]];
        glow->SetWorldPosition(pipe->WorldPosition());
        glow->localScale = pipe->WorldScale();
        Show(glow, true);
    }
}

}  // namespace zentrel
