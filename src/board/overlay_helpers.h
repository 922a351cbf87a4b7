#pragma once

// What the board's overlays (hints, warnings, score) each need: the board of a world, and an
// object shown or hidden only when that changes it.

#include "board/game_manager.h"
#include "engine/world.h"

namespace zentrel::overlay {

inline GameManager* Board(const zen::World& w) { return GameManager::GameManagerCls.Get(w); }

inline void Show(const zen::Ref<zen::SceneObject>& o, bool on) {
    if (o && o->ActiveSelf() != on) o->SetActive(on);
}

}  // namespace zentrel::overlay
