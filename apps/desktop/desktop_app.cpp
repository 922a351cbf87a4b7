// zentrel: the game in a window. Exit code: 0; 1 when the game cannot run here (no resources,
// no GL context); 2 for a bad command line or script.
#include <chrono>
#include <filesystem>
#include <future>
#include <iostream>
#include <sstream>
#include <vector>

#include "app/app.h"
#include "desktop/desktop_options.h"
#include "desktop/desktop_session.h"
#include "engine/bounded_file.h"
#include "platform/common/disk_files.h"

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
    // The font is read and baked while the window opens: neither needs the other.
    zen::FontAtlas font;
    auto fontRead = std::async(std::launch::async, [&font, root] {
        zen::DiskResources files(root);
        std::string why;
        return font.Load(files, "DejaVuSans-Bold.ttf", why) ? std::string() : why;
    });
    auto window = zen::GlfwWindow::Open(o.width, o.height, "Zentrel", error);
    if (std::string why = fontRead.get(); !why.empty()) return Fail(1, why);
    if (!window) return Fail(1, error);

    DesktopSession desktop(*window, font);
    int fw = 0, fh = 0;
    window->FramebufferSize(fw, fh);
    zen::AppOptions options;
    static_cast<zen::LaunchOptions&>(options) = o;
    options.width = fw;
    options.height = fh;
    options.resourceRoot = root;
    options.cacheFolder = o.cache;
    options.defaultSeed = ClockSeed();
    options.logSink = [](const std::string& line) { std::cerr << line << '\n'; };
    options.sayMissingSettings = true;

    try {
        zen::App app(std::move(options), desktop.Screen());
        if (!desktop.Screen().Init(app.GetWorld(), error)) return Fail(1, "the OpenGL ES 2.0 context cannot draw: " + error);
        if (!app.Start(error)) return Fail(2, "--scene: " + error);
        if (!o.script.empty()) {
            // A script's frames run in real time unless --fast, so what is heard matches.
            app.SetScriptFrame([&](const zen::FrameInput& input, float dt) {
                desktop.SetPace(o.fast ? 0.f : dt);
                app.Frame(input, dt);
            });
            for (size_t i = 0; i < script.size() && !desktop.Closed(); ++i)
                if (!app.Execute(script[i], std::cout, error)) return Fail(2, "line " + std::to_string(i + 1) + ": " + error);
        } else {
            // A frame per refresh of the display: vsync does that itself where it works, and the
            // pacer does it where it does not (a virtual display), instead of spinning.
            desktop.SetPace(0.95f / static_cast<float>(window->RefreshRate()));
            do {
                app.LiveFrame(std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count());
                app.GetWorld().TakeJournal();  // only a script's dump reads it; unread, it would only grow
            } while (!desktop.Closed() && o.screenshot.empty());
        }
        if (!o.screenshot.empty() && !desktop.Screenshot(o.screenshot, *app.GetWorld().Platform().files, error)) return Fail(1, error);
    } catch (const zen::DrawsExhausted& e) { return Fail(2, e.what()); } catch (const zen::DrawOutOfRange& e) {
        return Fail(2, e.what());
    }
    return 0;
}

}  // namespace zentrel

int main(int argc, char** argv) { return zentrel::RunDesktop(argc, argv); }
