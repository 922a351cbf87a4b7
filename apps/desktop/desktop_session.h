#pragma once
// What the desktop adds to a game on a screen: the GLFW window, the share notice, links through
// xdg-open, swap and pacing.
#include <string>

#include "platform/desktop/frame_clock.h"
#include "platform/desktop/glfw_window.h"
#include "platform/desktop/share_notice.h"
#include "platform/desktop/xdg_link_opener.h"
#include "platform/session/screen_front_end.h"

namespace zentrel {

class DesktopSession : public zen::SessionBackend {
public:
    DesktopSession(zen::GlfwWindow& window, const zen::FontAtlas& font);

    // The app's front end; its Init takes the app's world.
    zen::ScreenFrontEnd& Screen() { return screen_; }
    // The shortest time a frame may take from now on (0: as fast as it can).
    void SetPace(float pace) { pace_ = pace; }
    bool Closed() const override { return closed_; }
    bool Screenshot(const std::string& path, zen::FileSystem& files, std::string& error);

    void PollEvents() override;
    bool DrawableSize(int& width, int& height) override;
    bool TakePress(float& x, float& y) override { return window_.TakePress(x, y); }
    bool Playable() override { return !window_.TakeMinimised(); }
    void WaitWhileUnplayable() override;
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
    bool swapped_ = false;  // the first frame has been shown
    bool reportFirstSwap_;  // $ZENTREL_REPORT_FIRST_FRAME: say when, for start-up measurements
    zen::ScreenFrontEnd screen_;
};

}  // namespace zentrel
