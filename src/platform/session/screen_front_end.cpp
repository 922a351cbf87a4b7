/*
 * Init builds the renderer and audio and hooks drawing into the world's frame; the overlay calls,
 * EndFrame and Redraw then work around that frame, with the advert over the backend's own screens.
 */
#include "platform/session/screen_front_end.h"

#include <filesystem>

namespace zen {

namespace fs = std::filesystem;

// The world's platform resources must be set already, and the world is kept by pointer. On failure
// neither audio nor render hook exists.
bool ScreenFrontEnd::Init(World& world, std::string& error) {
    world_ = &world;
    ResourceLoader& loader = *world.Platform().resources;
    view_ = std::make_unique<GlSceneView>(loader, font_, [this](const std::string& line) { world_->Log(line); });
    if (!view_->Init(error)) return false;
    audio_ = std::make_unique<OpenAlAudio>(loader, [this](const std::string& line) { world_->Log(line); });
    // The world's frame draws through this hook: the one place where a frame is drawn.
    world.SetRenderHook(
        [this](World& w) { view_->Render(w, [this](DrawList& l, TextureNames& t, const FontAtlas& f) { Draw(l, t, f); }); });
    return true;
}

void ScreenFrontEnd::Draw(DrawList& list, TextureNames& textures, const FontAtlas& font) {
    backend_.DrawOverlays(list, textures, font);
    ads_.Draw(list, textures, font);  // the advert covers everything
}

void ScreenFrontEnd::BeginOverlays(float dt) {
    ads_.BeginFrame(dt);
    backend_.BeginOverlays(dt);
}

// The advert is asked first; a press it takes never reaches the backend's overlays.
bool ScreenFrontEnd::OverlayPointerDown(float x, float y, int screenW, int screenH) {
    return ads_.PointerDown(x, y, screenW, screenH) || backend_.OverlayPointerDown(x, y, screenW, screenH);
}

void ScreenFrontEnd::EndFrame(World& world) {
    if (audio_) audio_->Update(world);
    backend_.FinishFrame(world);
}

// Before Init this does nothing and the setting is not remembered, so call it afterwards.
void ScreenFrontEnd::SpreadWork(double uploadMsPerFrame) {
    if (view_) view_->SpreadUploads(uploadMsPerFrame);
    if (audio_) audio_->SpreadLoads();
}

void ScreenFrontEnd::Redraw() {
    if (view_) view_->Redraw(*world_, [this](DrawList& l, TextureNames& t, const FontAtlas& f) { Draw(l, t, f); });
}

}  // namespace zen
