#include "platform/render/gl_scene_view.h"

#include <algorithm>
#include <chrono>
#include <functional>

#include "engine/ui.h"
#include "engine/world.h"

namespace zen {

namespace {

// The atlas's `timeUp`: true from `ms` milliseconds after now.
std::function<bool()> TimeLimit(double ms) {
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(ms));
    return [end] { return Clock::now() >= end; };
}

}  // namespace

GlSceneView::GlSceneView(ResourceLoader& resources, const FontAtlas& font, Logger log)
    : font_(font),
      drawer_(textures_, font_, particles_),
      gl_(textures_, resources, font_, std::move(log)) {}

void GlSceneView::Render(World& world, const Overlay& overlay) {
    particles_.Update(world, world.DeltaTime());
    drawer_.Build(world, list_);
    if (overlay) overlay(list_, textures_, font_);
    // A picture still to come: the surface keeps the last whole picture, and UploadWaiting
    // uploads the new pictures over the next frames, each as this frame would have.
    if (spreadMs_ > 0 && !gl_.Prepared(list_)) {
        gl_.Note(list_);
        waiting_ = true;
        drew_ = false;
        return;
    }
    drew_ = gate_.NeedsDraw(list_, world.Time());
    if (drew_) gl_.Draw(list_);
}

bool GlSceneView::UploadWaiting() {
    if (!waiting_) return true;
    if (!gl_.PrepareNoted(TimeLimit(spreadMs_))) return false;
    waiting_ = false;
    return true;
}

bool GlSceneView::PrepareAhead(const std::vector<std::string>& paths, double ms, World& world, bool otherKindToo) {
    const auto timeUp = TimeLimit(ms);
    const bool small = static_cast<float>(world.ScreenWidth()) < 0.5f * kReferenceWidth;
    drawer_.Build(world, aheadList_);
    return gl_.PrepareAhead(paths, small, timeUp, otherKindToo, &aheadList_);
}

// Skips the gate and leaves drew_ as Render set it.
void GlSceneView::Redraw(World& world, const Overlay& overlay) {
    drawer_.Build(world, list_);
    if (overlay) overlay(list_, textures_, font_);
    gl_.Draw(list_);
}

bool GlSceneView::TextWaitsForTheFont(World& world) {
    if (font_.Loaded()) return false;
    drawer_.Build(world, aheadList_);
    return aheadList_.textWaiting <= aheadList_.quads.size();
}

bool GlSceneView::PlaceAhead(const std::vector<std::string>& paths, double ms, World& world) {
    const auto timeUp = TimeLimit(ms);
    drawer_.Build(world, aheadList_);
    placeList_.Clear(aheadList_.width, aheadList_.height);
    // In the frame's order up to the first picture still to come, or the first text while the
    // font is not baked (its glyphs go into the pages in their place), so the pages come out as
    // the frame alone would pack them.
    for (std::size_t i = 0; i < aheadList_.quads.size() && i < aheadList_.textWaiting; ++i) {
        const Quad& q = aheadList_.quads[i];
        if (q.texture != kWhiteTexture && q.texture != kFontTexture) {
            if (q.texture >= textures_.Count()) break;
            if (std::find(paths.begin(), paths.end(), SpriteResourcePath(textures_.Name(q.texture))) == paths.end()) break;
        }
        placeList_.Add(q);
    }
    gl_.Note(placeList_);
    return gl_.PrepareNoted(timeUp);
}

}  // namespace zen
