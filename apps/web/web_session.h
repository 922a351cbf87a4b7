#pragma once
// One run of the game in a browser tab: the shared session with what the web adds to it (the
// canvas, the page's share sheet and links, the page's log), one frame per animation frame,
// never blocking.
#include <string>

#include "platform/session/game_session.h"
#include "platform/web/web_link_opener.h"
#include "platform/web/web_page.h"
#include "platform/web/web_share_sheet.h"
#include "web/generated_resources.h"

namespace zentrel {

class WebSession : public zen::SessionBackend {
public:
    // `resourceRoot` and `cacheFolder` are folders of the in-memory file system.
    WebSession(const std::string& resourceRoot, const std::string& cacheFolder, const zen::FontAtlas& font, zen::PreferenceStore& prefs,
               zen::RandomSource& random, int width, int height);
    bool Init(std::string& error) { return session_.Init(error); }

    // One frame of `dt` (a script's frame).
    void Frame(zen::FrameInput input, float dt) { session_.Frame(input, dt); }
    // One animation frame: the page's press and the clock's step.
    void LiveFrame(double clockSeconds) { session_.LiveFrame(clockSeconds); }
    std::string Dump();
    bool AdvertEvent(const std::string& event, std::string& error) { return session_.Event(event, error); }
    zen::World& World() { return session_.GetWorld(); }
    GeneratedResources& Resources() { return resources_; }

    bool DrawableSize(int& width, int& height) override;
    bool TakePress(float& x, float& y) override;
    bool TakeRelease(float& x, float& y) override { return zen::web::TakeRelease(x, y); }
    zen::KeyPress TakeKey() override { return zen::web::TakeKey(); }
    void FinishFrame(zen::World& world) override;
    void DumpPlatform(zen::JsonWriter& out, const zen::LocalAdService& ads, int screenW, int screenH) override;

private:
    // A sound is made on its first play, but never inside the first frame (that frame goes on
    // screen first), and music that is made in steps plays once its last step is done.
    bool PrepareClip(const std::string& clip);

    GeneratedResources resources_;
    int framesDone_ = 0;
    zen::WebShareSheet share_;
    zen::WebLinkOpener links_;
    zen::GameSession session_;  // last: it runs on the members above
};

}  // namespace zentrel
