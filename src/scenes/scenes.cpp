#include "scenes/scenes.h"

#include "scenes/scene_builders.h"

namespace zentrel {

void RegisterScenes(zen::World& world) {
    world.RegisterScene("MainMenu", BuildMainMenu);
    world.RegisterScene("ModeMenu", BuildModeMenu);
    world.RegisterScene("EasyMode", [](zen::World& w) { BuildLevel(w, 4); });
    world.RegisterScene("NormalMode", [](zen::World& w) { BuildLevel(w, 5); });
    world.RegisterScene("HardMode", [](zen::World& w) { BuildLevel(w, 7); });
}

}  // namespace zentrel
