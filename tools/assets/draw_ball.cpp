/*
 * Draws the balls and the bomb as stacked layers, each a signed distance function, negative inside
 * the shape, paired with a colour function and handed to fill. Later layers cover earlier ones, so
 * the order of calls is part of the look: shadow, body, symbol, gloss. The bomb reuses the same
 * shadow, body and gloss around its own fuse, cap and spark. Measures are mostly multiples of the
 * radius, so pictures scale with it, and each fill's box must be large enough for its shape plus
 * soft edge.
 */
#include "draw_ball.h"

#include "sdf.h"

namespace gen {

void drawSphereShadow(Canvas& c, Vec2 centre, float r, float strength) {
  // Shifted down and softened, so the shadow shows mainly below the body that is painted over it.
  Vec2 at = centre + Vec2{0, r * 0.08f};
  float soft = r * 0.2f;
  fill(
      c, [&](Vec2 p) { return sdCircle(p, at, r * 0.97f); }, solid(withAlpha(kBlack, strength)),
      soft, boxAround(at, r + soft));
}

void drawSphereBody(Canvas& c, Vec2 centre, float r, Color base) {
  const Color deep = saturate(darken(base, 0.5f), 0.25f);
  const Color lit = lighten(base, 0.18f);
  const Color rim = lighten(saturate(base, 0.2f), 0.35f);
  // Light from the upper left, towards the viewer.
  const float lx = -0.42f, ly = -0.62f, lz = 0.66f;
  fill(
      c, [&](Vec2 p) { return sdCircle(p, centre, r); },
      [&](Vec2 p) {
        // Treats the disc as a unit sphere seen from the front: q is the position across it and nz
        // the height of the surface normal towards the viewer.
        Vec2 q = (p - centre) / r;
        // Edge pixels can lie just outside the radius; without the cap the square root below would
        // get a negative number.
        float rr = std::min(dot(q, q), 1.0f);
        float nz = std::sqrt(1.0f - rr);
        // The light vector is close to unit length, so this stays within about 0 to 1. At the
        // centre it is 0.66, which is almost the plain base colour.
        float diffuse = std::max(0.0f, q.x * lx + q.y * ly + nz * lz);
        Color col = mix(deep, base, smoothstep(0.0f, 0.75f, diffuse));
        col = mix(col, lit, smoothstep(0.75f, 1.0f, diffuse));
        // Light bouncing up from below gives the bottom edge a coloured rim.
        float bounce = smoothstep(0.2f, 0.9f, q.y) * smoothstep(0.55f, 0.95f, rr);
        col = mix(col, rim, bounce * 0.45f);
        // Darkens the outline for roundness, but holds back where the bounced light already
        // colours it.
        col = darken(col, 0.18f * smoothstep(0.8f, 1.0f, rr) * (1.0f - bounce));
        return col;
      },
      1.0f, boxAround(centre, r + 1));
}

void drawSphereGloss(Canvas& c, Vec2 centre, float r, float strength) {
  // Broad soft sheen on the upper left.
  Vec2 sheen = centre + Vec2{-0.3f, -0.42f} * r;
  float tilt = -0.6f;
  fill(
      c,
      [&](Vec2 p) {
        // Turning the point backwards has the effect of tilting the ellipse, which is itself
        // defined upright.
        Vec2 q = rotateAbout(p, sheen, -tilt);
        return sdEllipse(q, sheen, Vec2{0.42f, 0.26f} * r);
      },
      [&](Vec2 p) {
        // White is strongest 0.3 r above the sheen's centre and gone 0.25 r below it.
        float t = clamp01((p.y - (sheen.y - 0.3f * r)) / (0.55f * r));
        return withAlpha(kWhite, mixf(0.75f, 0.0f, t) * strength);
      },
      r * 0.12f, boxAround(sheen, r * 0.5f));
  // Small sharp hot spot.
  Vec2 spot = centre + Vec2{-0.42f, -0.5f} * r;
  // The softness never drops below one pixel, which takes over for radii under 25.
  fill(
      c, [&](Vec2 p) { return sdEllipse(rotateAbout(p, spot, -tilt), spot, Vec2{0.12f, 0.07f} * r); },
      solid(withAlpha(kWhite, 0.9f * strength)), std::max(1.0f, r * 0.04f),
      boxAround(spot, r * 0.2f));
}

// Subtracting round from a distance grows the shape and rounds its corners. The triangle is shrunk
// first to make up for it: 0.86 s plus 0.16 s brings its corners to 1.02 s.
float symbolDistance(Symbol symbol, Vec2 p, Vec2 c, float s) {
  switch (symbol) {
    case Symbol::Heart:
      return sdHeart(p, c + Vec2{0, -0.02f * s}, 1.55f * s);
    case Symbol::Triangle: {
      const float round = 0.16f * s;
      auto tri = regularPolygon(c + Vec2{0, 0.14f * s}, 1.02f * s - round, 3);
      return sdPolygon(p, tri) - round;
    }
    case Symbol::Drop:
      return sdDrop(p, c + Vec2{0, 0.3f * s}, 0.66f * s, 0.04f * s, 1.25f * s);
    case Symbol::Star: {
      const float round = 0.08f * s;
      return sdPolygon(p, starPolygon(c + Vec2{0, 0.06f * s}, 1.0f * s, 0.44f * s, 5)) - round;
    }
    case Symbol::Diamond: {
      const float round = 0.1f * s;
      std::vector<Vec2> v = {c + Vec2{0, -1.0f * s}, c + Vec2{0.72f * s, 0},
                             c + Vec2{0, 1.0f * s}, c + Vec2{-0.72f * s, 0}};
      return sdPolygon(p, v) - round;
    }
    case Symbol::Square:
      return sdBox(p, c, Vec2{0.66f, 0.66f} * s, 0.18f * s);
    case Symbol::Plus: {
      float arm = 0.28f * s, len = 0.86f * s;
      // The smaller of two distances is the union of the two bars.
      return std::min(sdBox(p, c, Vec2{len, arm}, 0.1f * s), sdBox(p, c, Vec2{arm, len}, 0.1f * s));
    }
  }
  // A value outside the enum counts as far away everywhere, so nothing is drawn for it.
  return 1e9f;
}

void drawSymbol(Canvas& c, Vec2 centre, float r, Symbol symbol, Color base) {
  const float s = 0.44f * r;
  // Must hold the widest layer. The diamond's tip reaches 1.1 s, or 0.484 r; the shadow's shift,
  // growth and softness bring that to 0.674 r.
  const Box box = boxAround(centre, r * 0.7f);
  const Color edge = saturate(darken(base, 0.55f), 0.2f);
  // Drop shadow, then a dark rim, then the white face: readable on every colour.
  fill(
      c, [&](Vec2 p) { return symbolDistance(symbol, p, centre + Vec2{0, r * 0.05f}, s) - r * 0.04f; },
      solid(withAlpha(kBlack, 0.3f)), r * 0.1f, box);
  // Same shape grown by 0.045 r, so the face drawn next leaves a thin rim showing.
  fill(
      c, [&](Vec2 p) { return symbolDistance(symbol, p, centre, s) - r * 0.045f; },
      solid(withAlpha(edge, 0.75f)), 1.0f, box);
  const Color faceTop = kWhite;
  const Color faceBottom = lighten(base, 0.72f);
  fill(
      c, [&](Vec2 p) { return symbolDistance(symbol, p, centre, s); },
      vertical(centre.y - s, centre.y + s * 1.1f, faceTop, faceBottom), 1.0f, box);
}

void drawBall(Canvas& c, Vec2 centre, float r, const BallKind& kind, bool withSymbol,
              bool withShadow) {
  if (withShadow) drawSphereShadow(c, centre, r);
  drawSphereBody(c, centre, r, kind.base);
  // Printed before the gloss, so the highlight runs over the symbol as well.
  if (withSymbol) drawSymbol(c, centre, r, kind.symbol, kind.base);
  drawSphereGloss(c, centre, r);
}

void drawSpark(Canvas& c, Vec2 centre, float r) {
  fill(
      c, [&](Vec2 p) { return sdCircle(p, centre, r * 0.2f); },
      solid(withAlpha(hex(0xFFB020), 0.55f)), r * 1.3f, boxAround(centre, r * 1.2f));
  // Turned by 0.2 radians so the eight rays do not line up with the four-pointed core.
  auto rays = starPolygon(centre, r, r * 0.32f, 8, -kPi / 2 + 0.2f);
  fill(
      c, [&](Vec2 p) { return sdPolygon(p, rays); }, radial(centre, r, hex(0xFFF6A0), hex(0xFF7A10)),
      1.0f, boxAround(centre, r + 2));
  auto core = starPolygon(centre, r * 0.55f, r * 0.22f, 4, -kPi / 2);
  fill(
      c, [&](Vec2 p) { return sdPolygon(p, core) - r * 0.04f; }, solid(hex(0xFFFFF0)), 1.0f,
      boxAround(centre, r));
}

namespace {

// Quadratic Bezier as a chain of capsules.
float sdCurve(Vec2 p, Vec2 a, Vec2 ctrl, Vec2 b, float radius) {
  float d = 1e9f;
  Vec2 prev = a;
  const int steps = 14;
  for (int i = 1; i <= steps; ++i) {
    float t = static_cast<float>(i) / steps;
    // Repeated interpolation gives the curve point: at t = 0.5 it is a quarter of a, half of ctrl
    // and a quarter of b.
    Vec2 q = lerp(lerp(a, ctrl, t), lerp(ctrl, b, t), t);
    // Neighbouring capsules share an end point, and their round ends close the joints.
    d = std::min(d, sdCapsule(p, prev, q, radius));
    prev = q;
  }
  return d;
}

}  // namespace

// The spark's box ends about 1.6 r to the right of the centre and 1.75 r above it, so the canvas
// needs that much room.
void drawBomb(Canvas& c, Vec2 centre, float r) {
  const float capAngle = -kPi / 4;  // cap sits up and to the right
  const Vec2 dir = polar(capAngle, 1.0f);
  const Vec2 capCentre = centre + dir * (r * 0.96f);
  // The quarter turn lays the cap's long side across the radius. Its short side then spans about
  // 0.75 r to 1.17 r, which hides the fuse's start at 1.12 r.
  const float capTilt = capAngle + kPi / 2;

  drawSphereShadow(c, centre, r, 0.45f);
  // Fuse first, so the cap covers its root.
  const Vec2 fuseStart = centre + dir * (r * 1.12f);
  const Vec2 fuseEnd = centre + Vec2{1.05f, -1.2f} * r;
  const Vec2 ctrl = centre + Vec2{0.6f, -1.75f} * r;
  fill(
      c, [&](Vec2 p) { return sdCurve(p, fuseStart, ctrl, fuseEnd, r * 0.09f); },
      solid(hex(0x3A2414)), 1.0f, c.bounds());
  // Thinner than the dark pass by 0.03 r on each side, which remains as an outline.
  fill(
      c, [&](Vec2 p) { return sdCurve(p, fuseStart, ctrl, fuseEnd, r * 0.06f); },
      linear(fuseStart, fuseEnd, hex(0xB08858), hex(0xE8C890)), 1.0f, c.bounds());

  drawSphereBody(c, centre, r, hex(0xC0121E));
  // Blacken towards the lower right so it reads as a black-red bomb.
  fill(
      c, [&](Vec2 p) { return sdCircle(p, centre, r); },
      [&](Vec2 p) {
        Vec2 q = (p - centre) / r;
        // Grows along the lower-right diagonal; at the centre t is 0.5, giving an alpha of 0.425.
        float t = smoothstep(-0.9f, 0.9f, q.x * 0.55f + q.y * 0.85f);
        return withAlpha(hex(0x14060A), 0.85f * t);
      },
      1.0f, boxAround(centre, r + 1));
  // Metal cap.
  auto capShape = [&](Vec2 p) {
    Vec2 q = rotateAbout(p, capCentre, -capTilt);
    return sdBox(q, capCentre, Vec2{0.36f, 0.21f} * r, r * 0.07f);
  };
  fill(c, capShape, solid(hex(0x24242A)), 1.0f, c.bounds());
  // Adding to the distance shrinks the shape, so the dark cap beneath stays visible as a border.
  fill(
      c, [&](Vec2 p) { return capShape(p) + r * 0.045f; },
      [&](Vec2 p) {
        Vec2 q = rotate(p - capCentre, -capTilt);
        float t = clamp01(0.5f + q.x / (0.7f * r));
        return mix(hex(0xE4E8F0), hex(0x6A6E7A), t);
      },
      1.0f, c.bounds());
  drawSphereGloss(c, centre, r, 0.9f);
  // Comes last so that the burning end covers the tip of the fuse.
  drawSpark(c, fuseEnd, r * 0.46f);
}

}  // namespace gen
