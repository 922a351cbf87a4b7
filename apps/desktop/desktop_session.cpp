/*
 * Connects the GLFW window to the shared front end: input and size come from the window, the share
 * notice is drawn over the game, and a finished frame is swapped and paced here. The front end
 * calls back through the SessionBackend methods. Screenshots and platform dumps read what the
 * front end last drew.
 */
#include "desktop/desktop_session.h"

#include <chrono>
#include <cstdlib>
#include <iostream>

#include "platform/common/image_codec.h"
#include "platform/session/platform_dump.h"

namespace zentrel {

namespace {

// Start-up measurements (scripts/measure-desktop-start.sh) need the moment the first frame is
// handed to the display, apart from the screenshot and the exit that follow it: as wall-clock
// nanoseconds, so the caller can count from before the process was started.
bool FirstFrameReportAsked() {
    const char* v = std::getenv("ZENTREL_REPORT_FIRST_FRAME");
    return v && *v && std::string(v) != "0";
}

void ReportFirstSwap() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    std::cerr << "zentrel: first frame swapped at " << std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()
              << " ns (unix time)" << std::endl;
}

}  // namespace

// screen_ is the last member, so the share sheet and link opener passed to it are already built.
// The link logger looks up screen_ only when a line is logged, so links_ must not log before the
// constructor is done.
DesktopSession::DesktopSession(zen::GlfwWindow& window, const zen::FontAtlas& font)
    : window_(window),
      share_([&window](const std::string& text) { window.SetClipboard(text); }),
      links_([this](const std::string& line) { screen_.GetWorld().Log(line); }),
      reportFirstSwap_(FirstFrameReportAsked()),
      screen_(*this, share_, links_, font) {}

void DesktopSession::PollEvents() {
    window_.PollEvents();
    // Nothing here sets closed_ back to false, so a close request holds for the rest of the
    // session.
    if (window_.ShouldClose()) closed_ = true;
}

bool DesktopSession::DrawableSize(int& width, int& height) {
    window_.FramebufferSize(width, height);
    return width > 0 && height > 0;
}

void DesktopSession::BeginOverlays(float dt) {
    share_.BeginFrame(dt);
    links_.Reap();
}

void DesktopSession::DrawOverlays(zen::DrawList& list, zen::TextureNames& textures, const zen::FontAtlas& font) {
    share_.Draw(list, textures, font);
}

void DesktopSession::FinishFrame(zen::World&) {
    if (closed_) return;
    if (screen_.View().Drew()) {
        window_.Swap();  // an unchanged picture stays on screen as it is
        if (!swapped_ && reportFirstSwap_) ReportFirstSwap();
        swapped_ = true;
    }
    // Waits even when nothing was drawn: that case skips the swap, and with it vsync, so without
    // the wait the frame loop would spin.
    if (pace_ > 0) pacer_.Wait(pace_);
}

bool DesktopSession::Screenshot(const std::string& path, zen::FileSystem& files, std::string& error) {
    // Draws again before reading, because the back buffer's contents are not defined after a swap.
    screen_.Redraw();
    zen::Picture shot = screen_.View().ReadPixels();
    auto png = zen::EncodePng(shot);
    // An empty encoding counts as a failure too, so no empty file is written.
    if (png.empty() || !files.WriteFile(path, png)) {
        error = "cannot write the screenshot " + path;
        return false;
    }
    return true;
}

void DesktopSession::DumpPlatform(zen::JsonWriter& out, const zen::LocalAdService& ads, int screenW, int screenH) {
    zen::DumpPlatformRecords(out, share_.Requests(), links_.Opened(), ads, screenW, screenH, [this](zen::JsonWriter& j) {
        j.Key("notice");
        if (share_.Showing()) {
            j.BeginArray();
            for (auto& l : share_.Lines()) j.String(l);
            j.EndArray();
        } else {
            j.Null();
        }
    });
    zen::DumpDrawnTexts(out, screen_.View().Drawer().Texts());
}

}  // namespace zentrel
