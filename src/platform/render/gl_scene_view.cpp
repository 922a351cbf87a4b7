/*
 * Takes one frame from world to GL: particles advance, the list is rebuilt, the overlay adds to
 * it, and the gate decides whether it is submitted.
 */
#include "platform/render/gl_scene_view.h"
#include "engine/world.h"

namespace zen {

GlSceneView::GlSceneView(ResourceLoader& resources, const FontAtlas& font, Logger log)
    : font_(font),
      drawer_(textures_, font_, particles_),
      gl_(textures_, resources, font_, std::move(log)) {}

void GlSceneView::Render(World& world, const Overlay& overlay) {
    particles_.Update(world, world.DeltaTime());
    drawer_.Build(world, list_);
    if (overlay) overlay(list_, textures_, font_);
    drew_ = gate_.NeedsDraw(list_, world.Time());
    if (drew_) gl_.Draw(list_);
}

// Skips the gate and leaves drew_ as Render set it.
void GlSceneView::Redraw(World& world, const Overlay& overlay) {
    drawer_.Build(world, list_);
    if (overlay) overlay(list_, textures_, font_);
    gl_.Draw(list_);
}

}  // namespace zen
