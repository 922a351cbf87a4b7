#pragma once
// What the web adds to a game on a screen: the canvas, the art made in the page, the page's
// share sheet and links, the page's log; one frame per animation frame, never blocking.
#include <string>

#include "platform/session/screen_front_end.h"
#include "platform/web/web_haptics.h"
#include "platform/web/web_link_opener.h"
#include "platform/web/web_page.h"
#include "platform/web/web_share_sheet.h"
#include "web/generated_resources.h"

namespace zentrel {

class WebSession : public zen::SessionBackend {
public:
    // `resourceRoot` is a folder of the in-memory file system.
    WebSession(const std::string& resourceRoot, const zen::FontAtlas& font);

    // The app's front end; its Init takes the app's world.
    zen::ScreenFrontEnd& Screen() { return screen_; }
    GeneratedResources& Resources() { return resources_; }

    bool DrawableSize(int& width, int& height) override;
    bool TakePress(float& x, float& y) override;
    bool Playable() override;
    bool TakeRelease(float& x, float& y) override { return zen::web::TakeRelease(x, y); }
    zen::KeyPress TakeKey() override { return zen::web::TakeKey(); }
    zen::Haptics* Vibration() override { return &haptics_; }
    void FinishFrame(zen::World& world) override;
    void DumpPlatform(zen::JsonWriter& out, const zen::LocalAdService& ads, int screenW, int screenH) override;

private:
    GeneratedResources resources_;
    int framesDone_ = 0;
    zen::WebShareSheet share_;
    zen::WebLinkOpener links_;
    zen::WebHaptics haptics_;
    zen::ScreenFrontEnd screen_;
};

}  // namespace zentrel
