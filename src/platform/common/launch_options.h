#pragma once
// Command-line options shared by zentrel-sim and the desktop program.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "names/scene_list.h"

namespace zen {

struct LaunchOptions {
    std::optional<uint64_t> seed;
    std::optional<std::vector<int>> draws;  // replaces the random source
    std::string prefsFile;
    std::vector<std::pair<std::string, int>> prefs;  // written before the first scene loads
    std::string scene = zentrel::scene_list::kMainMenu;
    int width = 1080, height = 1920;
    std::string resources, cache;
    std::string language;  // "fa" or "en" from --lang, stored as the language setting; empty: as stored
    std::string link;      // an address to start at, as the page would (a deal link opens its level)
};

// True for the options ParseLaunchOption takes (each takes one value).
bool IsLaunchOption(const std::string& name);
// Reads one shared option's value into `o`; false with `error` when the value is not valid.
bool ParseLaunchOption(const std::string& name, const std::string& value, LaunchOptions& o, std::string& error);

}  // namespace zen
