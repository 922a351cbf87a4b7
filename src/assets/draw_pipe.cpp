#include "assets/draw_pipe.h"

#include "assets/sdf.h"

namespace zentrel::assets {

namespace {

// Design-space measures.
constexpr float kCentreX = 64;
constexpr float kHalfWidth = 60;  // outer; walls 4 leave an inner width of 112
constexpr float kWall = 4;
constexpr float kPipeTop = 10;
constexpr float kBottomCentre = 640 - 4 - kHalfWidth;  // centre of the round bottom

// U shape (closed at the bottom, cut flat at the top), design space.
float SdTube(Vec2 q, float grow) {
    float hw = kHalfWidth + grow;
    float d;
    if (q.y < kBottomCentre) {
        d = std::fabs(q.x - kCentreX) - hw;
    } else {
        d = Length(q - Vec2{kCentreX, kBottomCentre}) - hw;
    }
    return std::max(d, kPipeTop - q.y);
}

struct Mapper {
    PipePlacement at;
    Vec2 ToDesign(Vec2 p) const { return (p - at.origin) / at.scale; }
    Box PixelBox() const {
        return {static_cast<int>(at.origin.x) - 2, static_cast<int>(at.origin.y) - 2, static_cast<int>(at.origin.x + 128 * at.scale) + 3,
                static_cast<int>(at.origin.y + 640 * at.scale) + 3};
    }
};

}  // namespace

void DrawPipeBack(Canvas& c, PipePlacement at) {
    Mapper m{at};
    // Glass body: clearer in the middle, denser towards the walls.
    Fill(
        c, [&](Vec2 p) { return SdTube(m.ToDesign(p), 0) * at.scale; },
        [&](Vec2 p) {
            Vec2 q = m.ToDesign(p);
            float edge = std::fabs(q.x - kCentreX) / kHalfWidth;
            if (q.y > kBottomCentre) edge = std::max(edge, Length(q - Vec2{kCentreX, kBottomCentre}) / kHalfWidth);
            float a = 0.14f + 0.3f * std::pow(edge, 5.0f);
            return WithAlpha(Mix(Hex(0xDDF2FF), Hex(0xB8D8FF), edge), a);
        },
        1.0f, m.PixelBox());
}

void DrawPipeFront(Canvas& c, PipePlacement at) {
    Mapper m{at};
    const float s = at.scale;
    // Wall: a bright ring just inside the outline.
    Fill(
        c,
        [&](Vec2 p) {
            Vec2 q = m.ToDesign(p);
            float d = SdTube(q, 0);
            float wall = std::fabs(d + kWall * 0.5f) - kWall * 0.5f;
            return std::max(wall, kPipeTop - q.y) * s;
        },
        [&](Vec2 p) {
            Vec2 q = m.ToDesign(p);
            float left = Clamp01((kCentreX - q.x) / kHalfWidth);
            return WithAlpha(Mix(Hex(0xE8F6FF), kWhite, left), 0.55f + 0.3f * left);
        },
        1.0f, m.PixelBox());
    // Long highlight on the left, thin one on the right.
    Fill(
        c,
        [&](Vec2 p) {
            Vec2 q = m.ToDesign(p);
            return SdCapsule(q, Vec2{kCentreX - 42, 40}, Vec2{kCentreX - 42, kBottomCentre - 10}, 5.5f) * s;
        },
        [&](Vec2 p) {
            Vec2 q = m.ToDesign(p);
            float t = Clamp01((q.y - 40) / (kBottomCentre - 50));
            return WithAlpha(kWhite, 0.5f * (1.0f - 0.6f * t));
        },
        3.0f * s, m.PixelBox());
    Fill(
        c,
        [&](Vec2 p) {
            Vec2 q = m.ToDesign(p);
            return SdCapsule(q, Vec2{kCentreX + 47, 60}, Vec2{kCentreX + 47, kBottomCentre - 40}, 2.0f) * s;
        },
        Solid(WithAlpha(kWhite, 0.3f)), 2.0f * s, m.PixelBox());
    // Curved gleam round the bottom.
    Fill(
        c,
        [&](Vec2 p) {
            Vec2 q = m.ToDesign(p);
            return SdArc(q, Vec2{kCentreX, kBottomCentre}, kHalfWidth - 12, 3.0f, kPi * 0.62f, 0.42f) * s;
        },
        Solid(WithAlpha(kWhite, 0.4f)), 2.5f * s, m.PixelBox());
    // Rim: a rounded lip a little wider than the tube.
    auto lip = [&](Vec2 p) {
        Vec2 q = m.ToDesign(p);
        return SdBox(q, Vec2{kCentreX, kPipeTop + 1}, Vec2{63, 8}, 7) * s;
    };
    Fill(c, lip, Vertical(at.origin.y + 3 * s, at.origin.y + 19 * s, WithAlpha(kWhite, 0.95f), WithAlpha(Hex(0xA8C8F0), 0.9f)), 1.0f,
         m.PixelBox());
    Fill(
        c,
        [&](Vec2 p) {
            Vec2 q = m.ToDesign(p);
            return SdBox(q, Vec2{kCentreX, kPipeTop + 5}, Vec2{56, 1.2f}, 1.2f) * s;
        },
        Solid(WithAlpha(Hex(0x5A7AB0), 0.5f)), 1.0f, m.PixelBox());
}

void DrawPipeGlow(Canvas& c, PipePlacement at) {
    Mapper m{at};
    const Colour gold = Hex(0xFFD24A);
    Fill(
        c,
        [&](Vec2 p) {
            Vec2 q = m.ToDesign(p);
            return std::min(SdTube(q, 0), SdBox(q, Vec2{kCentreX, kPipeTop + 1}, Vec2{63, 8}, 7)) * at.scale;
        },
        [&](Vec2 p) {
            Vec2 q = m.ToDesign(p);
            float d = std::min(SdTube(q, 0), SdBox(q, Vec2{kCentreX, kPipeTop + 1}, Vec2{63, 8}, 7));
            // Bright along the wall, fading inwards; the outside part is what
            // little room the sprite leaves, so it only glints.
            float inward = std::exp(-std::fabs(d + kWall * 0.5f) / 3.5f);
            float soft = std::exp(-std::max(-d, 0.0f) / 20.0f);
            float a = std::max(inward, 0.6f * soft);
            Colour col = Mix(gold, Hex(0xFFF6C0), inward * 0.6f);
            return WithAlpha(col, a);
        },
        1.0f, m.PixelBox());
    // Outer halo in the margin.
    Fill(
        c,
        [&](Vec2 p) {
            Vec2 q = m.ToDesign(p);
            float d = std::min(SdTube(q, 0), SdBox(q, Vec2{kCentreX, kPipeTop + 1}, Vec2{63, 8}, 7));
            return std::max(-d, d - 4.0f) * at.scale;  // band just outside the outline
        },
        Solid(WithAlpha(gold, 0.45f)), 3.0f * at.scale, m.PixelBox());
}

}  // namespace zentrel::assets
