#pragma once
// The world drawn on a GL surface: particles advanced, the draw list built, platform overlays
// (share notice, advert screen) added on top, and the list submitted. Shared by every backend
// with a GL context.
#include <functional>
#include <string>
#include <vector>

#include "engine/services.h"
#include "platform/render/draw_list.h"
#include "platform/render/font_atlas.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/particles.h"
#include "platform/render/scene_drawer.h"

namespace zen {

class World;

class GlSceneView {
public:
    using Logger = std::function<void(const std::string&)>;
    // Adds the platform's own screens to a frame's list.
    using Overlay = std::function<void(DrawList&, TextureNames&, const FontAtlas&)>;

    GlSceneView(ResourceLoader& resources, const FontAtlas& font, Logger log);
    // The GL half; false with `error` when the context cannot run it.
    bool Init(std::string& error) { return gl_.Init(error); }
    // One frame's picture; `overlay` may be empty. A picture the same as the last one drawn is
    // not drawn again (the surface still shows it), except once a second in case the system
    // dropped it; Drew() tells the session whether there is a new picture to present.
    void Render(World& world, const Overlay& overlay);
    bool Drew() const { return drew_; }
    // From now on a frame with a picture not uploaded yet draws nothing, so the surface keeps
    // the last whole picture, and UploadWaiting uploads that frame's new pictures, about `ms`
    // milliseconds of work a call (at least a band of one picture): a new screen's art is spread
    // over frames instead of one long one. 0, the default, uploads everything a frame needs in
    // that frame.
    void SpreadUploads(double ms) { spreadMs_ = ms; }
    // A frame was not drawn for pictures still to come (a page then holds the game until they
    // are up).
    bool Waiting() const { return waiting_; }
    // Goes on uploading them; true once they are all up (or none was waited for).
    bool UploadWaiting();
    // In a frame with time to spare, about `ms` milliseconds of preparing the pictures at `paths`
    // (resource paths) for a screen still to come (SpriteAtlas::PrepareAhead): a picture the
    // world's scene draws in the kind its frame will want, the others mipmapped first if art drawn
    // at its design size on this screen is under half its size (with `otherKindToo` false, that
    // kind only). True once done.
    bool PrepareAhead(const std::vector<std::string>& paths, double ms, World& world, bool otherKindToo = true);
    // Before the scene's first frame: the pictures the world's scene draws (its text's glyphs
    // among them), in its order up to the first not among `paths` (the pictures that have come)
    // or, while the font is not baked, its first text, are placed and uploaded now, as that frame
    // would, about `ms` milliseconds a call, so the frame has less to do. True once done.
    bool PlaceAhead(const std::vector<std::string>& paths, double ms, World& world);
    // Whether the world's scene shows text that the font, not baked yet, cannot draw.
    bool TextWaitsForTheFont(World& world);
    // Draws the current state again without advancing particles (for screenshots).
    void Redraw(World& world, const Overlay& overlay);
    Picture ReadPixels() const { return gl_.ReadPixels(list_.width, list_.height); }
    const SceneDrawer& Drawer() const { return drawer_; }

private:
    TextureNames textures_;
    const FontAtlas& font_;
    ParticleSystem particles_;
    SceneDrawer drawer_;
    DrawList list_;
    DrawList aheadList_;  // the scene as PrepareAhead finds it
    DrawList placeList_;  // what PlaceAhead places of it
    RedrawGate gate_;
    bool drew_ = false;
    double spreadMs_ = 0;
    bool waiting_ = false;
    GlRenderer gl_;
};

}  // namespace zen
