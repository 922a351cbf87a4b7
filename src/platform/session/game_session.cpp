#include "platform/session/game_session.h"

#include <filesystem>

#include "engine/dump.h"

namespace zen {

namespace fs = std::filesystem;

GameSession::GameSession(SessionBackend& backend, const SessionSetup& setup, const FontAtlas& font, PreferenceStore& prefs,
                         RandomSource& random, int width, int height)
    : backend_(backend),
      world_(prefs, random, width, height),
      resources_(setup.resourceRoot),
      loader_(setup.resources ? *setup.resources : resources_),
      prepareClip_(setup.prepareClip),
      files_(setup.cacheFolder),
      settings_((fs::path(setup.resourceRoot) / "settings.txt").string()),
      view_(loader_, font, [this](const std::string& line) { world_.Log(line); }) {
    world_.SetLogSink(setup.logSink);
    world_.SetDiagnosticSink(setup.logSink);  // the same console; only the journal keeps them apart
    world_.Platform() = {&loader_, &files_, setup.share, setup.links, &ads_, &settings_};
    if (!settings_.Problem().empty()) world_.Log(settings_.Problem());
    else if (!settings_.Loaded()) world_.Log("no settings file in " + setup.resourceRoot + ": every setting reads empty");
}

bool GameSession::Init(std::string& error) {
    if (!view_.Init(error)) return false;
    audio_ = std::make_unique<OpenAlAudio>((fs::path(resources_.ResourceRoot()) / "sounds").string(),
                                           [this](const std::string& line) { world_.Log(line); });
    if (prepareClip_) audio_->SetClipPreparer(prepareClip_);
    // The world's frame draws through this hook: the one place where a frame is drawn.
    world_.SetRenderHook(
        [this](World& w) { view_.Render(w, [this](DrawList& l, TextureNames& t, const FontAtlas& f) { Draw(l, t, f); }); });
    return true;
}

void GameSession::Draw(DrawList& list, TextureNames& textures, const FontAtlas& font) {
    backend_.DrawOverlays(list, textures, font);
    ads_.Draw(list, textures, font);  // the advert covers everything
}

// The outer frame, in order: events, the drawable's size, the platform's own screens and the
// input they take, the world's frame (which draws), sound, then the target shows the picture.
void GameSession::Frame(FrameInput input, float dt) {
    backend_.PollEvents();
    int w = 0, h = 0;
    if (backend_.DrawableSize(w, h) && (w != world_.ScreenWidth() || h != world_.ScreenHeight())) world_.SetScreen(w, h);

    ads_.BeginFrame(dt);
    backend_.BeginOverlays(dt);
    if (input.pointerDown && (ads_.PointerDown(input.x, input.y, world_.ScreenWidth(), world_.ScreenHeight()) ||
                              backend_.OverlayPointerDown(input.x, input.y, world_.ScreenWidth(), world_.ScreenHeight())))
        input.pointerDown = false;
    if (ads_.Showing()) input = {};  // the advert takes all input while it is up

    world_.RunFrame(dt, input);
    if (audio_) audio_->Update(world_);
    backend_.FinishFrame(world_);
}

void GameSession::LiveFrame(double clockSeconds) {
    const float dt = step_.Next(clockSeconds);
    FrameInput input;
    float x = 0, y = 0;
    if (backend_.TakePress(x, y)) {
        input = FrameInput::PointerDownAt(x, y);
    } else if (backend_.TakeRelease(x, y)) {
        input.pointerUp = true;
        input.x = x;
        input.y = y;
    }
    input.key = backend_.TakeKey();
    Frame(input, dt);
}

void GameSession::Shutdown() {
    world_.SetRenderHook({});
    audio_.reset();
}

void GameSession::Redraw() {
    view_.Redraw(world_, [this](DrawList& l, TextureNames& t, const FontAtlas& f) { Draw(l, t, f); });
}

std::string GameSession::Dump(const std::function<void(JsonWriter&)>& game) {
    return DumpWorld(world_, [&](JsonWriter& j) {
        if (game) game(j);
        backend_.DumpPlatform(j, ads_, world_.ScreenWidth(), world_.ScreenHeight());
    });
}

}  // namespace zen
