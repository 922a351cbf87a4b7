#pragma once

namespace zen {
class World;
}

namespace zentrel {

// Registers the five scenes in build order: "MainMenu" (0), "ModeMenu" (1), "EasyMode",
// "NormalMode", "HardMode".
void RegisterScenes(zen::World& world);

}  // namespace zentrel
