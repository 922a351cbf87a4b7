#include "desktop/desktop_app.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

#include "board/board_analysis.h"
#include "board/deal_link.h"
#include "desktop/desktop_options.h"
#include "desktop/desktop_session.h"
#include "engine/bounded_file.h"
#include "menus/preference_keys.h"
#include "menus/texts.h"
#include "platform/common/script_runner.h"
#include "scenes/scenes.h"

namespace zentrel {

namespace fs = std::filesystem;

namespace {

constexpr size_t kMaxScriptBytes = 16u << 20;

int Fail(int code, const std::string& message) {
    std::cerr << "zentrel: " << message << '\n';
    return code;
}

// What the game cannot start without; everything else it reports as it goes.
bool ResourcesPresent(const std::string& root) {
    std::error_code ec;
    return fs::is_regular_file(fs::path(root) / "fonts" / "DejaVuSans-Bold.ttf", ec) && fs::is_directory(fs::path(root) / "sprites", ec);
}

uint64_t ClockSeed() {
    return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
           static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

int RunScript(DesktopSession& session, const std::vector<std::string>& lines, float dt, bool fast) {
    zen::ScriptHost host;
    host.world = &session.World();
    host.dt = dt;
    zen::ScriptRunner* runner = nullptr;
    host.runFrame = [&](const zen::FrameInput& input) {
        float step = runner->Dt();
        session.Frame(input, step, fast ? 0.f : step);  // in real time, so what is heard matches
    };
    host.dump = [&] { return session.Dump(); };
    host.solve = [&](std::string& line, std::string& e) { return SolveRunningBoard(session.World(), line, e); };
    host.advert = [&](const std::string& event, const std::string&, std::string& error) { return session.AdvertEvent(event, error); };
    zen::ScriptRunner r(host);
    runner = &r;
    for (size_t i = 0; i < lines.size() && !session.Closed(); ++i) {
        std::string error;
        if (!r.Execute(lines[i], std::cout, error)) return Fail(2, "line " + std::to_string(i + 1) + ": " + error);
    }
    return 0;
}

}  // namespace

int RunDesktop(int argc, const char* const* argv) {
    DesktopOptions o;
    std::string error;
    if (!ParseDesktopOptions(argc, argv, o, error)) {
        std::cerr << "zentrel: " << error << '\n' << kDesktopUsage;
        return 2;
    }
    if (o.help) {
        std::cout << kDesktopUsage;
        return 0;
    }
    std::vector<std::string> script;
    if (!o.script.empty()) {
        // A pipe is fine (`--script <(...)`); a directory, a device or a huge file is not a script.
        std::string text;
        if (zen::ReadBoundedFile(o.script, {kMaxScriptBytes, true}, text, error) != zen::ReadResult::Ok)
            return Fail(2, "cannot read the script: " + error);
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) script.push_back(line);
    }

    std::string root = o.resources.empty() ? zen::DiskResources::Locate(argc > 0 ? argv[0] : nullptr) : o.resources;
    if (!ResourcesPresent(root))
        return Fail(1, "no game resources in " + root + " (build the zentrel_resources target, or set ZENTREL_RESOURCES)");
    zen::FontAtlas font;
    if (!font.Load((fs::path(root) / "fonts" / "DejaVuSans-Bold.ttf").string(), error)) return Fail(1, error);

    auto window = zen::GlfwWindow::Open(o.width, o.height, "Zentrel", error);
    if (!window) return Fail(1, error);

    std::vector<std::string> startupLog;
    zen::FilePreferenceStore prefs(o.prefsFile.empty() ? zen::FilePreferenceStore::DefaultPath() : o.prefsFile,
                                   [&](const std::string& l) { startupLog.push_back(l); });
    std::unique_ptr<zen::RandomSource> random;
    if (o.draws) random = std::make_unique<zen::FixedDraws>(*o.draws);
    else random = std::make_unique<zen::SeededRandom>(o.seed ? *o.seed : ClockSeed());

    DesktopSession session(o, root, *window, font, prefs, *random);
    if (!session.Init(error)) return Fail(1, "the OpenGL ES 2.0 context cannot draw: " + error);
    zen::World& world = session.World();
    for (auto& l : startupLog) world.Log(l);
    prefs.SetLogger([w = &world](const std::string& l) { w->Log(l); });  // a failed write is said when it fails
    for (auto& [k, v] : o.prefs) prefs.SetInt(k, v);
    if (Language lang; ParseLanguageCode(o.language, lang)) prefs.SetInt(prefs::kLanguage, static_cast<int>(lang));
    RegisterScenes(world);
    if (!world.HasScene(o.scene)) return Fail(2, "--scene: there is no scene named '" + o.scene + "'");

    try {
        world.LoadSceneNow(o.link.empty() ? o.scene : FirstSceneForLink(world, o.link, o.scene));
        if (!o.script.empty()) {
            if (int code = RunScript(session, script, 1.f / 60.f, o.fast)) return code;
        } else {
            // A frame per refresh of the display: vsync does that itself where it works, and the
            // pacer does it where it does not (a virtual display), instead of spinning.
            float pace = 0.95f / static_cast<float>(window->RefreshRate());
            do {
                session.LiveFrame(pace);
                world.TakeJournal();  // only a script's dump reads it; unread, it would only grow
            } while (!session.Closed() && o.screenshot.empty());
        }
    } catch (const zen::DrawsExhausted& e) { return Fail(2, e.what()); } catch (const zen::DrawOutOfRange& e) {
        return Fail(2, e.what());
    }
    if (!o.screenshot.empty() && !session.Screenshot(o.screenshot, error)) return Fail(1, error);
    return 0;
}

}  // namespace zentrel
