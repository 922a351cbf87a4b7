// Zentrel in a browser: the page loads the resources into the in-memory file system, then main
// sets the game up and hands the loop to the browser, one frame per animation frame.
#include <emscripten.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app.h"
#include "menus/texts.h"
#include "names/preference_keys.h"
#include "platform/common/script_runner.h"
#include "platform/render/font_atlas.h"
#include "platform/web/local_storage_prefs.h"
#include "platform/web/web_canvas.h"
#include "platform/web/web_page.h"
#include "web/web_session.h"

namespace zentrel {

namespace fs = std::filesystem;

namespace {

constexpr const char* kResources = "/resources";      // where the page's data package lands
constexpr const char* kCache = "/tmp/zentrel-cache";  // the shared picture is written here

struct WebApp {
    zen::FontAtlas font;
    std::unique_ptr<zen::FontBake> fontBake;  // the font's glyphs still being drawn
    std::unique_ptr<zen::WebCanvas> canvas;
    std::unique_ptr<WebSession> session;
    std::unique_ptr<zen::App> game;
    std::optional<Language> pageLanguage;  // what the page was last told
    bool assetsReady = false;              // every family but the share picture has been made
    bool allMade = false;                  // the share picture too
    long frames = 0;
    std::string scene, shown;        // the scene last loaded, the scene last drawn whole (for the marks)
    std::array<bool, 5> prepared{};  // by first use: every picture of that screen is ready for upload
    const char* heldFor = nullptr;   // why the game is held, since when (ms on the page's clock)
    double heldSince = 0;
    std::string output;  // the test hook's last answer
};

WebApp* app = nullptr;  // lives as long as the page: the browser owns the loop

// Marks on the page's timeline (web/bench/timeline.mjs shows them).
EM_JS(void, zentrel_mark, (const char* name), { performance.mark(UTF8ToString(name)); });

constexpr const char* kFilesLost = "Zentrel's files did not load. Reload the page to try again.";

// The font the page fetches after the program (index.html): its size once it is here, 0 while it
// is on its way, -1 when it did not come.
EM_JS(int, zentrel_font_size, (), {
    var font = Module.zentrelFont;
    if (!font || font.error) return -1;
    if (!font.bytes) return 0;
    return font.bytes.length > 0 ? font.bytes.length : -1;
});
EM_JS(void, zentrel_take_font, (unsigned char* to), {
    HEAPU8.set(Module.zentrelFont.bytes, to);
    Module.zentrelFont.bytes = null;
});
// How long the game was held (no frame of it ran) and why.
EM_JS(void, zentrel_measure_held, (const char* why, double since),
      { performance.measure("zentrel-held-for-" + UTF8ToString(why), {start : since, end : performance.now()}); });

uint64_t SeedFor(const std::string& query) {
    long seed = 0;
    if (!query.empty() && zen::ParseLong(query, seed) && seed >= 0) return static_cast<uint64_t>(seed);
    return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// How long a frame goes on making the art and sound not needed yet: the browser shows a frame
// only once Step returns, and this leaves most of a 60 Hz frame to the game and the browser.
constexpr double kMakingMsPerFrame = 6;
// How long a frame goes on uploading a new screen's pictures while the last screen stays up.
constexpr double kUploadMsPerFrame = 10;
// How long a frame goes on drawing the font's glyphs (a screen waiting for them: kUploadMsPerFrame).
constexpr double kFontMsPerFrame = 6;

// The page's lang and dir follow the language the game shows, also when the settings change it.
void FollowLanguage() {
    Language now = CurrentLanguage(app->game->GetWorld().Prefs());
    if (app->pageLanguage == now) return;
    app->pageLanguage = now;
    zen::web::SetPageLanguage(std::string(LanguageCode(now)).c_str());
}

// In frames with time to spare (a screen waiting for its art, the menus' idle frames and their
// one-second pauses) the pictures of that screen or the next are made ready for upload, so the
// screen comes up sooner.
constexpr double kAheadMsPerFrame = 6;
// Before the first frame the page shows its loading screen, and no frame of the game waits: the
// main menu's pictures that have come are placed and uploaded (up to its first text until the
// font is baked), so that the first frame has only the last of them to do, in turns of about a
// frame, so that the page still hands the art workers their next jobs without delay.
constexpr double kAheadMsBeforeFirstFrame = 16;

assets::FirstUse FirstUseOf(const std::string& scene) {
    if (scene == "MainMenu") return assets::FirstUse::MainMenu;
    if (scene == "ModeMenu") return assets::FirstUse::ModeMenu;
    return assets::FirstUse::Level;
}

// A scene's load and its first frame drawn whole, on the page's timeline.
void MarkScenes(zen::World& world) {
    const std::string& name = world.ActiveSceneName();
    if (app->scene != name) {
        app->scene = name;
        zentrel_mark(("zentrel-scene-" + name).c_str());
    }
    if (app->shown != name && !app->session->Screen().WaitingForPictures()) {
        app->shown = name;
        zentrel_mark(("zentrel-shown-" + name).c_str());
    }
}

// In a frame with time to spare, the pictures of screen `use` that have come from the workers are
// made ready for upload; true once all of them are.
bool PreparePictures(assets::FirstUse use) {
    bool& done = app->prepared[static_cast<size_t>(use)];
    if (done) return true;
    GeneratedResources& resources = app->session->Resources();
    const bool all = resources.ReadyFor(use);  // else what has come so far
    done = app->session->Screen().PreparePicturesAhead(resources.PicturePaths(use), kAheadMsPerFrame) && all;
    return done;
}

// The screen a player meets after a menu.
assets::FirstUse NextScreen(assets::FirstUse now) {
    return now == assets::FirstUse::MainMenu ? assets::FirstUse::ModeMenu : assets::FirstUse::Level;
}

int Fail(const std::string& message) {
    zen::web::ShowFatal(message);
    return 1;
}

enum class Font { Here, Coming, Lost };

Font FontLost(const std::string& error) {
    emscripten_cancel_main_loop();
    Fail(error);
    return Font::Lost;
}

// The font's glyphs drawn into its atlas for about `ms` (at least a few glyphs): Here once baked.
// A font the rasteriser refuses stops the game with the page's message.
Font BakeFont(double ms) {
    if (!app->fontBake) return app->font.Loaded() ? Font::Here : Font::Coming;
    const double end = emscripten_get_now() + ms;
    if (!app->fontBake->Step([end] { return emscripten_get_now() >= end; })) return Font::Coming;
    const std::string error = app->fontBake->Error();
    app->fontBake.reset();
    return error.empty() ? Font::Here : FontLost(error);
}

// The font, taken once the page has it, checked and laid out at once: Here from then on, while
// its glyphs are drawn a few a frame (no screen before the first with text needs them). One that
// did not come or does not read stops the game with the page's message.
Font TakeFont() {
    if (app->font.Loaded() || app->fontBake) return Font::Here;
    const int size = zentrel_font_size();
    if (size == 0) return Font::Coming;
    if (size < 0) return FontLost(kFilesLost);
    std::vector<unsigned char> ttf(static_cast<size_t>(size));
    zentrel_take_font(ttf.data());
    app->fontBake = std::make_unique<zen::FontBake>(app->font, std::move(ttf), "DejaVuSans-Bold.ttf");
    return BakeFont(0) == Font::Lost ? Font::Lost : Font::Here;
}

void Hold(const char* why) {
    if (app->heldFor == why) return;
    if (app->heldFor) zentrel_measure_held(app->heldFor, app->heldSince);
    app->heldFor = why;
    app->heldSince = emscripten_get_now();
}

void Step() {
    GeneratedResources& resources = app->session->Resources();
    if (app->frames == 0) {
        // The sound device opens before the first frame, while the page shows its loading screen
        // anyway: on a slow phone that takes a long frame of its own.
        app->session->Screen().OpenAudio();
        // The loading screen stays until the page's art workers have the main menu's pictures
        // and the font is here (its glyphs are drawn after, a few a frame): the first frame then
        // shows them without making them on this thread.
        const Font font = TakeFont();
        if (font == Font::Lost) return;
        if (font == Font::Coming || !resources.ReadyFor(assets::FirstUse::MainMenu)) {
            app->session->Screen().PlacePicturesAhead(resources.PicturePaths(assets::FirstUse::MainMenu), kAheadMsBeforeFirstFrame);
            return Hold(font == Font::Coming ? "font" : "art");
        }
    }
    // The font's glyphs a few a frame; a screen with text waits on its last frame for them.
    if (app->fontBake) {
        const bool waiting = app->session->Screen().TextWaitsForTheFont();
        const Font font = BakeFont(waiting ? kUploadMsPerFrame : kFontMsPerFrame);
        if (font == Font::Lost) return;
        if (font == Font::Coming && waiting) return Hold("font");
    }
    // Likewise a screen that has just loaded shows its last frame a little longer until the
    // workers have its art, instead of this thread making it in one long frame.
    zen::World& world = app->game->GetWorld();
    if (!resources.ReadyFor(FirstUseOf(world.ActiveSceneName()))) {
        PreparePictures(FirstUseOf(world.ActiveSceneName()));
        return Hold("art");
    }
    // A frame that showed pictures not uploaded yet (a new screen's, above all) was not drawn:
    // the game waits while they go up a few a frame, so no frame uploads a whole screen's art.
    if (app->session->Screen().WaitingForPictures() && !app->session->Screen().UploadWaitingPictures()) return Hold("uploads");
    Hold(nullptr);
    app->game->LiveFrame(emscripten_get_now() / 1000.0);
    MarkScenes(world);
    FollowLanguage();
    if (++app->frames == 1) {
        zen::web::SignalReady();
        app->session->Screen().SpreadWork(kUploadMsPerFrame);  // the first frame shows the menu whole
    }
    if (app->frames <= 1) return;  // the first frame goes on screen first
    if (const assets::FirstUse now = FirstUseOf(world.ActiveSceneName()); now != assets::FirstUse::Level) PreparePictures(NextScreen(now));
    if (app->allMade) return;
    app->allMade = !resources.MakeFor(kMakingMsPerFrame);
    if (app->allMade) zentrel_mark("zentrel-all-made");  // the share picture too
    if (!app->assetsReady && resources.Settled()) {
        app->assetsReady = true;
        zentrel_mark("zentrel-assets-ready");
    }
}

}  // namespace

int RunWeb() {
    zentrel_mark("zentrel-main");
    app = new WebApp;
    std::error_code ec;
    if (!fs::is_regular_file(fs::path(kResources) / "settings.txt", ec)) return Fail(kFilesLost);
    std::string error;
    fs::create_directories(kCache, ec);

    int w = 0, h = 0;
    zen::web::FitCanvas(w, h);
    app->canvas = zen::WebCanvas::Open(w, h, error);
    if (!app->canvas) return Fail(error);
    zen::web::FitCanvas(w, h);  // making the context may have sized the canvas its own way
    zen::web::InstallPointerInput();

    app->session = std::make_unique<WebSession>(kResources, app->font);  // the font is read before the first frame
    zen::AppOptions options;
    options.width = w;
    options.height = h;
    options.resourceRoot = kResources;
    options.cacheFolder = kCache;
    options.defaultSeed = SeedFor(zen::web::QueryValue("seed"));
    options.makePrefs = [](zen::MemoryPreferenceStore::Logger log) { return std::make_unique<zen::LocalStoragePreferenceStore>(log); };
    options.resources = &app->session->Resources();
    // stdio, not a stream: the page links no iostreams. Each line reaches the console whole.
    options.logSink = [](const std::string& line) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    };
    options.sayMissingSettings = true;
    // ?hints=0 switches the dead-end sign and the hint button off, ?hints=1 on again (stored).
    if (auto hints = zen::web::QueryValue("hints"); hints == "0" || hints == "1")
        options.prefs.push_back({prefs::kHintsOff, hints == "0" ? 1 : 0});
    // ?lang=fa or ?lang=en chooses the language (stored, as the settings panel does).
    if (Language lang; ParseLanguageCode(zen::web::QueryValue("lang"), lang)) options.language = std::string(LanguageCode(lang));
    // ?mode=M&dif=C&deal=CODE (a shared win) opens that deal's level; a damaged one the main menu.
    options.link = zen::web::Address();
    app->game = std::make_unique<zen::App>(std::move(options), app->session->Screen());
    FollowLanguage();  // whatever the page guessed, it now has the stored language
    bool started = app->session->Screen().Init(app->game->GetWorld(), error);
    if (!started) error = "This browser's WebGL cannot draw Zentrel: " + error;
    else started = app->game->Start(error);
    if (!started) {
        app->game.reset();  // the test hook then answers that the game is not running
        return Fail(error);
    }

