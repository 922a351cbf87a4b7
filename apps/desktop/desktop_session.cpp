#include "desktop/desktop_session.h"

#include <chrono>
#include <cstdlib>
#include <iostream>

#include "board/board_dump.h"
#include "platform/common/image_codec.h"
#include "platform/session/platform_dump.h"

namespace zentrel {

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

zen::SessionSetup Setup(const DesktopOptions& o, const std::string& root, zen::ShareSheet& share, zen::LinkOpener& links) {
    zen::SessionSetup s;
    s.resourceRoot = root;
    s.cacheFolder = o.cache.empty() ? zen::DiskFileSystem::DefaultCacheFolder() : o.cache;
    s.share = &share;
    s.links = &links;
    s.logSink = [](const std::string& line) { std::cerr << line << '\n'; };
    return s;
}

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

DesktopSession::DesktopSession(const DesktopOptions& o, const std::string& root, zen::GlfwWindow& window, const zen::FontAtlas& font,
                               zen::PreferenceStore& prefs, zen::RandomSource& random)
    : window_(window),
      share_([&window](const std::string& text) { window.SetClipboard(text); }),
      links_([this](const std::string& line) { World().Log(line); }),
      reportFirstSwap_(FirstFrameReportAsked()),
      session_(*this, Setup(o, root, share_, links_), font, prefs, random, FramebufferWidth(window), FramebufferHeight(window)) {}

void DesktopSession::Frame(zen::FrameInput input, float dt, float pace) {
    pace_ = pace;
    session_.Frame(input, dt);
}

void DesktopSession::LiveFrame(float pace) {
    pace_ = pace;
    session_.LiveFrame(std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count());
}

void DesktopSession::PollEvents() {
    window_.PollEvents();
    if (window_.ShouldClose()) closed_ = true;
}

// Minimised: nothing to draw and no clock to run, so sleep on the window's events (a restore,
// a close) instead of drawing frames nobody sees.
void DesktopSession::WaitWhileUnplayable() {
    window_.WaitEvents(0.5);
    if (window_.ShouldClose()) closed_ = true;
    window_.DropPresses();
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
    if (session_.View().Drew()) {
        window_.Swap();  // an unchanged picture stays on screen as it is
        if (!swapped_ && reportFirstSwap_) ReportFirstSwap();
        swapped_ = true;
    }
    if (pace_ > 0) pacer_.Wait(pace_);
}

bool DesktopSession::Screenshot(const std::string& path, std::string& error) {
    session_.Redraw();
    zen::Picture shot = session_.View().ReadPixels();
    auto png = zen::EncodePng(shot);
    if (png.empty() || !session_.Files().WriteFile(path, png)) {
        error = "cannot write the screenshot " + path;
        return false;
    }
    return true;
}

std::string DesktopSession::Dump() {
    return session_.Dump([this](zen::JsonWriter& j) {
        j.Key("board");
        DumpBoard(World(), j);
    });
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
        // Where the window is on the screen, in screen coordinates (null while minimised).
        j.Key("window");
        if (auto p = window_.Placement()) j.BeginArray().Int(p->x).Int(p->y).Int(p->width).Int(p->height).EndArray();
        else j.Null();
    });
    zen::DumpDrawnTexts(out, session_.View().Drawer().Texts());
}

}  // namespace zentrel
