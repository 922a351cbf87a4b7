#include "desktop/desktop_session.h"

#include <filesystem>
#include <iostream>

#include "board/board_dump.h"
#include "engine/dump.h"
#include "platform/common/image_codec.h"
#include "platform/desktop/desktop_dump.h"

namespace zentrel {

namespace fs = std::filesystem;

namespace {

int FramebufferWidth(zen::GlfwWindow& w) {
    int fw = 0, fh = 0;
    w.FramebufferSize(fw, fh);
    return fw;
}
int FramebufferHeight(zen::GlfwWindow& w) {
    int fw = 0, fh = 0;
    w.FramebufferSize(fw, fh);
    return fh;
}

}  // namespace

DesktopSession::DesktopSession(const DesktopOptions& o, const std::string& root, zen::GlfwWindow& window, const zen::FontAtlas& font,
                               zen::PreferenceStore& prefs, zen::RandomSource& random)
    : window_(window),
      world_(prefs, random, FramebufferWidth(window), FramebufferHeight(window)),
      resources_(root),
      files_(o.cache.empty() ? zen::DiskFileSystem::DefaultCacheFolder() : o.cache),
      settings_((fs::path(root) / "settings.txt").string()),
      share_([&window](const std::string& text) { window.SetClipboard(text); }),
      links_([this](const std::string& line) { world_.Log(line); }),
      view_(resources_, font, [this](const std::string& line) { world_.Log(line); }) {
    world_.SetLogSink([](const std::string& line) { std::cerr << line << '\n'; });
    world_.Platform() = {&resources_, &files_, &share_, &links_, &ads_, &settings_};
    if (!settings_.Loaded()) world_.Log("no settings file in " + root + ": every setting reads empty");
}

bool DesktopSession::Init(std::string& error) {
    if (!view_.Init(error)) return false;
    audio_ = std::make_unique<zen::OpenAlAudio>((fs::path(resources_.ResourceRoot()) / "sounds").string(),
                                                [this](const std::string& line) { world_.Log(line); });
    world_.SetRenderHook([this](zen::World& w) {
        view_.Render(w, [this](zen::DrawList& l, zen::TextureNames& t, const zen::FontAtlas& f) { DrawOverlays(l, t, f); });
    });
    return true;
}

void DesktopSession::DrawOverlays(zen::DrawList& list, zen::TextureNames& textures, const zen::FontAtlas& font) {
    share_.Draw(list, textures, font);
    ads_.Draw(list, textures, font);  // the advert covers everything
}

void DesktopSession::Frame(zen::FrameInput input, float dt, float pace) {
    window_.PollEvents();
    if (window_.ShouldClose()) closed_ = true;
    int fw = 0, fh = 0;
    window_.FramebufferSize(fw, fh);
    if (fw > 0 && fh > 0 && (fw != world_.ScreenWidth() || fh != world_.ScreenHeight())) world_.SetScreen(fw, fh);

    ads_.BeginFrame(dt);
    share_.BeginFrame(dt);
    links_.Reap();
    if (input.pointerDown && (ads_.PointerDown(input.x, input.y, world_.ScreenWidth(), world_.ScreenHeight()) ||
                              share_.PointerDown(input.x, input.y, world_.ScreenWidth(), world_.ScreenHeight())))
        input.pointerDown = false;
    if (ads_.Showing()) input = {};  // the advert takes all input while it is up

    world_.RunFrame(dt, input);
    if (audio_) audio_->Update(world_);
    if (closed_) return;
    if (view_.Drew()) window_.Swap();  // an unchanged picture stays on screen as it is
    if (pace > 0) pacer_.Wait(pace);
}

bool DesktopSession::Screenshot(const std::string& path, std::string& error) {
    view_.Redraw(world_, [this](zen::DrawList& l, zen::TextureNames& t, const zen::FontAtlas& f) { DrawOverlays(l, t, f); });
    zen::Picture shot = view_.ReadPixels();
    auto png = zen::EncodePng(shot);
    if (png.empty() || !files_.WriteFile(path, png)) {
        error = "cannot write the screenshot " + path;
        return false;
    }
    return true;
}

std::string DesktopSession::Dump() {
    return zen::DumpWorld(world_, [this](zen::JsonWriter& j) {
        j.Key("board");
        DumpBoard(world_, j);
        zen::DumpDesktopPlatform(j, share_, links_, ads_, world_.ScreenWidth(), world_.ScreenHeight());
        zen::DumpDrawnTexts(j, view_.Drawer().Texts());
    });
}

bool DesktopSession::AdvertEvent(const std::string& event, std::string& error) { return ads_.ScriptEvent(event, error); }

}  // namespace zentrel
