// Rich gradient backdrops with soft light and bokeh, used by the scene
// backgrounds and the share picture.
#pragma once

#include <cstdint>
#include <vector>

#include "assets/canvas.h"

namespace zentrel::assets {

struct BackdropStyle {
    std::vector<Stop> gradient;  // top to bottom
    Colour glow;                 // soft light near the top
    Vec2 glowAt;                 // fraction of width and height
    std::vector<Colour> bokeh;   // colours to pick from
    int bokehCount;
    std::uint64_t seed;
    bool waves;    // soft bands along the bottom
    int sparkles;  // tiny four-point twinkles
};

void DrawBackdrop(Canvas& c, const BackdropStyle& style);

BackdropStyle MenuBackdrop();
BackdropStyle LevelBackdrop();

}  // namespace zentrel::assets
