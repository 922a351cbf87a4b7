#pragma once
// One builder per scene, and the pieces the level scenes take from the menu side.
#include "engine/component.h"
#include "engine/components.h"

namespace zen {
class World;
}

namespace zentrel {

void BuildMainMenu(zen::World& world);
void BuildModeMenu(zen::World& world);
// A level scene with 4, 5 or 7 colours.
void BuildLevel(zen::World& world, int colours);

// Grows a backdrop, keeping its shape, until it covers the main camera's view on this screen
// (screens wider than 9:16, up to 3:4, showed black bands at the sides).
void CoverView(zen::World& world, zen::SpriteRenderer& backdrop);

// Level-scene pieces, called by BuildLevel in this order:
// 1. right after the camera: the tall-screen scaling object (its scene start must run before the
//    board's, while all three styles are still active);
void AddTallScreenScaling(zen::World& world);
// 2. next: the menu controller and the advert controller (objects without UI). Returns the menu
//    controller, which the level's buttons (home, restart, next, tutorial dismiss) are bound to.
zen::Ref<zen::Component> AddLevelMenus(zen::World& world);
// 3. last, after the board controller: the explosion component on "ExplosionAnim", with its
//    particle effect and sound.
void WireLevelOutcome(zen::World& world);

}  // namespace zentrel
