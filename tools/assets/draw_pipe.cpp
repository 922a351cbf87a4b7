#include "draw_pipe.h"

#include "sdf.h"

namespace gen {

namespace {

// Design-space measures.
constexpr float kCentreX = 64;
constexpr float kHalfWidth = 60;  // outer; walls 4 leave an inner width of 112
constexpr float kWall = 4;
constexpr float kTop = 10;
constexpr float kBottomCentre = 640 - 4 - kHalfWidth;  // centre of the round bottom

// U shape (closed at the bottom, cut flat at the top), design space.
float sdTube(Vec2 q, float grow) {
  float hw = kHalfWidth + grow;
  float d;
  if (q.y < kBottomCentre) {
    d = std::fabs(q.x - kCentreX) - hw;
  } else {
    d = length(q - Vec2{kCentreX, kBottomCentre}) - hw;
  }
  return std::max(d, kTop - q.y);
}

struct Mapper {
  PipePlacement at;
  Vec2 toDesign(Vec2 p) const { return (p - at.origin) / at.scale; }
  Box box() const {
    return {static_cast<int>(at.origin.x) - 2, static_cast<int>(at.origin.y) - 2,
            static_cast<int>(at.origin.x + 128 * at.scale) + 3,
            static_cast<int>(at.origin.y + 640 * at.scale) + 3};
  }
};

}  // namespace

void drawPipeBack(Canvas& c, PipePlacement at) {
  Mapper m{at};
  // Glass body: clearer in the middle, denser towards the walls.
  fill(
      c, [&](Vec2 p) { return sdTube(m.toDesign(p), 0) * at.scale; },
      [&](Vec2 p) {
        Vec2 q = m.toDesign(p);
        float edge = std::fabs(q.x - kCentreX) / kHalfWidth;
        if (q.y > kBottomCentre) edge = std::max(edge, length(q - Vec2{kCentreX, kBottomCentre}) / kHalfWidth);
        float a = 0.14f + 0.3f * std::pow(edge, 5.0f);
        return withAlpha(mix(hex(0xDDF2FF), hex(0xB8D8FF), edge), a);
      },
      1.0f, m.box());
}

void drawPipeFront(Canvas& c, PipePlacement at) {
  Mapper m{at};
  const float s = at.scale;
  // Wall: a bright ring just inside the outline.
  fill(
      c,
      [&](Vec2 p) {
        Vec2 q = m.toDesign(p);
        float d = sdTube(q, 0);
        float wall = std::fabs(d + kWall * 0.5f) - kWall * 0.5f;
        return std::max(wall, kTop - q.y) * s;
      },
      [&](Vec2 p) {
        Vec2 q = m.toDesign(p);
        float left = clamp01((kCentreX - q.x) / kHalfWidth);
        return withAlpha(mix(hex(0xE8F6FF), kWhite, left), 0.55f + 0.3f * left);
      },
      1.0f, m.box());
  // Long highlight on the left, thin one on the right.
  fill(
      c,
      [&](Vec2 p) {
        Vec2 q = m.toDesign(p);
        return sdCapsule(q, Vec2{kCentreX - 42, 40}, Vec2{kCentreX - 42, kBottomCentre - 10}, 5.5f) * s;
      },
      [&](Vec2 p) {
        Vec2 q = m.toDesign(p);
        float t = clamp01((q.y - 40) / (kBottomCentre - 50));
        return withAlpha(kWhite, 0.5f * (1.0f - 0.6f * t));
      },
      3.0f * s, m.box());
  fill(
      c,
      [&](Vec2 p) {
        Vec2 q = m.toDesign(p);
        return sdCapsule(q, Vec2{kCentreX + 47, 60}, Vec2{kCentreX + 47, kBottomCentre - 40}, 2.0f) * s;
      },
      solid(withAlpha(kWhite, 0.3f)), 2.0f * s, m.box());
  // Curved gleam round the bottom.
  fill(
      c,
      [&](Vec2 p) {
        Vec2 q = m.toDesign(p);
        return sdArc(q, Vec2{kCentreX, kBottomCentre}, kHalfWidth - 12, 3.0f, kPi * 0.62f, 0.42f) * s;
      },
      solid(withAlpha(kWhite, 0.4f)), 2.5f * s, m.box());
  // Rim: a rounded lip a little wider than the tube.
  auto lip = [&](Vec2 p) {
    Vec2 q = m.toDesign(p);
    return sdBox(q, Vec2{kCentreX, kTop + 1}, Vec2{63, 8}, 7) * s;
  };
  fill(c, lip, vertical(at.origin.y + 3 * s, at.origin.y + 19 * s, withAlpha(kWhite, 0.95f),
                        withAlpha(hex(0xA8C8F0), 0.9f)),
       1.0f, m.box());
  fill(
      c,
      [&](Vec2 p) {
        Vec2 q = m.toDesign(p);
        return sdBox(q, Vec2{kCentreX, kTop + 5}, Vec2{56, 1.2f}, 1.2f) * s;
      },
      solid(withAlpha(hex(0x5A7AB0), 0.5f)), 1.0f, m.box());
}

void drawPipeGlow(Canvas& c, PipePlacement at) {
  Mapper m{at};
  const Color gold = hex(0xFFD24A);
  fill(
      c,
      [&](Vec2 p) {
        Vec2 q = m.toDesign(p);
        return std::min(sdTube(q, 0), sdBox(q, Vec2{kCentreX, kTop + 1}, Vec2{63, 8}, 7)) * at.scale;
      },
      [&](Vec2 p) {
        Vec2 q = m.toDesign(p);
        float d = std::min(sdTube(q, 0), sdBox(q, Vec2{kCentreX, kTop + 1}, Vec2{63, 8}, 7));
        // Bright along the wall, fading inwards; the outside part is what
        // little room the sprite leaves, so it only glints.
        float inward = std::exp(-std::fabs(d + kWall * 0.5f) / 3.5f);
        float soft = std::exp(-std::max(-d, 0.0f) / 20.0f);
        float a = std::max(inward, 0.6f * soft);
        Color col = mix(gold, hex(0xFFF6C0), inward * 0.6f);
        return withAlpha(col, a);
      },
      1.0f, m.box());
  // Outer halo in the margin.
  fill(
      c,
      [&](Vec2 p) {
        Vec2 q = m.toDesign(p);
        float d = std::min(sdTube(q, 0), sdBox(q, Vec2{kCentreX, kTop + 1}, Vec2{63, 8}, 7));
        return std::max(-d, d - 4.0f) * at.scale;  // band just outside the outline
      },
      solid(withAlpha(gold, 0.45f)), 3.0f * at.scale, m.box());
}

}  // namespace gen