    emscripten_set_main_loop(Step, 0, 0);  // signals the page once the first frame is drawn
    zentrel_mark("zentrel-main-done");
    return 0;
}

}  // namespace zentrel

// The test hook (Module.zentrelCommand): runs one driver command between two animation frames.
// 1 when it ran, 0 when the line was refused; either way the answer is in zentrel_command_output.
extern "C" EMSCRIPTEN_KEEPALIVE int zentrel_command(const char* line) {
    using zentrel::app;
    if (!app || !app->game) {
        if (app) app->output = "the game is not running";
        return 0;
    }
    std::string out, error;
    bool ok = app->game->Execute(line ? line : "", out, error);
    app->output = ok ? std::move(out) : error;
    while (ok && !app->output.empty() && app->output.back() == '\n') app->output.pop_back();
    return ok ? 1 : 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* zentrel_command_output() {
    return zentrel::app ? zentrel::app->output.c_str() : "the game is not running";
}

// The test hook that checks the page's art against the build's files: an FNV-1a digest (32 bits,
// hex) of what the page made for `relative`: the 8-bit straight RGBA pixels of a picture
// ("sprites/x.png"), the bytes of any other file ("sounds/x.wav").
extern "C" EMSCRIPTEN_KEEPALIVE const char* zentrel_asset_digest(const char* relative) {
    using zentrel::app;
    if (!app || !app->session || !relative) return "";
    std::string name = relative;
    auto& resources = app->session->Resources();
    std::vector<uint8_t> bytes;
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) {
        bytes = resources.LoadPicture(name.substr(0, name.size() - 4)).rgba;
    } else {
        bytes = resources.FileBytes(name);
    }
    uint32_t h = 2166136261u;
    for (uint8_t b : bytes) h = (h ^ b) * 16777619u;
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", h);
    app->output = bytes.empty() ? "" : hex;
    return app->output.c_str();
}

int main() { return zentrel::RunWeb(); }
