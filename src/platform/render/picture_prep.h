#pragma once
// Pictures made ready for a GLES2 / WebGL 1 texture: premultiplied alpha (so filtered edges do
// not darken), and for a mipmapped texture power-of-two sizes, the only ones those APIs mipmap, so
// sprites drawn smaller than their art stay smooth. Art drawn at about its own size needs neither.
#include <cstdint>
#include <vector>

#include "engine/services.h"

namespace zen {

inline constexpr int kMaxTextureSide = 2048;

Picture PrepareForTexture(const Picture& straight, bool mipmapped = true);
// Whether a picture first drawn `drawnWidth` x `drawnHeight` pixels (the whole picture's size on
// screen) is shrunk enough to need mipmaps: below half its size on either side.
bool NeedsMipmaps(int width, int height, float drawnWidth, float drawnHeight);
// A glyph coverage atlas as white with the coverage as alpha.
Picture CoverageToPicture(const std::vector<uint8_t>& coverage, int width, int height);
int NextPowerOfTwo(int v);

}  // namespace zen
