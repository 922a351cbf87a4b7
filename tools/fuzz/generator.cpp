#include "fuzz/generator.h"

#include <algorithm>
#include <vector>

#include "engine/ui.h"
#include "engine/world.h"
#include "names/preference_keys.h"
#include "names/scene_list.h"
#include "names/scene_names.h"

namespace zentrel::fuzz {

namespace {

const char* const kAdvertEvents[] = {"opened", "closed", "rewarded", "error no fill", "response", "request-error offline"};

}  // namespace

zen::LaunchOptions RandomStart(uint64_t seed) {
    std::mt19937_64 rng(seed * 0x9E3779B97F4A7C15ull + 1);
    auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    zen::LaunchOptions o;
    o.seed = seed;
    const int colours[] = {4, 5, 7};
    int dif = colours[below(3)];
    o.prefs = {{prefs::kMode, 1 + below(3)}, {prefs::kGameDif, dif}, {prefs::kTutorial, below(4) ? 1 : 0}, {prefs::kSound, below(2)}};
    int start = below(10);
    o.scene = start == 0 ? scene_list::kMainMenu : start == 1 ? scene_list::kModeMenu : scene_list::LevelScene(dif);
    return o;
}

std::string Generator::Next(zen::World& world) {
    int roll = Below(100);
    if (roll < 34) {  // a pipe
        int pipes = 0;
        while (world.Find(scene_names::Pipe(pipes))) ++pipes;
        if (pipes > 0) return "tap " + std::to_string(Below(pipes));
        roll = 34;
    }
    if (roll < 40)  // anywhere on the screen, pipes or not
        return "tapxy " + std::to_string(Below(world.ScreenWidth())) + " " + std::to_string(Below(world.ScreenHeight()));
    if (roll < 48 && world.Find(scene_names::kUndoButton)) return std::string("press ") + scene_names::kUndoButton;
    if (roll < 58) {  // any button that can be pressed now
        std::vector<std::string> names;
        for (auto& o : world.ObjectList())
            if (o->Alive() && o->ActiveInHierarchy())
                if (auto b = o->Get<zen::Button>(); b && b->interactable) names.push_back(o->name);
        if (!names.empty()) return "press " + names[static_cast<size_t>(Below(static_cast<int>(names.size())))];
    }
    if (roll < 66) return std::string("advert ") + kAdvertEvents[Below(6)];
    if (roll < 72) {  // a new frame time: long frames, a very short one, or back to 60 Hz
        int kind = Below(4);
        float dt = kind == 0 ? 1.f / 60.f : kind == 1 ? Between(1e-4f, 1.f / 3.f) : kind == 2 ? 1.f / 3.f : Between(1e-4f, 1e-3f);
        std::string line = "dt " + std::to_string(dt);
        dt_ = std::stof(line.substr(3));
        return line;
    }
    if (roll < 76) return "still " + std::to_string(1 + Below(8));
    if (roll < 80) return "wait " + std::to_string(Between(0.f, std::min(3.f, 400 * dt_)));
    if (roll < 82) {
        // A level loads only with the colour count it is built for, as the menus load it: the
        // deal reads "GameDif", so a level of another count is not a game a player can reach.
        int dif = world.Prefs().GetInt(prefs::kGameDif);
        const char* level = *scene_list::LevelScene(dif) ? scene_list::LevelScene(dif) : scene_list::kMainMenu;
        const char* scenes[] = {scene_list::kMainMenu, scene_list::kModeMenu, level};
        return std::string("load ") + scenes[Below(3)];
    }
    return "frame " + std::to_string(Below(40));
}

}  // namespace zentrel::fuzz
