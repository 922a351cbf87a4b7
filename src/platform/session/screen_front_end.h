#pragma once
// The front end of a game on a screen, the same for every target: the local advert screen, the
// renderer and the audio around the app's frame. A target (desktop window, browser canvas)
// supplies only what differs through a `SessionBackend`.
#include <memory>
#include <string>

#include "engine/world.h"
#include "platform/audio/openal_audio.h"
#include "platform/common/front_end.h"
#include "platform/render/font_atlas.h"
#include "platform/render/gl_scene_view.h"
#include "platform/session/local_ad_service.h"

namespace zen {

// What a target supplies around the frame.
class SessionBackend {
public:
    virtual ~SessionBackend() = default;
    virtual void PollEvents() {}
    // The size to draw at now; false when there is none to go by (a minimised window).
    virtual bool DrawableSize(int& width, int& height) = 0;
    // The press since the last live frame, if any.
    virtual bool TakePress(float& x, float& y) = 0;
    // The release since the last live frame, once the press before it was taken; the key.
    virtual bool TakeRelease(float& /*x*/, float& /*y*/) { return false; }
    virtual KeyPress TakeKey() { return {}; }
    // The device's vibration, if it has one.
    virtual Haptics* Vibration() { return nullptr; }
    // The target's own screens, drawn under the advert screen: their frame, a press they take.
    virtual void BeginOverlays(float /*dt*/) {}
    virtual bool OverlayPointerDown(float /*x*/, float /*y*/, int /*screenW*/, int /*screenH*/) { return false; }
    virtual void DrawOverlays(DrawList& /*list*/, TextureNames& /*textures*/, const FontAtlas& /*font*/) {}
    // After the world's frame and its sound: show the picture, pace, pass on what the target reported.
    virtual void FinishFrame(World& world) = 0;
    virtual bool Closed() const { return false; }
    // See FrontEnd::Playable and FrontEnd::WaitWhileUnplayable.
    virtual bool Playable() { return true; }
    virtual void WaitWhileUnplayable() {}
    // The target's part of the dump, after the board.
    virtual void DumpPlatform(JsonWriter& out, const LocalAdService& ads, int screenW, int screenH) = 0;
};

class ScreenFrontEnd : public FrontEnd {
public:
    ScreenFrontEnd(SessionBackend& backend, ShareSheet& share, LinkOpener& links, const FontAtlas& font)
        : backend_(backend),
          share_(share),
          links_(links),
          font_(font) {}
    // The app (and its world) is made on this front end and ends before it: nothing here is
    // handed back to the world at the end.
    ~ScreenFrontEnd() override = default;

    // The GL half of the renderer and the audio for the app's `world`, its pictures and sounds
    // from the world's resource loader; false with `error` when the context cannot draw.
    bool Init(World& world, std::string& error);
    // Draws the current frame again, for a screenshot.
    void Redraw();
    GlSceneView& View() { return *view_; }
    // A slow device's frames stay short: a new screen's pictures and a long clip go up over
    // several frames (GlSceneView::SpreadUploads, OpenAlAudio::SpreadLoads).
    void SpreadWork(double uploadMsPerFrame);
    // Opens the sound device now instead of in the frame after the first (a page that waits
    // before its first frame anyway).
    void OpenAudio() {
        if (audio_) audio_->HasDevice();
    }
    // See GlSceneView::Waiting and UploadWaiting.
    bool WaitingForPictures() const { return view_ && view_->Waiting(); }
    bool UploadWaitingPictures() { return !view_ || view_->UploadWaiting(); }
    // See GlSceneView::PrepareAhead.
    bool PreparePicturesAhead(const std::vector<std::string>& paths, double ms, bool otherKindToo = true) {
        return !view_ || view_->PrepareAhead(paths, ms, *world_, otherKindToo);
    }
    // See GlSceneView::PlaceAhead.
    bool PlacePicturesAhead(const std::vector<std::string>& paths, double ms) { return !view_ || view_->PlaceAhead(paths, ms, *world_); }
    // See GlSceneView::TextWaitsForTheFont.
    bool TextWaitsForTheFont() { return view_ && view_->TextWaitsForTheFont(*world_); }
    World& GetWorld() { return *world_; }

    ShareSheet& Share() override { return share_; }
    LinkOpener& Links() override { return links_; }
    AdService& Ads() override { return ads_; }
    Haptics* Vibration() override { return backend_.Vibration(); }
    void PollEvents() override { backend_.PollEvents(); }
    bool DrawableSize(int& width, int& height) override { return backend_.DrawableSize(width, height); }
    bool TakePress(float& x, float& y) override { return backend_.TakePress(x, y); }
    bool TakeRelease(float& x, float& y) override { return backend_.TakeRelease(x, y); }
    KeyPress TakeKey() override { return backend_.TakeKey(); }
    void BeginOverlays(float dt) override;
    bool OverlayPointerDown(float x, float y, int screenW, int screenH) override;
    bool HoldsInput() const override { return ads_.Showing(); }
    void EndFrame(World& world) override;
    bool Closed() const override { return backend_.Closed(); }
    bool Playable() override { return backend_.Playable(); }
    void WaitWhileUnplayable() override { backend_.WaitWhileUnplayable(); }
    // A script's advert event, answered by the local advert screen.
    bool AdvertEvent(const std::string& event, const std::string&, std::string& error) override { return ads_.ScriptEvent(event, error); }
    void DumpPlatform(JsonWriter& out, int screenW, int screenH) override { backend_.DumpPlatform(out, ads_, screenW, screenH); }

private:
    void Draw(DrawList& list, TextureNames& textures, const FontAtlas& font);

    SessionBackend& backend_;
    ShareSheet& share_;
    LinkOpener& links_;
    const FontAtlas& font_;
    LocalAdService ads_;
    World* world_ = nullptr;
    std::unique_ptr<GlSceneView> view_;
    std::unique_ptr<OpenAlAudio> audio_;
};

}  // namespace zen
