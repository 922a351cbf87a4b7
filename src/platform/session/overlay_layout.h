#pragma once
// Placement for the platform's own screens (advert, share notice), on the same 1080 x 1920
// reference as the game's UI: placed as UiFrame says, pinned to the top, middle or bottom.
#include "engine/ui.h"
#include "platform/render/draw_list.h"

namespace zen {

struct OverlayLayout {
    int width = 0, height = 0;
    float Scale() const { return UiFrame::Of(width, height).scale; }
    // A reference-pixel box centred on (cx, cy); anchorY 0 top, 0.5 middle, 1 bottom.
    Box At(float cx, float cy, float w, float h, float anchorY = 0.5f) const {
        const UiFrame f = UiFrame::Of(width, height);
        const float s = f.scale;
        float x = f.left + cx * s, y = anchorY * static_cast<float>(height) + (cy - anchorY * kReferenceHeight) * s;
        return {x - w * s / 2, y - h * s / 2, x + w * s / 2, y + h * s / 2};
    }
    Box Screen() const { return {0, 0, static_cast<float>(width), static_cast<float>(height)}; }
    static bool Inside(const Box& b, float x, float y) { return x >= b.left && x <= b.right && y >= b.top && y <= b.bottom; }
    static float CentreX(const Box& b) { return (b.left + b.right) / 2; }
    static float CentreY(const Box& b) { return (b.top + b.bottom) / 2; }
};

}  // namespace zen
