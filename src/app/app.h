#pragma once
// One start-up and one frame for every front end: the window, the page and the headless driver
// build the game from an `AppOptions` and a `FrontEnd`, then call `Frame` (a script's frame of a
// given time) or `LiveFrame` (a frame in real time). They differ only in the front end they pass
// and in who calls the frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_step.h"
#include "engine/preference_store.h"
#include "engine/random_source.h"
#include "engine/world.h"
#include "platform/common/disk_files.h"
#include "platform/common/front_end.h"
#include "platform/common/launch_options.h"
#include "platform/common/script_runner.h"
#include "platform/common/settings_file.h"

namespace zen {

struct AppOptions : LaunchOptions {
    // The resource folder (pictures, sounds, settings.txt) and the cache folder, resolved; an
    // empty cache folder is the default one.
    std::string resourceRoot, cacheFolder;
    // The seed when neither a seed nor draws are given.
    uint64_t defaultSeed = 1;
    // A script's frame time until its `dt` command changes it.
    float scriptDt = 1.f / 60.f;
    // Makes the preference store, handing it the logger for what it finds at start. Unset: the
    // file `prefsFile` (the player's own file when that is empty).
    std::function<std::unique_ptr<MemoryPreferenceStore>(MemoryPreferenceStore::Logger)> makePrefs;
    // Where pictures come from instead of the files under the resource folder, and where the
    // cache's files go instead of the disk (null: the files).
    ResourceLoader* resources = nullptr;
    FileSystem* files = nullptr;
    // Where the log goes as it happens, beside the dump's journal (a window's or page's console).
    std::function<void(const std::string&)> logSink;
    // Say in the log that settings.txt is missing (where a console shows it).
    bool sayMissingSettings = false;
};

class App {
public:
    App(AppOptions options, FrontEnd& frontEnd);
    App(const App&) = delete;  // the script runner and the store's logger hold on to this one
    App& operator=(const App&) = delete;

    // Loads the first scene; false with `error` when there is no scene of that name.
    bool Start(std::string& error);
    // One frame of exactly `dt` with `input` (a script's frame, a benchmark's).
    void Frame(FrameInput input, float dt);
    // One frame in real time: the front end's events, then its press, the step since the last
    // frame from `clockSeconds` (capped); a press polled now reaches this frame.
    void LiveFrame(double clockSeconds);

    // The dump: the world, the board, the front end's part.
    std::string Dump();
    // Script lines against this game (zentrel-sim's commands). Its frames go through `Frame`, or
    // through `frame` when set (a front end that does more around a script's frame).
    bool Execute(const std::string& line, std::string& out, std::string& error);
    bool Execute(const std::string& line, std::ostream& out, std::string& error) { return runner_->Execute(line, out, error); }
    void SetScriptFrame(std::function<void(const FrameInput&, float dt)> frame) { scriptFrame_ = std::move(frame); }

    World& GetWorld() { return *world_; }

private:
    // The frame after the events: the drawable's size, the front end's screens, the world's
    // frame, then the front end's end of frame.
    void RunFrame(FrameInput input, float dt);

    AppOptions options_;
    FrontEnd& front_;
    std::unique_ptr<MemoryPreferenceStore> prefs_;
    std::unique_ptr<RandomSource> random_;
    std::unique_ptr<World> world_;
    DiskResources resources_;
    std::unique_ptr<DiskFileSystem> diskFiles_;
    SettingsFile settings_;
    std::unique_ptr<ScriptRunner> runner_;
    std::function<void(const FrameInput&, float)> scriptFrame_;
    FrameStep step_;
};

}  // namespace zen
