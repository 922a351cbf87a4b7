#pragma once
// Pictures made ready for a GLES2 / WebGL 1 texture: premultiplied alpha (so filtered edges do
// not darken), and power-of-two sizes, the only ones those APIs mipmap, so sprites drawn smaller
// than their art stay smooth.
#include <cstdint>
#include <vector>

#include "engine/services.h"

namespace zen {

inline constexpr int kMaxTextureSide = 2048;

Picture PrepareForTexture(const Picture& straight);
// A glyph coverage atlas as white with the coverage as alpha.
Picture CoverageToPicture(const std::vector<uint8_t>& coverage, int width, int height);
int NextPowerOfTwo(int v);

}  // namespace zen
