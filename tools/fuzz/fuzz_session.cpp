/*
 * Drives one in-memory game by script lines and replays whole scripts. A line goes through Run to
 * the app, whose scripted frames come back to Frame; that steps the game, then passes the world to
 * the rule checker and keeps the first message it gives. Callers read Failure after each line,
 * since Run's own result only tells whether the line was taken. The options line holds a game's
 * start as text, so a script can rebuild it.
 */
#include "fuzz/fuzz_session.h"

#include <filesystem>
#include <map>
#include <sstream>
#include <stdexcept>

#include "engine/ui.h"
#include "scenes/scenes.h"

namespace zentrel::fuzz {

zen::Picture CachedResources::LoadPicture(const std::string& path) {
    static std::map<std::string, zen::Picture> cache;
    // The map is static, so sessions share it; the root is in the key to keep equal paths under
    // different roots apart.
    auto it = cache.find(ResourceRoot() + "/" + path);
    if (it == cache.end()) it = cache.emplace(ResourceRoot() + "/" + path, disk_.LoadPicture(path)).first;
    return it->second;
}

bool MemoryFiles::WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    files_[path] = bytes;
    return true;
}

std::vector<uint8_t> MemoryFiles::EncodePng(const zen::Picture& picture) {
    if (picture.Empty()) return {};
    return {0x89, 'P', 'N', 'G'};
}

namespace {

// The game in memory: preferences and cache files, pictures decoded once.
zen::AppOptions FuzzOptions(const zen::LaunchOptions& o, const std::string& resources, CachedResources& pictures, MemoryFiles& files) {
    zen::AppOptions a;
    static_cast<zen::LaunchOptions&>(a) = o;
    a.resourceRoot = resources;
    a.makePrefs = [](zen::MemoryPreferenceStore::Logger) { return std::make_unique<zen::MemoryPreferenceStore>(); };
    a.resources = &pictures;
    a.files = &files;
    return a;
}

}  // namespace

// The app is given pointers to resources_ and files_, so both must stay declared before app_: they
// are then built before it and destroyed after it. The frame callback is set before Start.
Session::Session(const zen::LaunchOptions& o, const std::string& resources, Stats& stats)
    : stats_(stats),
      resources_(resources),
      app_(FuzzOptions(o, resources, resources_, files_), headless_) {
    app_.SetScriptFrame([this](const zen::FrameInput& input, float dt) { Frame(input, dt); });
    std::string error;
    if (!app_.Start(error)) throw std::invalid_argument(error);
}

void Session::Frame(const zen::FrameInput& input, float dt) {
    app_.Frame(input, dt);
    ++stats_.frames;
    zen::World& world = app_.GetWorld();
    // Stamped before the check, so a tap in this very frame already restarts the quiet period.
    if (input.pointerDown || input.press) context_.lastInputTime = world.Time();
    // The first failure is kept: later frames still run but cannot replace its message.
    if (!failure_.empty()) return;
    ++stats_.checks;
    failure_ = CheckInvariants(world, context_, stats_.settledChecks);
}

bool Session::Run(const std::string& line, std::string& error) {
    std::ostringstream sink;
    return app_.Execute(line, sink, error);
}

std::string OptionsLine(const zen::LaunchOptions& o) {
    std::string s = "# zentrel-sim --seed " + std::to_string(o.seed.value_or(1)) + " --scene " + o.scene;
    for (auto& [k, v] : o.prefs) s += " --pref " + k + "=" + std::to_string(v);
    return s;
}

bool ParseOptionsLine(const std::string& line, zen::LaunchOptions& o, std::string& error) {
    std::istringstream in(line);
    std::string word;
    if (!(in >> word) || word != "#" || !(in >> word) || word != "zentrel-sim") {
        error = "the first line is not '# zentrel-sim OPTIONS'";
        return false;
    }
    for (std::string name, value; in >> name;) {
        // Options come in pairs of words, so a known name with no value after it is refused here
        // too.
        if (!zen::IsLaunchOption(name) || !(in >> value)) {
            error = "option '" + name + "' is not one the fuzzer replays";
            return false;
        }
        if (!zen::ParseLaunchOption(name, value, o, error)) return false;
    }
    return true;
}

ReplayResult Replay(const zen::LaunchOptions& options, const std::string& resources, const std::vector<std::string>& lines, Stats& stats) {
    ReplayResult r;
    Session s(options, resources, stats);
    for (const std::string& line : lines) {
        std::string error;
        // Counted before the line runs, so the failing line is included; numbering starts at 1
        // after the options line.
        ++r.linesRun;
        if (!s.Run(line, error)) {
            r.badLine = "line " + std::to_string(r.linesRun) + " (" + line + "): " + error;
            return r;
        }
        if (!s.Failure().empty()) {
            r.failure = s.Failure();
            return r;
        }
    }
    return r;
}

}  // namespace zentrel::fuzz
