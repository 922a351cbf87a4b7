#pragma once
// A level scene run in-process on the headless platform, frame by frame on the simulated clock:
// what zentrel-sim does, without the text protocol, so tests can read the board directly.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/app.h"
#include "board/game_manager.h"
#include "engine/components.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "platform/common/script_runner.h"
#include "platform/headless/headless_services.h"

namespace zen {
// Readable failure messages for handles and points.
inline void PrintTo(const Ref<SceneObject>& o, std::ostream* os) { *os << (o ? o->name : "null"); }
inline void PrintTo(const Vec3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
}  // namespace zen

namespace board_test {

using namespace zen;
using zentrel::GameManager;

struct LevelOptions {
    std::string scene = "EasyMode";
    std::map<std::string, int> prefs{{"Mode", 1}, {"GameDif", 4}, {"tut", 1}};
    std::vector<int> draws;  // empty: seeded
    uint64_t seed = 1;
    int width = 1080, height = 1920;
};

inline int ColoursOf(const std::string& scene) { return scene == "HardMode" ? 7 : scene == "NormalMode" ? 5 : 4; }

class Level {
public:
    explicit Level(const LevelOptions& o = {}) : app_(Options(o), headless_) {
        std::string error;
        if (!app_.Start(error)) throw std::runtime_error(error);
    }

    World& world() { return app_.GetWorld(); }
    PreferenceStore& prefs() { return world().Prefs(); }
    GameManager& board() {
        for (auto& c : world().ComponentsOf<GameManager>())
            if (c) return *c;
        throw std::runtime_error("no board in the scene");
    }

    void Frame(float dt = kDt) { app_.Frame({}, dt); }
    void Frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    // Runs frames until `seconds` more have passed.
    void Wait(double seconds, float dt = kDt) {
        double end = world().Time() + seconds - 1e-6;
        while (world().Time() < end) Frame(dt);
    }
    // The pointer goes down on pipe p's collider centre, then one frame runs (as `tap P`).
    void Tap(int p, float dt = kDt) {
        FrameInput in;
        in.pointerDown = true;
        if (!PipeScreenPosition(world(), p, in.x, in.y)) throw std::runtime_error("no pipe_" + std::to_string(p));
        app_.Frame(in, dt);
    }
    void Press(const std::string& name, float dt = kDt) {
        FrameInput in;
        auto o = world().Find(name);
        if (!o) throw std::runtime_error("no active " + name);
        in.press = o->Get<Button>();
        app_.Frame(in, dt);
    }
    Journal Take() { return world().TakeJournal(); }
    Ref<SceneObject> Object(const std::string& name) { return world().Find(name); }

    static constexpr float kDt = 1.f / 60.f;

private:
    static AppOptions Options(const LevelOptions& l) {
        AppOptions o;
        o.resourceRoot = ZENTREL_RESOURCES;
        o.cacheFolder = (std::filesystem::temp_directory_path() / "zentrel-board-tests").string();
        o.makePrefs = [](MemoryPreferenceStore::Logger) { return std::make_unique<MemoryPreferenceStore>(); };
        if (l.draws.empty()) o.seed = l.seed;
        else o.draws = l.draws;
        o.prefs.assign(l.prefs.begin(), l.prefs.end());
        o.scene = l.scene;
        o.width = l.width;
        o.height = l.height;
        return o;
    }

    HeadlessFrontEnd headless_;
    App app_;
};

inline std::vector<std::string> SoundPlays(const Journal& j) {
    std::vector<std::string> out;
    for (auto& s : j.sounds)
        if (s.event == "play") out.push_back(s.source);
    return out;
}

inline std::string Name(const Ref<SceneObject>& o) { return o ? o->name : "(none)"; }

// Tags of the grid, "-" for an empty slot, pipes separated by "|": "Red Red - - -|..."
inline std::string GridTags(GameManager& gm) {
    std::string out;
    for (size_t p = 0; p < gm.BallArray.size(); ++p) {
        if (p) out += "|";
        for (int s = 0; s < 5; ++s) {
            if (s) out += " ";
            out += gm.BallArray[p][s] ? gm.BallArray[p][s]->tag : "-";
        }
    }
    return out;
}

inline bool AllCollidersOff(GameManager& gm) {
    for (auto& p : gm.Pipe)
        if (p->Get<BoxCollider>()->enabled) return false;
    return true;
}

}  // namespace board_test
