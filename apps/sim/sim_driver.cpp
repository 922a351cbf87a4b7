/*
 * Runs the game without a window: options are parsed, a world is built on recording and scripted
 * services, and commands are read from `in` one line at a time, with their output going to `out`.
 * The first failing command ends the run. RunSim returns 0 for help or when the input ends, and 2
 * for a bad option, scene, command or draw. Its parts are locals that point at each other, so the
 * order in which they are built matters.
 */
#include "sim/sim_driver.h"

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "board/board_analysis.h"
#include "board/board_dump.h"
#include "board/deal_link.h"
#include "engine/dump.h"
#include "engine/world.h"
#include "menus/preference_keys.h"
#include "menus/texts.h"
#include "platform/common/disk_files.h"
#include "platform/common/launch_options.h"
#include "platform/common/script_runner.h"
#include "platform/common/settings_file.h"
#include "platform/headless/headless_services.h"
#include "scenes/scenes.h"

namespace zentrel {

namespace {

struct Options : zen::LaunchOptions {
    float dt = 1.f / 60.f;
};

const char* kUsage =
    "usage: zentrel-sim [--seed N] [--draws a,b,...] [--prefs FILE] [--pref KEY=VALUE]... [--scene NAME]\n"
    "                   [--dt SECONDS] [--screen WxH] [--cache DIR] [--resources DIR] [--lang fa|en] [--link ADDRESS] < commands\n";

// A false result with `error` equal to "help" is a request for the usage text, not a mistake;
// RunSim tells the two apart by that word. A new error message must therefore not be exactly
// "help".
bool ParseOptions(int argc, const char* const* argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            error = "help";
            return false;
        }
        if (a.rfind("--", 0) != 0) {
            error = "unexpected argument '" + a + "'";
            return false;
        }
        if (a != "--dt" && !zen::IsLaunchOption(a)) {
            error = "unknown option " + a;
            return false;
        }
        if (i + 1 >= argc) {
            error = "option " + a + " needs a value";
            return false;
        }
        std::string v = argv[++i];
        if (a == "--dt") {
            if (!zen::ParseDt("--dt", v, o.dt, error)) return false;
        } else if (!zen::ParseLaunchOption(a, v, o, error)) {
            return false;
        }
    }
    return true;
}

// A fresh preference file that disappears with the run.
struct TempFile {
    std::string path;
    TempFile() {
        // mkstemp replaces the six X's inside `tmpl` itself, so `path` can be set only after the
        // call. It also creates the file, which keeps another run from getting the same name; the
        // descriptor is closed at once because only the name is used.
        std::string tmpl = (std::filesystem::temp_directory_path() / "zentrel-prefs-XXXXXX").string();
        int fd = ::mkstemp(tmpl.data());
        if (fd >= 0) ::close(fd);
        path = tmpl;
    }
    ~TempFile() { std::remove(path.c_str()); }
};

}  // namespace

int RunSim(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err) {
    Options o;
    std::string error;
    if (!ParseOptions(argc, argv, o, error)) {
        if (error == "help") {
            out << kUsage;
            return 0;
        }
        err << "zentrel-sim: " << error << '\n' << kUsage;
        return 2;
    }

    // Declared before `prefs` so that it is destroyed after it: the file is removed once the store
    // that uses it is gone.
    std::optional<TempFile> tempPrefs;
    if (o.prefsFile.empty()) {
        tempPrefs.emplace();
        o.prefsFile = tempPrefs->path;
    }
    // The store needs a logger before there is a world to log to. Its first lines are kept here,
    // replayed into the world once that exists, and the store is then pointed at the world
    // directly.
    std::vector<std::string> startupLog;
    zen::FilePreferenceStore prefs(o.prefsFile, [&](const std::string& l) { startupLog.push_back(l); });

    std::unique_ptr<zen::RandomSource> random;
    // A list of draws wins over a seed. With neither, the seed is 1 and not the clock, so that the
    // same commands can be run again with the same draws.
    if (o.draws) random = std::make_unique<zen::FixedDraws>(*o.draws);
    else random = std::make_unique<zen::SeededRandom>(o.seed.value_or(1));

    zen::World world(prefs, *random, o.width, o.height);
    for (auto& l : startupLog) world.Log(l);
    prefs.SetLogger([w = &world](const std::string& l) { w->Log(l); });  // a failed write is said when it fails

    std::string resourceRoot = o.resources.empty() ? zen::DiskResources::Locate(argc > 0 ? argv[0] : nullptr) : o.resources;
    zen::DiskResources resources(resourceRoot);
    zen::DiskFileSystem files(o.cache.empty() ? zen::DiskFileSystem::DefaultCacheFolder() : o.cache);
    zen::SettingsFile settings((std::filesystem::path(resourceRoot) / "settings.txt").string());
    if (!settings.Problem().empty()) world.Log(settings.Problem());
    zen::RecordingShareSheet share;
    zen::RecordingLinkOpener links;
    zen::ScriptedAdService ads;
    zen::RecordingHaptics haptics;
    world.Platform() = {&resources, &files, &share, &links, &ads, &settings, &haptics};

    // Set after the preference file was opened, so the command line overrides what the file holds,
    // and before the first scene is loaded, so that scene already sees them. The language comes
    // last: --lang wins over a --pref for the same key.
    for (auto& [k, v] : o.prefs) prefs.SetInt(k, v);
    if (Language lang; ParseLanguageCode(o.language, lang)) prefs.SetInt(prefs::kLanguage, static_cast<int>(lang));
    RegisterScenes(world);
    if (!world.HasScene(o.scene)) {
        err << "zentrel-sim: --scene: there is no scene named '" << o.scene << "'\n";
        return 2;
    }

    zen::ScriptHost host;
    host.world = &world;
    host.dt = o.dt;
    // The runner is built from the host, yet the host's frame callback needs the runner's time
    // step. The pointer breaks that circle: it is null until the runner exists, so no frame may be
    // run through the host before then.
    zen::ScriptRunner* runnerPtr = nullptr;
    host.runFrame = [&](const zen::FrameInput& input) { world.RunFrame(runnerPtr->Dt(), input); };
    host.dump = [&] {
        return zen::DumpWorld(world, [&](zen::JsonWriter& j) {
            j.Key("board");
            DumpBoard(world, j);
            zen::DumpHeadlessPlatform(j, share, links, ads, haptics);
        });
    };
    host.solve = [&](std::string& line, std::string& e) { return SolveRunningBoard(world, line, e); };
    host.advert = [&](const std::string& ev, const std::string& text, std::string& e) { return ads.Deliver(ev, text, e); };
    zen::ScriptRunner runner(host);
    runnerPtr = &runner;

    int lineNo = 0;
    try {
        world.LoadSceneNow(o.link.empty() ? o.scene : FirstSceneForLink(world, o.link, o.scene));
        for (std::string line; std::getline(in, line);) {
            ++lineNo;
            if (!runner.Execute(line, out, error)) {
                err << "zentrel-sim: line " << lineNo << ": " << error << '\n';
                return 2;
            }
        }
    } catch (const zen::DrawsExhausted& e) {
        // Draw errors arrive as exceptions from inside the game, not through Execute's result, but
        // end the run with the same exit code as a bad command.
        err << "zentrel-sim: line " << lineNo << ": " << e.what() << '\n';
        return 2;
    } catch (const zen::DrawOutOfRange& e) {
        err << "zentrel-sim: line " << lineNo << ": " << e.what() << '\n';
        return 2;
    }
    return 0;
}

}  // namespace zentrel
