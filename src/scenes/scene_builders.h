#pragma once
// One builder per scene, and the pieces the level scenes take from the menu side.
#include "engine/component.h"
#include "engine/world.h"

namespace zentrel {

void BuildMainMenu(zen::World& world);
void BuildModeMenu(zen::World& world);
// A level scene with 4, 5 or 7 colours.
void BuildLevel(zen::World& world, int colours);

// Level-scene pieces owned by the menus: the tall-screen scaling object (created before the
// board, so its scene start finds all three styles active) ...
void AddTallScreenScaling(zen::World& world);
// ... and the menu controller, the advert controller and the in-game menu (home, restart).
// Returns the menu controller, which the result panel's buttons call.
zen::Ref<zen::Component> AddLevelMenus(zen::World& world);

}  // namespace zentrel
