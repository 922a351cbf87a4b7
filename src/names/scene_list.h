#pragma once
// The scenes by name, as registered, loaded by the menus and named on the command line.
#include <string_view>

namespace zentrel::scene_list {

inline constexpr const char* kMainMenu = "MainMenu";
inline constexpr const char* kModeMenu = "ModeMenu";
inline constexpr const char* kEasyMode = "EasyMode";      // 4 colours
inline constexpr const char* kNormalMode = "NormalMode";  // 5 colours
inline constexpr const char* kHardMode = "HardMode";      // 7 colours

// The level scene of 4, 5 or 7 colours; "" for any other count.
inline constexpr const char* LevelScene(int colours) {
    return colours == 4 ? kEasyMode : colours == 5 ? kNormalMode : colours == 7 ? kHardMode : "";
}
// The colour count of a level scene; 0 for any other scene.
inline constexpr int LevelColours(std::string_view scene) {
    return scene == kEasyMode ? 4 : scene == kNormalMode ? 5 : scene == kHardMode ? 7 : 0;
}

}  // namespace zentrel::scene_list
