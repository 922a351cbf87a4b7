// White glyphs with a soft shadow, drawn to sit on the round button.
#include <functional>
#include <initializer_list>
#include <string>

#include "assets/families.h"
#include "assets/sdf.h"

namespace zentrel::assets {

namespace {

using Glyph = std::function<float(Vec2)>;

// Glyphs return a signed distance, negative inside, in the 128 x 128 canvas with y pointing down.
// Subtracting a constant, as with the cone here, swells a shape by that much and rounds its
// corners. std::min joins shapes.
float Speaker(Vec2 p) {
    float body = SdBox(p, Vec2{30, 64}, Vec2{10, 15}, 4);
    std::vector<Vec2> cone = {{36, 51}, {60, 31}, {60, 97}, {36, 77}};
    return OpSmoothUnion(body, SdPolygon(p, cone) - 4, 2);
}

float SoundOn(Vec2 p) {
    float d = Speaker(p);
    // Both waves share a centre near the mouth of the cone and open to the right, angle 0.
    d = std::min(d, SdArc(p, Vec2{58, 64}, 20, 5, 0, 0.8f));
    d = std::min(d, SdArc(p, Vec2{58, 64}, 36, 5, 0, 0.85f));
    return d;
}

float SoundOff(Vec2 p) {
    float d = Speaker(p);
    Vec2 c{90, 64};
    d = std::min(d, SdCapsule(p, c + Vec2{-14, -14}, c + Vec2{14, 14}, 6));
    d = std::min(d, SdCapsule(p, c + Vec2{14, -14}, c + Vec2{-14, 14}, 6));
    return d;
}

float Undo(Vec2 p) {
    std::vector<Vec2> head = {{22, 44}, {50, 22}, {50, 66}};
    float d = SdPolygon(p, head) - 3;
    d = std::min(d, SdCapsule(p, Vec2{44, 44}, Vec2{74, 44}, 8));
    // A half turn about (74, 70) with radius 26 runs from (74, 44) to (74, 96), exactly where the
    // two straight strokes end. Move one and the others must follow.
    d = std::min(d, SdArc(p, Vec2{74, 70}, 26, 8, 0, kPi / 2));
    d = std::min(d, SdCapsule(p, Vec2{74, 96}, Vec2{42, 96}, 8));
    return d;
}

float Restart(Vec2 p) {
    const Vec2 c{64, 66};
    const float radius = 34;
    // Gap at the upper right; the arrow head closes it at the top.
    float d = SdArc(p, c, radius, 8, kPi * 0.5f + kPi / 6, kPi * 0.83f);
    // The arc ends almost at this point, at about 269 degrees where 270 is the top, so the head
    // continues the stroke and points right into the gap.
    Vec2 top = c + Vec2{0, -radius};
    std::vector<Vec2> head = {top + Vec2{24, 0}, top + Vec2{-2, -21}, top + Vec2{-2, 21}};
    return std::min(d, SdPolygon(p, head) - 2);
}

// The same deal again: the restart arrow round a ball.
float Retry(Vec2 p) { return std::min(Restart(p), SdCircle(p, Vec2{64, 66}, 13)); }

float Advert(Vec2 p) {
    // Cutting the smaller box out of the larger leaves a frame 9 thick, with an empty middle for
    // the play triangle.
    float screen = OpCut(SdBox(p, Vec2{64, 62}, Vec2{46, 34}, 12), SdBox(p, Vec2{64, 62}, Vec2{37, 25}, 6));
    std::vector<Vec2> play = {{56, 49}, {56, 75}, {79, 62}};
    float d = std::min(screen, SdPolygon(p, play) - 3);
    d = std::min(d, SdCapsule(p, Vec2{62, 26}, Vec2{46, 10}, 4));
    d = std::min(d, SdCapsule(p, Vec2{66, 26}, Vec2{82, 10}, 4));
    d = std::min(d, SdCapsule(p, Vec2{44, 108}, Vec2{84, 108}, 5));
    // The neck spans y 93 to 109, overlapping both the frame, which ends at 96, and the foot, so
    // no seam shows.
    d = std::min(d, SdBox(p, Vec2{64, 101}, Vec2{6, 8}, 2));
    return d;
}

float Home(Vec2 p) {
    std::vector<Vec2> roof = {{64, 22}, {108, 60}, {20, 60}};
    float d = SdPolygon(p, roof) - 5;
    d = std::min(d, SdBox(p, Vec2{90, 36}, Vec2{6, 13}, 2));
    d = std::min(d, SdBox(p, Vec2{64, 80}, Vec2{32, 26}, 5));
    // The door is cut last, from the joined house. It reaches y 110 while the wall ends at 106, so
    // the doorway is open at the bottom and its lower rounded corners fall outside.
    return OpCut(d, SdBox(p, Vec2{64, 94}, Vec2{9, 16}, 4));
}

float Share(Vec2 p) {
    const Vec2 a{88, 32}, b{38, 64}, c{88, 96};
    float d = std::min({SdCircle(p, a, 15), SdCircle(p, b, 15), SdCircle(p, c, 15)});
    // The links run from centre to centre; the discs hide their ends.
    d = std::min(d, SdCapsule(p, a, b, 5.5f));
    return std::min(d, SdCapsule(p, b, c, 5.5f));
}

float Rate(Vec2 p) { return SdPolygon(p, StarPolygon(Vec2{64, 67}, 46, 20, 5)) - 4; }

float Back(Vec2 p) {
    std::vector<Vec2> head = {{22, 64}, {58, 28}, {58, 100}};
    float d = SdPolygon(p, head) - 4;
    // The shaft starts at x 50, 8 inside the head, to join without a gap.
    return std::min(d, SdBox(p, Vec2{78, 64}, Vec2{28, 12}, 5));
}

float Play(Vec2 p) {
    // The corners average x 64.7, so the triangle looks centred although its box lies right of the
    // middle.
    std::vector<Vec2> tri = {{46, 30}, {46, 98}, {102, 64}};
    return SdPolygon(p, tri) - 7;
}

float Close(Vec2 p) {
    float d = SdCapsule(p, Vec2{34, 34}, Vec2{94, 94}, 11);
    return std::min(d, SdCapsule(p, Vec2{94, 34}, Vec2{34, 94}, 11));
}

float Clock(Vec2 p) {
    const Vec2 c{64, 68};
    // Distance from a circle of radius 38 less 7 gives a rim from 31 to 45. The ticks below reach
    // 28.5 and so stay clear of it.
    float d = std::fabs(Length(p - c) - 38) - 7;
    d = std::min(d, SdBox(p, Vec2{64, 20}, Vec2{11, 5}, 3));
    d = std::min(d, SdBox(p, Vec2{64, 26}, Vec2{4, 6}, 1));
    d = std::min(d, SdCapsule(p, c, c + Vec2{0, -22}, 4.5f));
    d = std::min(d, SdCapsule(p, c, c + Vec2{16, 9}, 4.5f));
    for (int i = 0; i < 4; ++i) {
        Vec2 dir = Polar(kPi * 0.5f * static_cast<float>(i), 1.0f);
        d = std::min(d, SdCapsule(p, c + dir * 26, c + dir * 22, 2.5f));
    }
    return d;
}

float Gear(Vec2 p) {
    const Vec2 c{64, 64};
    float d = SdCircle(p, c, 32);
    for (int i = 0; i < 8; ++i) {
        Vec2 dir = Polar(kPi * 0.25f * static_cast<float>(i), 1.0f);
        // Teeth start at radius 30, inside the disc of 32, and reach 53 with their round ends. The
        // hub hole is cut after all eight are joined.
        d = std::min(d, SdCapsule(p, c + dir * 30, c + dir * 44, 9));
    }
    return OpCut(d, SdCircle(p, c, 13));
}

void DrawGlyph(Canvas& c, const Glyph& glyph) {
    Fill(
        c,
        [&](Vec2 p) {
            // The shadow is the same glyph 4 lower, painted first so that the white one covers it.
            // Glyphs need spare room below: the gear ends at y 117, its shadow's outline at 121 of
            // 128.
            return glyph(p - Vec2{0, 4});
        },
        Solid(WithAlpha(Hex(0x1A0830), 0.4f)), 7.0f, c.Bounds());
    // The gradient is fixed to the canvas, not the glyph, so all icons shade alike.
    Fill(c, glyph, Vertical(16, 112, kWhite, Hex(0xE6E8F4)), 1.0f, c.Bounds());
}

void MakeIconList(Output& out, std::initializer_list<std::pair<const char*, Glyph>> icons) {
    // Each icon gets a fresh canvas, and its name becomes part of the path, so names must differ
    // across both lists below.
    for (const auto& [name, glyph] : icons) {
        Canvas c(128, 128);
        DrawGlyph(c, glyph);
        out.Png(std::string("sprites/icon_") + name + ".png", c);
    }
}

}  // namespace

void MakeMenuIcons(Output& out) {
    // "settings" with Gear becomes sprites/icon_settings.png. Moving an entry to the other list
    // also moves it to a family that is made later.
    MakeIconList(out,
                 {{"sound_on", SoundOn}, {"sound_off", SoundOff}, {"share", Share}, {"rate", Rate}, {"play", Play}, {"settings", Gear}});
}

void MakeGameIcons(Output& out) {
    MakeIconList(out, {{"undo", Undo},
                       {"advert", Advert},
                       {"home", Home},
                       {"restart", Restart},
                       {"back", Back},
                       {"close", Close},
                       {"clock", Clock},
                       {"retry", Retry}});
}

}  // namespace zentrel::assets
