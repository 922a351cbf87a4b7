/*
 * Ties each scene name to its builder; the three difficulties share BuildLevel and differ only in
 * colour count.
 */
#include "scenes/scenes.h"

#include "engine/world.h"
#include "names/scene_list.h"
#include "scenes/scene_builders.h"

namespace zentrel {

void RegisterScenes(zen::World& world) {
    world.RegisterScene(scene_list::kMainMenu, BuildMainMenu);
    world.RegisterScene(scene_list::kModeMenu, BuildModeMenu);
    // A lambda supplies the count, as the registered builders take only the world.
    world.RegisterScene(scene_list::kEasyMode, [](zen::World& w) { BuildLevel(w, 4); });
    world.RegisterScene(scene_list::kNormalMode, [](zen::World& w) { BuildLevel(w, 5); });
    world.RegisterScene(scene_list::kHardMode, [](zen::World& w) { BuildLevel(w, 7); });
}

}  // namespace zentrel
