#include "platform/render/gl_scene_view.h"

#include <cstring>

namespace zen {

GlSceneView::GlSceneView(ResourceLoader& resources, const FontAtlas& font, Logger log)
    : font_(font), drawer_(textures_, font_, particles_), gl_(textures_, resources, font_, std::move(log)) {}

namespace {

constexpr double kRefreshSeconds = 1.0;

static_assert(sizeof(Quad) == 13 * sizeof(float), "quads are compared bytewise: no padding");

bool SamePicture(const DrawList& a, const DrawList& b) {
    return a.width == b.width && a.height == b.height && a.quads.size() == b.quads.size() &&
           std::memcmp(a.quads.data(), b.quads.data(), a.quads.size() * sizeof(Quad)) == 0;
}

}  // namespace

void GlSceneView::Render(World& world, const Overlay& overlay) {
    particles_.Update(world, world.DeltaTime());
    drawer_.Build(world, list_);
    if (overlay) overlay(list_, textures_, font_);
    double now = world.Time();
    drew_ = !SamePicture(list_, shown_) || shownAt_ < 0 || now - shownAt_ >= kRefreshSeconds || now < shownAt_;
    if (!drew_) return;
    gl_.Draw(list_);
    shown_.width = list_.width;
    shown_.height = list_.height;
    shown_.quads.assign(list_.quads.begin(), list_.quads.end());
    shownAt_ = now;
}

void GlSceneView::Redraw(World& world, const Overlay& overlay) {
    drawer_.Build(world, list_);
    if (overlay) overlay(list_, textures_, font_);
    gl_.Draw(list_);
}

}  // namespace zen
