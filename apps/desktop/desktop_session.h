#pragma once
// One run of the game in a window: the shared session with what the desktop adds to it (the
// GLFW window, the share notice, links through xdg-open, swap and pacing).
#include <string>

#include "desktop/desktop_options.h"
#include "platform/desktop/frame_clock.h"
#include "platform/desktop/glfw_window.h"
#include "platform/desktop/share_notice.h"
#include "platform/desktop/xdg_link_opener.h"
#include "platform/session/game_session.h"

namespace zentrel {

class DesktopSession : public zen::SessionBackend {
public:
    DesktopSession(const DesktopOptions& options, const std::string& resourceRoot, zen::GlfwWindow& window, const zen::FontAtlas& font,
                   zen::PreferenceStore& prefs, zen::RandomSource& random);
    bool Init(std::string& error) { return session_.Init(error); }

    // One frame of `dt`; `pace` is the shortest time the frame may take (0: as fast as it can).
    void Frame(zen::FrameInput input, float dt, float pace);
    // One frame in real time: the window's press and the clock's step.
    void LiveFrame(float pace);
    bool Closed() const override { return closed_; }
    bool Screenshot(const std::string& path, std::string& error);
    std::string Dump();
    zen::World& World() { return session_.GetWorld(); }
    bool AdvertEvent(const std::string& event, std::string& error) { return session_.Event(event, error); }

    void PollEvents() override;
    bool DrawableSize(int& width, int& height) override;
    bool TakePress(float& x, float& y) override { return window_.TakePress(x, y); }
    bool TakeRelease(float& x, float& y) override { return window_.TakeRelease(x, y); }
    zen::KeyPress TakeKey() override { return window_.TakeKey(); }
    void BeginOverlays(float dt) override;
    bool OverlayPointerDown(float x, float y, int screenW, int screenH) override { return share_.PointerDown(x, y, screenW, screenH); }
    void DrawOverlays(zen::DrawList& list, zen::TextureNames& textures, const zen::FontAtlas& font) override;
    void FinishFrame(zen::World& world) override;
    void DumpPlatform(zen::JsonWriter& out, const zen::LocalAdService& ads, int screenW, int screenH) override;

private:
    zen::GlfwWindow& window_;
    zen::DesktopShareSheet share_;
    zen::XdgLinkOpener links_;
    zen::FramePacer pacer_;
    float pace_ = 0;
    bool closed_ = false;
    bool swapped_ = false;      // the first frame has been shown
    bool reportFirstSwap_;      // $ZENTREL_REPORT_FIRST_FRAME: say when, for start-up measurements
    zen::GameSession session_;  // last: it runs on the members above
};

}  // namespace zentrel
