#pragma once
// One run of the game on a screen, the same for every target: the world with the platform's
// services, the renderer, the audio, the local advert screen, and the outer frame around
// `World::RunFrame`. A target (desktop window, browser canvas) supplies only what differs through
// a `SessionBackend`.
#include <functional>
#include <memory>
#include <string>

#include "engine/world.h"
#include "platform/audio/openal_audio.h"
#include "platform/common/disk_files.h"
#include "platform/common/settings_file.h"
#include "platform/render/font_atlas.h"
#include "platform/render/gl_scene_view.h"
#include "platform/session/frame_step.h"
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
    // The target's own screens, drawn under the advert screen: their frame, a press they take.
    virtual void BeginOverlays(float /*dt*/) {}
    virtual bool OverlayPointerDown(float /*x*/, float /*y*/, int /*screenW*/, int /*screenH*/) { return false; }
    virtual void DrawOverlays(DrawList& /*list*/, TextureNames& /*textures*/, const FontAtlas& /*font*/) {}
    // After the world's frame and its sound: show the picture, pace, pass on what the target reported.
    virtual void FinishFrame(World& world) = 0;
    virtual bool Closed() const { return false; }
    // The target's part of the dump, after the board.
    virtual void DumpPlatform(JsonWriter& out, const LocalAdService& ads, int screenW, int screenH) = 0;
};

struct SessionSetup {
    std::string resourceRoot;
    std::string cacheFolder;
    ShareSheet* share = nullptr;
    LinkOpener* links = nullptr;
    std::function<void(const std::string&)> logSink;
    // Where pictures come from instead of files under resourceRoot (the web page makes its own).
    ResourceLoader* resources = nullptr;
    // Asked before a sound's file is first read (see OpenAlAudio::SetClipPreparer).
    OpenAlAudio::ClipPreparer prepareClip;
};

class GameSession {
public:
    GameSession(SessionBackend& backend, const SessionSetup& setup, const FontAtlas& font, PreferenceStore& prefs, RandomSource& random,
                int width, int height);
    ~GameSession() { Shutdown(); }

    // The GL half of the renderer and the audio; false with `error` when the context cannot draw.
    bool Init(std::string& error);
    // One frame of exactly `dt` with `input` (a script's frame).
    void Frame(FrameInput input, float dt);
    // One frame as the player sees it: the press since the last frame, the time since the last
    // frame from `clockSeconds` (capped).
    void LiveFrame(double clockSeconds);
    // A script's advert event, answered by the local advert screen.
    bool Event(const std::string& advertEvent, std::string& error) { return ads_.ScriptEvent(advertEvent, error); }
    // Stops drawing and sound; the world stays readable.
    void Shutdown();

    // The world's dump with `game` (the board) and the target's part.
    std::string Dump(const std::function<void(JsonWriter&)>& game);
    // Draws the current frame again, for a screenshot.
    void Redraw();
    GlSceneView& View() { return view_; }
    DiskFileSystem& Files() { return files_; }
    World& GetWorld() { return world_; }

private:
    void Draw(DrawList& list, TextureNames& textures, const FontAtlas& font);

    SessionBackend& backend_;
    World world_;
    DiskResources resources_;
    ResourceLoader& loader_;  // resources_, or the setup's own
    OpenAlAudio::ClipPreparer prepareClip_;
    DiskFileSystem files_;
    SettingsFile settings_;
    LocalAdService ads_;
    GlSceneView view_;
    std::unique_ptr<OpenAlAudio> audio_;
    FrameStep step_;
};

}  // namespace zen
