#include "menus/appect_ratio.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/world.h"
#include "names/scene_names.h"

namespace zentrel {

void AppectRatio::Start() {
    auto& world = GetWorld();
    for (int i = 0; i < 3; ++i) Styles[static_cast<size_t>(i)] = world.Find(scene_names::Style(i));
    zen::Camera* main = world.MainCamera();
    if (!main) {
        world.Log("AppectRatio: the scene has no main camera, so nothing is scaled");
        return;
    }
    cam = zen::Ref<zen::Camera>(std::static_pointer_cast<zen::Camera>(main->shared_from_this()));
    aspect = cam->Aspect();
    if (aspect < 0.5f) {
        zen::Vec3 s = Object().localScale;
        for (size_t i = 0; i < Styles.size(); ++i) {
            if (!Styles[i]) {
                world.Log("AppectRatio: no active Style_" + std::to_string(i) + " at scene start, so it keeps its scale");
                continue;
            }
            Styles[i]->localScale = {s.x, s.y, s.z + 1};
        }
    }
    FitStylesToScreen();
}

// Half the width, in world units, of the pipes a style lays out at its present scale, measured
// from the camera's centre line.
float AppectRatio::HalfWidthOf(const zen::SceneObject& style) const {
    const float centre = cam->Object().WorldPosition().x;
    float half = 0;
    for (int c = 0; c < style.ChildCount(); ++c) {
        auto child = style.Child(c);
        if (!child || child->tag != "Pipe") continue;
        auto sprite = child->Get<zen::SpriteRenderer>();
        if (!sprite) continue;
        const float x = child->WorldPosition().x - centre;
        half = std::max(half, std::fabs(x) + sprite->width * child->WorldScale().x / 2);
    }
    return half;
}

// One scale does not fit every portrait screen: at 1:2 and on the tallest phones the widest row
// of pipes ran off the sides. A style that does not fit between the edges, less a margin, shrinks
// until it does; one that fits keeps its scale.
void AppectRatio::FitStylesToScreen() {
    const float room = cam->halfHeight * aspect - kSideMargin;
    for (auto& style : Styles) {
        if (!style) continue;
        const float half = HalfWidthOf(*style);
        if (half <= room || room <= 0) continue;
        // Whole 25ths, like the tall-screen scale: the pipes' heights (multiples of 25/256)
        // times such a scale stay exact floats, which the board's exact height tests rely on.
        // Never below one 25th: on an absurdly narrow window the board shrinks, it does not vanish.
        const float fitted = std::max(std::floor(style->localScale.x * room / half * 25.f), 1.f) / 25.f;
        style->localScale.x = fitted;
        style->localScale.y = fitted;
    }
}

}  // namespace zentrel
