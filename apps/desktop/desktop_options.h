#pragma once
// Command line of the desktop program.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/common/launch_options.h"

namespace zentrel {

// No seed: seeded from the clock; no preference file: the player's own preferences.
struct DesktopOptions : zen::LaunchOptions {
    DesktopOptions() { width = 540, height = 960; }  // window size
    std::string script, screenshot;
    bool fast = false;       // scripts run as fast as they can instead of in real time
    bool sizeGiven = false;  // --screen: that size, not the kept or first window
    bool help = false;
};

extern const char* const kDesktopUsage;

// False with `error` for anything not understood; nothing is guessed.
bool ParseDesktopOptions(int argc, const char* const* argv, DesktopOptions& o, std::string& error);

}  // namespace zentrel
