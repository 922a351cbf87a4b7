/*
 * Draws the flame, particle, star and explosion sprites from signed distance functions, painted in
 * layers from back to front. The explosion is a function of a time t from 0 to 1, and its random
 * generators are reseeded with the same numbers on each call. Puffs and sparks therefore keep
 * their places from frame to frame, and any range of frames can be made on its own. Sizes scale
 * with a radius or size argument, and y grows downwards, so negative offsets point up.
 */
#include <string>

#include "draw_ball.h"
#include "families.h"
#include "rng.h"
#include "sdf.h"

namespace gen {

namespace {

// Flame: nested tongues, red outside to white-yellow inside, tip up.
void drawFlame(Canvas& c, Vec2 base, float size) {
  // A soft glow, painted first so that the tongues cover its middle.
  fill(
      c, [&](Vec2 p) { return sdCircle(p, base + Vec2{0, -0.35f * size}, 0.3f * size); },
      solid(withAlpha(hex(0xFF7A1A), 0.5f)), size * 0.6f, c.bounds());
  struct Layer {
    float scale;
    Color bottom, top;
  };
  const Layer layers[] = {{1.0f, hex(0xE8301C), hex(0xFF7A1A)},
                          {0.72f, hex(0xFF8A1E), hex(0xFFC23A)},
                          {0.45f, hex(0xFFE070), hex(0xFFFBE0)}};
  for (const Layer& l : layers) {
    float s = size * l.scale;
    // Smaller layers get a slightly higher foot: at size 40 the innermost moves up 40 * 0.55 *
    // 0.12, about 2.6 pixels.
    Vec2 foot = base + Vec2{0, -size * (1 - l.scale) * 0.12f};
    auto shape = [&](Vec2 p) {
      float body = sdDrop(p, foot, 0.36f * s, 0.02f * s, 0.95f * s);
      // Side tongues lean outwards.
      float left = sdDrop(rotateAbout(p, foot, 0.5f), foot + Vec2{-0.12f * s, 0}, 0.24f * s,
                          0.02f * s, 0.62f * s);
      // Rotating the sample point turns the tongue the opposite way. Angle and size differ from
      // the left one, so the flame is not symmetric.
      float right = sdDrop(rotateAbout(p, foot, -0.45f), foot + Vec2{0.12f * s, 0}, 0.22f * s,
                           0.02f * s, 0.55f * s);
      // The smooth union melts the side tongues into the body instead of leaving a crease.
      return opSmoothUnion(body, std::min(left, right), 0.08f * s);
    };
    fill(c, shape, vertical(foot.y - 0.9f * s, foot.y + 0.36f * s, l.top, l.bottom), 1.0f,
         c.bounds());
  }
}

void drawStarSprite(Canvas& c, Vec2 centre, float r) {
  auto star = starPolygon(centre, r, r * 0.47f, 5);
  // Subtracting this from the distance swells the star and rounds its tips, about 2 pixels at r =
  // 28. The gradient layer adds back 0.08 r, which leaves a darker rim.
  const float round = r * 0.07f;
  fill(
      c, [&](Vec2 p) { return sdPolygon(p, star) - round; }, solid(withAlpha(hex(0xFFB000), 0.5f)),
      r * 0.25f, c.bounds());
  fill(
      c, [&](Vec2 p) { return sdPolygon(p, star) - round; }, solid(hex(0xC86A00)), 1.0f, c.bounds());
  fill(
      c, [&](Vec2 p) { return sdPolygon(p, star) - round + r * 0.08f; },
      vertical(centre.y - r, centre.y + r, hex(0xFFF3A0), hex(0xFFA000)), 1.0f, c.bounds());
  // Facets: the upper-left half of every arm catches the light.
  fill(
      c,
      [&](Vec2 p) {
        float inside = sdPolygon(p, star) - round + r * 0.08f;
        Vec2 q = p - centre;
        float a = std::atan2(q.y, q.x) + kPi / 2;  // 0 at the top tip
        // Folds the angle into one arm, -36 to +36 degrees. Adding a full turn keeps fmod's input
        // positive, since its result takes the sign of the input. For 10 degrees: 10 + 360 + 36 =
        // 406, modulo 72 is 46, minus 36 is 10 again.
        float arm = std::fmod(a + 2 * kPi + kPi / 5, 2 * kPi / 5) - kPi / 5;  // -..+ within an arm
        // Angle times length is roughly the distance in pixels from the arm's axis, negative on
        // one side, so max() keeps that half of the arm.
        return std::max(inside, arm * length(q));
      },
      solid(withAlpha(kWhite, 0.28f)), 1.0f, c.bounds());
  fill(
      c, [&](Vec2 p) { return sdEllipse(p, centre + Vec2{-0.18f, -0.32f} * r, Vec2{0.14f, 0.08f} * r); },
      solid(withAlpha(kWhite, 0.85f)), 2.0f, c.bounds());
}

// One frame of the cartoon blast, t from 0 (flash) to 1 (fading smoke).
void drawExplosionFrame(Canvas& c, float t) {
  const Vec2 centre{128, 128};
  // Growth ends at t = 0.71, so with six frames the last two share the full radius of 110.
  const float grow = easeOut(std::min(1.0f, t * 1.4f));
  const float radius = 54 + 56 * grow;
  const float fade = 1.0f - 0.85f * smoothstep(0.45f, 1.0f, t);  // last frame a faint wisp
  Rng rng(7);

  // Puffs on a ring plus a middle one; fixed seed so frames match.
  struct Puff {
    Vec2 at;
    float r;
  };
  std::vector<Puff> puffs;
  const int count = 9;
  for (int i = 0; i < count; ++i) {
    // Nine puffs 40 degrees apart, jittered by up to 0.2 radians. Positions and sizes are
    // fractions of the cloud radius; an extra draw in this loop would shift all later puffs.
    float a = 2 * kPi * static_cast<float>(i) / count + rng.range(-0.2f, 0.2f);
    float dist = rng.range(0.5f, 0.62f);
    puffs.push_back({polar(a, dist), rng.range(0.36f, 0.48f)});
  }
  puffs.push_back({{0, 0}, 0.62f});
  // Inner layers are the same cloud, smaller and nudged towards the light.
  auto cloud = [&](Vec2 p, float scale) {
    Vec2 middle = centre + Vec2{-0.08f, -0.1f} * radius * (1.0f - scale);
    // Works in puff units and scales the result back to pixels, so the edge width in fill() stays
    // the same at any scale. The scale must stay above zero.
    Vec2 q = (p - middle) / (radius * scale);
    float d = 1e9f;
    for (const Puff& f : puffs) d = opSmoothUnion(d, length(q - f.at) - f.r, 0.08f);
    return d * radius * scale;
  };

  // Spiky burst behind the cloud while it is young.
  if (t < 0.5f) {
    // Falls from 1 to 0 at t = 0.5, pulling the spikes in from 1.35 times the radius towards the
    // cloud.
    float k = 1.0f - t / 0.5f;
    auto burst = starPolygon(centre, radius * (1.0f + 0.35f * k), radius * 0.72f, 12, -kPi / 2 + 0.13f);
    fill(
        c, [&](Vec2 p) { return sdPolygon(p, burst); }, solid(hex(0xFFE04A)), 1.0f, c.bounds());
    // Turned by 0.26 radians, half the 30 degree spacing, so the white spikes fall between the
    // yellow ones.
    auto inner = starPolygon(centre, radius * (0.9f + 0.25f * k), radius * 0.7f, 12, -kPi / 2 + 0.39f);
    fill(
        c, [&](Vec2 p) { return sdPolygon(p, inner); }, solid(hex(0xFFFFFF)), 1.0f, c.bounds());
  }
  // Sparks and debris flying out.
  Rng sparks(11);
  for (int i = 0; i < 14; ++i) {
    float a = sparks.range(0, 2 * kPi);
    float speed = sparks.range(0.9f, 1.5f);
    float size = sparks.range(3.0f, 7.0f);
    // Direction and speed are the same in each frame, so a spark travels outwards as t grows,
    // fading to nothing at t = 1.
    Vec2 at = centre + polar(a, radius * speed * (0.6f + 0.7f * t));
    Vec2 tail = at - polar(a, size * 3.0f);
    float alpha = (1.0f - t) * 0.95f;
    fill(
        c, [&](Vec2 p) { return sdCapsule(p, tail, at, size * (1.0f - 0.5f * t)); },
        solid(withAlpha(i % 3 == 0 ? hex(0xFFF2B0) : hex(0xFF9A2A), alpha)), 1.0f,
        boxAround(at, size * 4 + 4));
  }

  // Colour layers from the outside in; young frames are hot, old ones smoky.
  const Color smoke = hex(0x7A6E74);
  const float heat = 1.0f - smoothstep(0.1f, 0.8f, t);
  struct Layer {
    float scale;
    Color hot;
  };
  // The two inner layers shrink over time; the smallest still has scale 0.08 at t = 1, clear of
  // the division by zero in cloud().
  const Layer layers[] = {{1.0f, hex(0xD8301A)},
                          {0.8f, hex(0xFF7A1A)},
                          {0.6f - 0.3f * t, hex(0xFFC93A)},
                          {0.38f - 0.3f * t, hex(0xFFF6D0)}};
  for (int i = 0; i < 4; ++i) {
    const Layer& l = layers[i];
    // Heat 1 gives the pure hot colour, heat 0 a smoke grey that is lighter for inner layers.
    Color col = mix(mix(smoke, lighten(smoke, 0.25f * static_cast<float>(i)), 0.5f), l.hot, heat);
    // The inner layers also fade with heat, so they are gone by t = 0.8, while the outer two
    // remain at 0.15 in the last frame.
    float alpha = i < 2 ? fade : fade * heat;
    if (alpha <= 0.01f) continue;
    Vec2 lightDir{-0.4f, -0.6f};
    fill(
        c, [&](Vec2 p) { return cloud(p, l.scale); },
        [&](Vec2 p) {
          // Light rims on the upper side of each layer.
          float side = dot(normalize(p - centre), lightDir);
          return withAlpha(lighten(col, 0.12f * std::max(side, 0.0f)), alpha);
        },
        1.0f, c.bounds());
  }
  // Dark shade at the bottom of the outer cloud, for volume.
  fill(
      c, [&](Vec2 p) { return cloud(p, 1.0f); },
      [&](Vec2 p) {
        // Zero at the centre line and above, full one radius below it.
        float k = smoothstep(0.0f, 1.0f, (p.y - centre.y) / radius);
        return withAlpha(hex(0x401010), 0.3f * k * fade);
      },
      1.0f, c.bounds());
  // White flash in the first frame.
  if (t < 0.15f) {
    fill(
        c, [&](Vec2 p) { return sdCircle(p, centre, radius * 0.45f); }, solid(withAlpha(kWhite, 0.9f)),
        radius * 0.5f, c.bounds());
  }
}

}  // namespace

void makeSparkSprites(Output& out) {
  {
    Canvas c(64, 64);
    drawFlame(c, Vec2{32, 50}, 40);
    out.png("sprites/fire.png", c);
  }
  {
    Canvas c(32, 32);
    fill(
        c, [&](Vec2 p) { return sdCircle(p, Vec2{16, 16}, 15.5f); },
        [&](Vec2 p) {
          float d = length(p - Vec2{16, 16}) / 15.5f;
          // The power makes the glow fall off faster than a straight ramp: halfway out, alpha is
          // 0.33 rather than 0.5.
          float a = std::pow(clamp01(1.0f - d), 1.6f);
          return withAlpha(kWhite, a);
        },
        1.0f, c.bounds());
    out.png("sprites/particle.png", c);
  }
  {
    Canvas c(64, 64);
    drawStarSprite(c, Vec2{32, 33}, 28);
    out.png("sprites/star.png", c);
  }
}

// Both ends are included. Dividing by kExplosionFrames - 1 puts frame 0 at t = 0 and frame 5 at
// exactly 1.
void makeExplosionFrames(Output& out, int first, int last) {
  for (int i = first; i <= last; ++i) {
    Canvas c(256, 256);
    drawExplosionFrame(c, static_cast<float>(i) / static_cast<float>(kExplosionFrames - 1));
    out.png("sprites/explosion_" + std::to_string(i) + ".png", c);
  }
}

}  // namespace gen
