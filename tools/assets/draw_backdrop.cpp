/*
 * Paints a whole background in layers. A single pass computes the opaque base colour of each
 * pixel, then blurred discs and small stars are blended over it. Sizes are fractions of the
 * canvas, so one style suits different picture sizes. The discs and stars share one seeded
 * generator, so adding, removing or reordering a draw changes everything placed after it.
 */
#include "draw_backdrop.h"

#include <cstddef>
#include <vector>

#include "rng.h"
#include "sdf.h"

namespace gen {

void drawBackdrop(Canvas& c, const BackdropStyle& style) {
  const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
  // Radii use the shorter side, so lights stay in proportion on tall and wide canvases alike.
  const float unit = std::min(w, h);
  const Vec2 glowAt{style.glowAt.x * w, style.glowAt.y * h};
  const Vec2 mid{w * 0.5f, h * 0.5f};
  const Color shade = hex(0x080418);
  // The swells' edges depend on the column only: worked out once a column, not once a pixel.
  std::vector<float> swellEdge[2];
  if (style.waves) {
    for (int i = 0; i < 2; ++i) {
      float fi = static_cast<float>(i);
      for (int x = 0; x < c.width(); ++x) {
        float px = static_cast<float>(x) + 0.5f;
        // The edges rest at 0.78 and 0.87 of the height, and the lower one swings less: 0.035 of
        // unit against 0.05.
        swellEdge[i].push_back(h * (0.78f + 0.09f * fi) +
                               unit * (0.05f - 0.015f * fi) * std::sin(px / w * 2 * kPi * 0.9f + 1.3f + 2.1f * fi));
      }
    }
  }
  // Gradient, glow, swells and vignette in one pass over the picture.
  fill(
      c, [](Vec2) { return -1e9f; },
      [&](Vec2 p) {
        // Gentle diagonal lean keeps the gradient from looking flat.
        float t = clamp01(p.y / h + (p.x / w - 0.5f) * 0.12f);
        Color col = gradientAt(style.gradient, t);
        // Falls from 1 at the glow's centre to 0 at 0.95 of unit. Squaring it below softens the
        // fade: halfway out, only a quarter of the glow's alpha is left.
        float g = clamp01(1.0f - length(p - glowAt) / (unit * 0.95f));
        col = mix(col, withAlpha(style.glow, 1), style.glow.a * g * g);
        if (style.waves) {
          // Truncation finds the matching entry: a centre at 12.5 reads column 12, which was
          // computed for 12.5.
          const auto column = static_cast<std::size_t>(p.x);  // p is a pixel's centre
          // The distance is negative below the edge, so each swell tints everything beneath it and
          // the tints add up where both apply.
          for (const std::vector<float>& edge : swellEdge) col = mix(col, kWhite, 0.05f * coverage(edge[column] - p.y, 2.0f));
        }
        Vec2 q{(p.x - mid.x) / w, (p.y - mid.y) / h};
        // In a corner length(q) is about 0.71, giving roughly 0.42 of the shade; the centre gets
        // none.
        col = mix(col, shade, 0.45f * smoothstep(0.45f, 1.1f, length(q) * 1.41f));
        return withAlpha(col, 1);
      },
      1.0f, c.bounds());

  Rng rng(style.seed);
  for (int i = 0; i < style.bokehCount; ++i) {
    // Braces evaluate x before y, which keeps the draw order fixed. Centres may lie 5% outside the
    // canvas, so some discs are cut by its edge.
    Vec2 at{rng.range(-0.05f, 1.05f) * w, rng.range(-0.05f, 1.05f) * h};
    float r = unit * rng.range(0.02f, 0.16f) * (rng.uniform() < 0.25f ? 1.6f : 1.0f);
    // The bokeh list must not be empty when bokehCount is above zero, since its size is the
    // divisor.
    Color col = style.bokeh[static_cast<std::size_t>(rng.next() % style.bokeh.size())];
    float alpha = rng.range(0.04f, 0.12f);
    float softness = r * rng.range(0.15f, 0.9f);
    // Faint disc with a slightly brighter rim, like out-of-focus light.
    fill(
        c, [&](Vec2 p) { return sdCircle(p, at, r); },
        [&](Vec2 p) {
          float e = length(p - at) / r;
          return withAlpha(col, alpha * (0.75f + 0.5f * smoothstep(0.6f, 1.0f, e)));
        },
        softness, boxAround(at, r + softness));
  }
  for (int i = 0; i < style.sparkles; ++i) {
    Vec2 at{rng.range(0.04f, 0.96f) * w, rng.range(0.03f, 0.7f) * h};
    float r = unit * rng.range(0.008f, 0.018f);
    float alpha = rng.range(0.35f, 0.75f);
    auto twinkle = starPolygon(at, r, r * 0.22f, 4);
    // A small disc with a wide soft edge makes the halo; the sharp star goes on top.
    fill(
        c, [&](Vec2 p) { return sdCircle(p, at, r * 0.3f); }, solid(withAlpha(kWhite, alpha * 0.4f)),
        r * 1.6f, boxAround(at, r * 2));
    fill(
        c, [&](Vec2 p) { return sdPolygon(p, twinkle); }, solid(withAlpha(kWhite, alpha)), 1.0f,
        boxAround(at, r + 2));
  }
}

// Values are matched to BackdropStyle by position, so they must follow its field order.
BackdropStyle menuBackdrop() {
  return {{{0.0f, hex(0x2A1660)}, {0.45f, hex(0x3B3AA8)}, {0.8f, hex(0x1C7EA8)}, {1.0f, hex(0x12A3A0)}},
          hex(0xB08CFF, 0.45f),
          {0.5f, 0.22f},
          {hex(0xFFFFFF), hex(0xFF9AE0), hex(0x8AF0FF), hex(0xFFE38A)},
          34,
          0x5EED01,
          true,
          14};
}

BackdropStyle levelBackdrop() {
  return {{{0.0f, hex(0x181E52)}, {0.5f, hex(0x2A2C80)}, {1.0f, hex(0x0E6C80)}},
          hex(0x7AA8FF, 0.3f),
          {0.5f, 0.08f},
          {hex(0xFFFFFF), hex(0x9AD8FF), hex(0xC8A0FF)},
          22,
          0x5EED02,
          false,
          6};
}

}  // namespace gen
