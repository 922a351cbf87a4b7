/*
 * Converts straight-alpha pictures and glyph coverage into texel data for upload, and decides when
 * shrinking is strong enough to call for mipmaps. The functions keep no state and leave their
 * inputs unchanged.
 */
#include "platform/render/picture_prep.h"

#include <algorithm>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb_image_resize.h>
#pragma GCC diagnostic pop

namespace zen {

// Doubles from 1, so 300 gives 512 and anything up to 1 gives 1. It stops at kMaxTextureSide, so a
// larger side is scaled down to 2048 when resized.
int NextPowerOfTwo(int v) {
    int p = 1;
    while (p < v && p < kMaxTextureSide) p <<= 1;
    return p;
}

bool NeedsMipmaps(int width, int height, float drawnWidth, float drawnHeight) {
    return drawnWidth < 0.5f * static_cast<float>(width) || drawnHeight < 0.5f * static_cast<float>(height);
}

Picture PrepareForTexture(const Picture& in, bool mipmapped) {
    Picture pre = in;
    for (size_t i = 0; i + 3 < pre.rgba.size(); i += 4) {
        // Adding 127 rounds to nearest: colour 200 at alpha 128 becomes (25600 + 127) / 255 = 100.
        // Alpha itself stays as it was.
        unsigned a = pre.rgba[i + 3];
        for (size_t k = 0; k < 3; ++k) pre.rgba[i + k] = static_cast<uint8_t>((pre.rgba[i + k] * a + 127) / 255);
    }
    int w = NextPowerOfTwo(in.width), h = NextPowerOfTwo(in.height);
    // Without mipmaps the original size is kept, whatever it is.
    if (!mipmapped || (w == in.width && h == in.height)) return pre;
    Picture out;
    out.width = w;
    out.height = h;
    out.rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    // Premultiplied already, so plain filtering of all four channels is right.
    stbir_resize_uint8(pre.rgba.data(), in.width, in.height, 0, out.rgba.data(), w, h, 0, 4);
    return out;
}

Picture CoverageToPicture(const std::vector<uint8_t>& coverage, int width, int height) {
    Picture p;
    p.width = width;
    p.height = height;
    p.rgba.resize(coverage.size() * 4);
    // The colour stays white even where coverage is 0; PrepareForTexture later multiplies it by
    // the alpha.
    for (size_t i = 0; i < coverage.size(); ++i) {
        std::fill_n(&p.rgba[i * 4], 3, uint8_t{255});
        p.rgba[i * 4 + 3] = coverage[i];
    }
    return p;
}

}  // namespace zen
