/*
 * Paints an opaque background, then scatters soft discs and small twinkles over it. The first fill
 * replaces every pixel in the rows being drawn, and the later layers blend onto that base.
 * Positions are fractions of width and height and radii are fractions of the shorter side, so one
 * style fits different canvas sizes.
 */
#include "assets/draw_backdrop.h"

#include <cstddef>
#include <vector>

#include "assets/rng.h"
#include "assets/sdf.h"

namespace zentrel::assets {

void DrawBackdrop(Canvas& c, const BackdropStyle& style) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    const float unit = std::min(w, h);
    const Vec2 glowAt{style.glowAt.x * w, style.glowAt.y * h};
    const Vec2 mid{w * 0.5f, h * 0.5f};
    const Colour shade = Hex(0x080418);
    // The swells' edges depend on the column only: worked out once a column, not once a pixel.
    std::vector<float> swellEdge[2];
    if (style.waves) {
        for (int i = 0; i < 2; ++i) {
            float fi = static_cast<float>(i);
            for (int x = 0; x < c.Width(); ++x) {
                float px = static_cast<float>(x) + 0.5f;
                // y grows downwards, so the second swell lies lower and is flatter. On a 1000 by
                // 1000 canvas the edges swing by 50 around 780 and by 35 around 870.
                swellEdge[i].push_back(h * (0.78f + 0.09f * fi) +
                                       unit * (0.05f - 0.015f * fi) * std::sin(px / w * 2 * kPi * 0.9f + 1.3f + 2.1f * fi));
            }
        }
    }
    // Gradient, glow, swells and vignette in one pass over the picture.
    Fill(
        c, [](Vec2) { return -1e9f; },
        [&](Vec2 p) {
            // Gentle diagonal lean keeps the gradient from looking flat.
            float t = Clamp01(p.y / h + (p.x / w - 0.5f) * 0.12f);
            Colour col = GradientAt(style.gradient, t);
            float g = Clamp01(1.0f - Length(p - glowAt) / (unit * 0.95f));
            // Squaring g makes the light fall off quickly: halfway to its limit g is 0.5, so a
            // quarter of the glow's alpha is left.
            col = Mix(col, WithAlpha(style.glow, 1), style.glow.a * g * g);
            if (style.waves) {
                const auto column = static_cast<std::size_t>(p.x);  // p is a pixel's centre
                // The distance is negative below the edge, so that side is whitened by 5%. Below
                // both edges the two steps combine to 9.75%.
                for (const std::vector<float>& edge : swellEdge) col = Mix(col, kWhite, 0.05f * Coverage(edge[column] - p.y, 2.0f));
            }
            Vec2 q{(p.x - mid.x) / w, (p.y - mid.y) / h};
            // The scaled length is near 0 in the middle, about 0.7 at the middle of a side and
            // about 1 in a corner, so the corners darken most.
            col = Mix(col, shade, 0.45f * Smoothstep(0.45f, 1.1f, Length(q) * 1.41f));
            return WithAlpha(col, 1);
        },
        1.0f, c.Bounds());

    // Random values are drawn for each disc and twinkle even if Clip leaves nothing of it to
    // paint, so bands of rows drawn from the same seed line up. An added or removed draw changes
    // what follows it.
    Rng rng(style.seed);
    for (int i = 0; i < style.bokehCount; ++i) {
        Vec2 at{rng.Range(-0.05f, 1.05f) * w, rng.Range(-0.05f, 1.05f) * h};
        float r = unit * rng.Range(0.02f, 0.16f) * (rng.Uniform() < 0.25f ? 1.6f : 1.0f);
        // style.bokeh must hold a colour whenever bokehCount is above zero, because its size is
        // the divisor.
        Colour col = style.bokeh[static_cast<std::size_t>(rng.Next() % style.bokeh.size())];
        float alpha = rng.Range(0.04f, 0.12f);
        float softness = r * rng.Range(0.15f, 0.9f);
        // Faint disc with a slightly brighter rim, like out-of-focus light.
        Fill(
            c, [&](Vec2 p) { return SdCircle(p, at, r); },
            [&](Vec2 p) {
                float e = Length(p - at) / r;
                // The disc has 0.75 of alpha out to 60% of its radius and rises to 1.25 of it at
                // the rim.
                return WithAlpha(col, alpha * (0.75f + 0.5f * Smoothstep(0.6f, 1.0f, e)));
            },
            softness, BoxAround(at, r + softness));
    }
    for (int i = 0; i < style.sparkles; ++i) {
        Vec2 at{rng.Range(0.04f, 0.96f) * w, rng.Range(0.03f, 0.7f) * h};
        float r = unit * rng.Range(0.008f, 0.018f);
        float alpha = rng.Range(0.35f, 0.75f);
        auto twinkle = StarPolygon(at, r, r * 0.22f, 4);
        Fill(
            c, [&](Vec2 p) { return SdCircle(p, at, r * 0.3f); }, Solid(WithAlpha(kWhite, alpha * 0.4f)), r * 1.6f, BoxAround(at, r * 2));
        Fill(
            c, [&](Vec2 p) { return SdPolygon(p, twinkle); }, Solid(WithAlpha(kWhite, alpha)), 1.0f, BoxAround(at, r + 2));
    }
}

BackdropStyle MenuBackdrop() {
    return {{{0.0f, Hex(0x2A1660)}, {0.45f, Hex(0x3B3AA8)}, {0.8f, Hex(0x1C7EA8)}, {1.0f, Hex(0x12A3A0)}},
            Hex(0xB08CFF, 0.45f),
            {0.5f, 0.22f},
            {Hex(0xFFFFFF), Hex(0xFF9AE0), Hex(0x8AF0FF), Hex(0xFFE38A)},
            34,
            0x5EED01,
            true,
            14};
}

BackdropStyle LevelBackdrop() {
    return {{{0.0f, Hex(0x181E52)}, {0.5f, Hex(0x2A2C80)}, {1.0f, Hex(0x0E6C80)}},
            Hex(0x7AA8FF, 0.3f),
            {0.5f, 0.08f},
            {Hex(0xFFFFFF), Hex(0x9AD8FF), Hex(0xC8A0FF)},
            22,
            0x5EED02,
            false,
            6};
}

}  // namespace zentrel::assets
