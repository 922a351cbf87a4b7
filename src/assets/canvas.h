// RGBA float canvas with shape filling. Colours are given with straight alpha;
// pixels are kept premultiplied so compositing stays simple.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "assets/vec.h"

namespace zentrel::assets {

struct Colour {
    float r = 0, g = 0, b = 0, a = 1;
};

GEN_INLINE Colour Hex(std::uint32_t rgb, float a = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, a};
}
GEN_INLINE Colour Mix(Colour x, Colour y, float t) { return {Mixf(x.r, y.r, t), Mixf(x.g, y.g, t), Mixf(x.b, y.b, t), Mixf(x.a, y.a, t)}; }
GEN_INLINE Colour WithAlpha(Colour c, float a) { return {c.r, c.g, c.b, a}; }
GEN_INLINE Colour Lighten(Colour c, float t) { return Mix(c, Colour{1, 1, 1, c.a}, t); }
GEN_INLINE Colour Darken(Colour c, float t) { return Mix(c, Colour{0, 0, 0, c.a}, t); }
// Pushes colour away from (or towards, t < 0) its own grey.
GEN_INLINE Colour Saturate(Colour c, float t) {
    float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    auto f = [&](float v) { return Clamp01(l + (v - l) * (1 + t)); };
    return {f(c.r), f(c.g), f(c.b), c.a};
}

const Colour kWhite{1, 1, 1, 1};
const Colour kBlack{0, 0, 0, 1};

// Pixel rectangle [x0, x1) x [y0, y1).
struct Box {
    int x0, y0, x1, y1;
};
GEN_INLINE Box BoxAround(Vec2 c, float rx, float ry) {
    return {static_cast<int>(std::floor(c.x - rx)), static_cast<int>(std::floor(c.y - ry)), static_cast<int>(std::ceil(c.x + rx)) + 1,
            static_cast<int>(std::ceil(c.y + ry)) + 1};
}
GEN_INLINE Box BoxAround(Vec2 c, float r) { return BoxAround(c, r, r); }

// Coverage of a pixel whose centre lies at signed distance d: a one-pixel
// ramp for crisp edges, or a smooth ramp 'soft' pixels wide.
GEN_INLINE float Coverage(float d, float soft) {
    if (soft <= 1.0f) return Clamp01(0.5f - d);
    return 1.0f - Smoothstep(-0.5f * soft, 0.5f * soft, d);
}

class Canvas {
public:
    Canvas(int width, int height);
    // Only rows [from, to) of a width x height picture, the only rows it draws: a worker's band
    // needs no room for the rest of the picture (on a page, room is slow to get the first time).
    Canvas(int width, int height, int from, int to);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Box Bounds() const { return {0, 0, width_, height_}; }
    Box Clip(Box b) const;  // to the picture, and to the rows being drawn
    // Drawing touches only rows [from, to) until told otherwise: drawing a picture once per band
    // of rows, in order, makes the same pixels as drawing it whole.
    void DrawRows(int from, int to) { rowFrom_ = std::max(from, kept_.first), rowTo_ = std::min(to, kept_.second); }

    // Source-over with straight colour c, scaled by coverage.
    GEN_INLINE void Blend(int x, int y, Colour c, float cover) {
        float a = Clamp01(c.a * cover);
        if (a <= 0.0f) return;
        float* d = At(x, y);
        float k = 1.0f - a;
        d[0] = c.r * a + d[0] * k;
        d[1] = c.g * a + d[1] * k;
        d[2] = c.b * a + d[2] * k;
        d[3] = a + d[3] * k;
    }
    // Adds light (for glows): rgb * a * cover added, alpha raised likewise.
    void AddLight(int x, int y, Colour c, float cover);
    // Straight-alpha colour of a pixel.
    Colour Pixel(int x, int y) const;
    // Draws src scaled by 'scale' with its top-left at 'at' (bilinear).
    void DrawImage(const Canvas& src, Vec2 at, float scale, float opacity = 1.0f);
    // 8-bit straight-alpha RGBA, dithered; fully transparent pixels take the
    // colour of their visible neighbours so filtering never shows dark fringes.
    std::vector<std::uint8_t> ToRgba8() const;
    // The premultiplied RGBA floats of the rows it keeps, row by row: the page draws bands of rows
    // apart and puts them together.
    std::vector<float>& Premultiplied() { return px_; }

private:
    const float* At(int x, int y) const { return &px_[(static_cast<std::size_t>(y - kept_.first) * width_ + x) * 4]; }
    float* At(int x, int y) { return &px_[(static_cast<std::size_t>(y - kept_.first) * width_ + x) * 4]; }

    int width_;
    int height_;
    int rowFrom_, rowTo_;
    std::pair<int, int> kept_;  // the rows px_ holds
    std::vector<float> px_;     // premultiplied RGBA
};

// One row of a Fill. A call of its own: a browser runs a call in the quick first-tier code it
// began in to the end, so a picture filled in one call would run slow throughout; row by row,
// the later rows run in the optimised code made meanwhile.
template <class Sdf, class Shade>
[[gnu::noinline]] void FillRow(Canvas& c, Sdf& sdf, Shade& shade, float soft, int y, int x0, int x1) {
    for (int x = x0; x < x1; ++x) {
        Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
        float cover = Coverage(sdf(p), soft);
        if (cover <= 0.0f) continue;
        c.Blend(x, y, shade(p), cover);
    }
}

// Fills the shape 'sdf' (Vec2 -> distance) with 'shade' (Vec2 -> Color).
template <class Sdf, class Shade>
void Fill(Canvas& c, Sdf&& sdf, Shade&& shade, float soft, Box box) {
    Box b = c.Clip(box);
    for (int y = b.y0; y < b.y1; ++y) FillRow(c, sdf, shade, soft, y, b.x0, b.x1);
}
template <class Sdf, class Shade>
void Fill(Canvas& c, Sdf&& sdf, Shade&& shade, float soft = 1.0f) {
    Fill(c, sdf, shade, soft, c.Bounds());
}

// Shades.
GEN_INLINE auto Solid(Colour col) {
    return [col](Vec2) { return col; };
}
// Linear gradient from colour a at point pa to colour b at point pb.
GEN_INLINE auto Linear(Vec2 pa, Vec2 pb, Colour a, Colour b) {
    Vec2 d = pb - pa;
    float inv = 1.0f / Dot(d, d);
    return [=](Vec2 p) { return Mix(a, b, Clamp01(Dot(p - pa, d) * inv)); };
}
GEN_INLINE auto Vertical(float y0, float y1, Colour top, Colour bottom) { return Linear(Vec2{0, y0}, Vec2{0, y1}, top, bottom); }
GEN_INLINE auto Radial(Vec2 centre, float radius, Colour inner, Colour outer) {
    return [=](Vec2 p) { return Mix(inner, outer, Clamp01(Length(p - centre) / radius)); };
}

// Multi-stop gradient lookup, stops sorted by position in [0, 1].
struct Stop {
    float at;
    Colour colour;
};
Colour GradientAt(const std::vector<Stop>& stops, float t);

// Rows of a picture, its premultiplied floats from row `from` on, as the picture's ToRgba8 gives
// them when every one of their pixels shows (no colour is bled into them then, whatever the rest
// of the picture holds); false, `out` untouched, when one is clear.
bool OpaqueRowsToRgba8(const std::vector<float>& premultiplied, int width, int from, std::vector<std::uint8_t>& out);

}  // namespace zentrel::assets
