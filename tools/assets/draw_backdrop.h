// Rich gradient backdrops with soft light and bokeh, used by the scene
// backgrounds and the share picture.
#pragma once

#include <cstdint>
#include <vector>

#include "canvas.h"

namespace gen {

struct BackdropStyle {
  std::vector<Stop> gradient;  // top to bottom
  Color glow;                  // soft light near the top
  Vec2 glowAt;                 // fraction of width and height
  std::vector<Color> bokeh;    // colours to pick from
  int bokehCount;
  std::uint64_t seed;
  bool waves;                  // soft bands along the bottom
  int sparkles;                // tiny four-point twinkles
};

void drawBackdrop(Canvas& c, const BackdropStyle& style);

BackdropStyle menuBackdrop();
BackdropStyle levelBackdrop();

}  // namespace gen
