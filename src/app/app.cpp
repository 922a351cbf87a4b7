#include "app/app.h"

#include <filesystem>

#include "board/board_analysis.h"
#include "board/board_dump.h"
#include "board/deal_link.h"
#include "engine/dump.h"
#include "menus/texts.h"
#include "names/preference_keys.h"
#include "scenes/scenes.h"

namespace zen {

namespace fs = std::filesystem;

App::App(AppOptions options, FrontEnd& frontEnd)
    : options_(std::move(options)),
      front_(frontEnd),
      resources_(options_.resourceRoot),
      settings_((fs::path(options_.resourceRoot) / "settings.txt").string()) {
    // What the store finds at start is said once the world's log exists.
    std::vector<std::string> startupLog;
    auto collect = [&](const std::string& line) { startupLog.push_back(line); };
    if (options_.makePrefs) prefs_ = options_.makePrefs(collect);
    else
        prefs_ = std::make_unique<FilePreferenceStore>(options_.prefsFile.empty() ? FilePreferenceStore::DefaultPath() : options_.prefsFile,
                                                       collect);

    if (options_.draws) random_ = std::make_unique<FixedDraws>(*options_.draws);
    else random_ = std::make_unique<SeededRandom>(options_.seed.value_or(options_.defaultSeed));

    world_ = std::make_unique<World>(*prefs_, *random_, options_.width, options_.height);
    if (options_.logSink) {
        world_->SetLogSink(options_.logSink);
        world_->SetDiagnosticSink(options_.logSink);  // the same console; only the journal keeps them apart
    }
    for (auto& line : startupLog) world_->Log(line);
    prefs_->SetLogger([w = world_.get()](const std::string& line) { w->Log(line); });  // a failed write is said when it fails

    if (!settings_.Problem().empty()) world_->Log(settings_.Problem());
    else if (!settings_.Loaded() && options_.sayMissingSettings)
        world_->Log("no settings file in " + options_.resourceRoot + ": every setting reads empty");

    FileSystem* files = options_.files;
    if (!files) {
        diskFiles_ = std::make_unique<DiskFileSystem>(options_.cacheFolder.empty() ? DiskFileSystem::DefaultCacheFolder()
                                                                                   : options_.cacheFolder);
        files = diskFiles_.get();
    }
    ResourceLoader* loader = options_.resources ? options_.resources : &resources_;
    world_->Platform() = {loader, files, &front_.Share(), &front_.Links(), &front_.Ads(), &settings_, front_.Vibration()};

    for (auto& [key, value] : options_.prefs) prefs_->SetInt(key, value);
    // --lang (or the page's ?lang=) is stored, as the settings panel would store it.
    if (zentrel::Language lang; zentrel::ParseLanguageCode(options_.language, lang))
        prefs_->SetInt(zentrel::prefs::kLanguage, static_cast<int>(lang));
    zentrel::RegisterScenes(*world_);

    ScriptHost host;
    host.world = world_.get();
    host.dt = options_.scriptDt;
    host.runFrame = [this](const FrameInput& input) {
        if (scriptFrame_) scriptFrame_(input, runner_->Dt());
        else Frame(input, runner_->Dt());
    };
    host.dump = [this] { return Dump(); };
    host.solve = [this](std::string& line, std::string& error) { return zentrel::SolveRunningBoard(*world_, line, error); };
    host.advert = [this](const std::string& event, const std::string& text, std::string& error) {
        return front_.AdvertEvent(event, text, error);
    };
    runner_ = std::make_unique<ScriptRunner>(host);
}

bool App::Start(std::string& error) {
    if (!world_->HasScene(options_.scene)) {
        error = "there is no scene named '" + options_.scene + "'";
        return false;
    }
    // A deal link opens its level; a damaged one the main menu (with a log line saying why).
    world_->LoadSceneNow(options_.link.empty() ? options_.scene : zentrel::FirstSceneForLink(*world_, options_.link, options_.scene));
    return true;
}

void App::Frame(FrameInput input, float dt) {
    front_.PollEvents();
    RunFrame(input, dt);
}

void App::LiveFrame(double clockSeconds) {
    front_.PollEvents();  // first, so a press that arrives now is taken below, not a frame late
    // While the game cannot be seen no frame runs: its clock stands still and goes on from there
    // with an ordinary step, not the time that was away.
    if (!front_.Playable()) {
        step_.Restart();
        front_.WaitWhileUnplayable();
        return;
    }
    const float dt = step_.Next(clockSeconds);
    FrameInput input;
    float x = 0, y = 0;
    if (front_.TakePress(x, y)) {
        input = FrameInput::PointerDownAt(x, y);
    } else if (front_.TakeRelease(x, y)) {
        input.pointerUp = true;
        input.x = x;
        input.y = y;
    }
    input.key = front_.TakeKey();
    RunFrame(input, dt);
}

void App::RunFrame(FrameInput input, float dt) {
    int w = 0, h = 0;
    if (front_.DrawableSize(w, h) && (w != world_->ScreenWidth() || h != world_->ScreenHeight())) world_->SetScreen(w, h);

    front_.BeginOverlays(dt);
    if (input.pointerDown && front_.OverlayPointerDown(input.x, input.y, world_->ScreenWidth(), world_->ScreenHeight()))
        input.pointerDown = false;
    if (front_.HoldsInput()) input = {};  // an advert screen takes all input while it is up

    world_->RunFrame(dt, input);
    front_.EndFrame(*world_);
}

std::string App::Dump() {
    return DumpWorld(*world_, [this](JsonWriter& j) {
        j.Key("board");
        zentrel::DumpBoard(*world_, j);
        front_.DumpPlatform(j, world_->ScreenWidth(), world_->ScreenHeight());
    });
}

bool App::Execute(const std::string& line, std::string& out, std::string& error) { return runner_->Execute(line, out, error); }

}  // namespace zen
