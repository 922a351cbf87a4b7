#pragma once
// Command line of the desktop program.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zentrel {

struct DesktopOptions {
    std::string script, screenshot;
    std::optional<uint64_t> seed;  // none: seeded from the clock
    std::optional<std::vector<int>> draws;
    std::string prefsFile;  // empty: the player's own preferences
    std::vector<std::pair<std::string, int>> prefs;
    std::string scene = "MainMenu";
    int width = 540, height = 960;  // window size
    std::string resources, cache;
    bool fast = false;  // scripts run as fast as they can instead of in real time
    bool help = false;
};

extern const char* const kDesktopUsage;

// False with `error` for anything not understood; nothing is guessed.
bool ParseDesktopOptions(int argc, const char* const* argv, DesktopOptions& o, std::string& error);

}  // namespace zentrel
