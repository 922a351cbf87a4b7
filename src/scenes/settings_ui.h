#pragma once
// The settings panel's scene pieces, the same in the main menu and in a level: its button and the
// panel ("Settings_Panel", hidden), created last so the panel covers everything when open, and
// the keyboard ("KeyControls").
#include "engine/component.h"
#include "engine/world.h"

namespace zentrel {

struct SettingsButton {
    float cx, cy, size, anchorY;
    zen::Ref<zen::SceneObject> parent;  // the level's in-game menu, so it goes with it
};

// `menu` is the scene's menu controller; with `menuSound` the sound row is its sound button
// (whose icons the main menu shows), else the panel switches sound itself.
void AddSettings(zen::World& world, const SettingsButton& button, const zen::Ref<zen::Component>& menu, bool menuSound);

}  // namespace zentrel
