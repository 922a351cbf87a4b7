// Mode pictures, level badges and the tutorial hand.
#include <string>

#include "assets/draw_ball.h"
#include "assets/draw_pipe.h"
#include "assets/draw_ui.h"
#include "assets/families.h"
#include "assets/sdf.h"
#include "assets/steps.h"

namespace zentrel::assets {

namespace {

// Soft round plate behind an illustration, so it reads on any panel.
void DrawPlate(Canvas& c, Colour tint) {
    const Vec2 centre{128, 128};
    Fill(
        c, [&](Vec2 p) { return SdCircle(p, centre, 112); },
        [&](Vec2 p) {
            // Fades outwards: alpha is 0.5 in the middle and about 0.27 at the rim, where t is 112
            // / 120.
            float t = Length(p - centre) / 120;
            return WithAlpha(tint, 0.5f * (1.0f - 0.5f * t));
        },
        12.0f, c.Bounds());
}

void DrawRegularMode(Canvas& c) {
    DrawPlate(c, Hex(0x8AD8FF));
    const auto& k = BallKinds();
    const float s = 0.33f;
    const float w = 128 * s;
    // Ball kinds by index, from the bottom up: 0 is red, 2 blue, 3 yellow. A -1 marks the end of a
    // stack, and nothing after it in the row is read.
    const int stacks[3][4] = {{0, 2, 0, 3}, {2, 3, -1, -1}, {3, 0, 2, -1}};
    for (int i = 0; i < 3; ++i) {
        // Centres the pipes at x = 70, 128 and 186. Each is 128 * 0.33 = 42 pixels wide, which
        // leaves about 16 between them.
        Vec2 topLeft{70 + 58.0f * static_cast<float>(i) - w / 2, 36};
        PipePlacement at{topLeft, s};
        // Back, then balls, then front: the balls look as if they are inside the pipe only in this
        // order.
        DrawPipeBack(c, at);
        for (int j = 0; j < 4; ++j) {
            if (stacks[i][j] < 0) break;
            // Offsets are in full-size pipe units and scaled by s: the lowest ball lands at y = 36
            // + 576 * 0.33 = 226 and each next one about 37 higher.
            Vec2 centre = topLeft + Vec2{64, 576 - 112.0f * static_cast<float>(j)} * s;
            DrawBall(c, centre, 55 * s, k[static_cast<std::size_t>(stacks[i][j])], true, true);
        }
        DrawPipeFront(c, at);
    }
    // A ball lifted over the middle pipe.
    DrawBall(c, Vec2{128, 24}, 55 * s, k[3], true, true);
}

void DrawBombMode(Canvas& c) {
    DrawPlate(c, Hex(0xFF9A7A));
    DrawBomb(c, Vec2{118, 148}, 80);
}

void DrawStopwatch(Canvas& c, Vec2 centre, float r) {
    // Crown and side button.
    Fill(
        c,
        [&](Vec2 p) {
            return SdBox(p, centre + Vec2{0, -r * 1.12f}, Vec2{r * 0.22f, r * 0.1f}, r * 0.05f);
        },
        Vertical(centre.y - r * 1.25f, centre.y - r, Hex(0xE8ECF4), Hex(0x8A92A4)), 1.0f, c.Bounds());
    Fill(
        c,
        [&](Vec2 p) {
            return SdBox(p, centre + Vec2{0, -r * 0.98f}, Vec2{r * 0.09f, r * 0.12f}, 2);
        },
        Solid(Hex(0x6A7284)), 1.0f, c.Bounds());
    Vec2 side = centre + Polar(-kPi / 4, r * 1.02f);
    Fill(
        c,
        [&](Vec2 p) {
            // Turning the sample point instead of the box lets the axis-aligned SdBox lie along
            // the radius.
            return SdBox(RotateAbout(p, side, kPi / 4), side, Vec2{r * 0.1f, r * 0.14f}, r * 0.04f);
        },
        Solid(Hex(0xA8B0C0)), 1.0f, c.Bounds());
    // Comes after the crown and button so that the case, drawn next, covers their inner ends.
    DrawSphereShadow(c, centre, r, 0.4f);
    // Case, bezel and face.
    Fill(
        c, [&](Vec2 p) { return SdCircle(p, centre, r); }, Vertical(centre.y - r, centre.y + r, Hex(0x4AD0FF), Hex(0x1A5ED8)), 1.0f,
        c.Bounds());
    Fill(
        c, [&](Vec2 p) { return SdCircle(p, centre, r * 0.8f); }, Solid(Hex(0x143C8C)), 1.0f, c.Bounds());
    Fill(
        c, [&](Vec2 p) { return SdCircle(p, centre, r * 0.76f); },
        Radial(centre + Vec2{-0.2f, -0.25f} * r, r * 1.1f, kWhite, Hex(0xD8E0F0)), 1.0f, c.Bounds());
    // Elapsed time as a warm wedge from twelve o'clock round to the hand.
    const float sweep = 2.2f;
    Fill(
        c,
        [&](Vec2 p) {
            Vec2 q = p - centre;
            float a = std::atan2(q.x, -q.y);  // 0 at twelve, clockwise positive
            // Distance to a ray from the centre: the perpendicular distance for points ahead of
            // it, or the distance to the centre itself for points behind.
            auto rayDistance = [&](float angle) {
                Vec2 u{std::sin(angle), -std::cos(angle)};
                return Dot(q, u) > 0 ? std::fabs(Cross(u, q)) : Length(q);
            };
            float edge = std::min(rayDistance(0), rayDistance(sweep));
            // Negative inside, as Fill's shapes expect. Angles run from -kPi to kPi, so this test
            // holds only while sweep stays below kPi; the left half of the face has negative
            // angles and counts as outside.
            float wedge = (a >= 0 && a <= sweep) ? -edge : edge;
            return std::max(Length(q) - r * 0.66f, wedge);
        },
        Solid(WithAlpha(Hex(0xFF9A3A), 0.55f)), 1.0f, c.Bounds());
    for (int i = 0; i < 12; ++i) {
        Vec2 dir = Polar(2 * kPi * static_cast<float>(i) / 12, 1.0f);
        // Every third mark starts further in, at twelve, three, six and nine o'clock. All end at
        // 0.68 of the radius.
        float inner = i % 3 == 0 ? 0.56f : 0.62f;
        Fill(
            c, [&](Vec2 p) { return SdCapsule(p, centre + dir * (r * inner), centre + dir * (r * 0.68f), r * 0.03f); },
            Solid(Hex(0x3A4460)), 1.0f, c.Bounds());
    }
    // Polar measures from the right-hand side, so -kPi / 2 moves zero to twelve o'clock, where the
    // wedge's angle starts.
    Vec2 hand = centre + Polar(-kPi / 2 + sweep, r * 0.58f);
    Fill(
        c, [&](Vec2 p) { return SdCapsule(p, centre, hand, r * 0.045f); }, Solid(Hex(0xE8323C)), 1.0f, c.Bounds());
    Fill(
        c, [&](Vec2 p) { return SdCircle(p, centre, r * 0.08f); }, Solid(Hex(0x3A4460)), 1.0f, c.Bounds());
    DrawSphereGloss(c, centre, r, 0.6f);
}

void DrawTimedMode(Canvas& c) {
    DrawPlate(c, Hex(0xFFE08A));
    DrawStopwatch(c, Vec2{128, 142}, 86);
}

// Badge with n balls on an arc across its upper half; the middle and
// bottom stay clear for the level number.
void DrawLevelBadge(Canvas& c, int n, const ButtonColours& colours) {
    // The face comes to 166 pixels, and the button box is 170 wide from x = 15, centred on the
    // 200-pixel badge.
    const float face = 200 * 0.85f - 4;
    DrawButton(c, {100 - face * 0.5f - 2, 0, face + 4, 200}, 44, colours);
    const Vec2 hub{100, 118};
    const float radius = 64;
    const float spread = (n <= 4 ? 110.0f : n <= 5 ? 130.0f : 160.0f) * kPi / 180;
    // The balls sit at both ends of the arc, so n balls have n - 1 gaps; n must be at least 2.
    const float step = spread / static_cast<float>(n - 1);
    // Under half the spacing along the arc, so neighbours don't touch. With 4 balls this gives
    // 18.8 and the cap of 17 applies; with 7 it gives about 13.7.
    const float ballR = std::min(17.0f, radius * step * 0.46f);
    for (int i = 0; i < n; ++i) {
        float a = -kPi / 2 - spread / 2 + step * static_cast<float>(i);
        const BallKind& kind = BallKinds()[static_cast<std::size_t>(i % 7)];
        DrawBall(c, hub + Polar(a, radius), ballR, kind, false, true);
    }
}

void DrawHand(Canvas& c) {
    // Cartoon glove pointing up; the fingertip is at about (67, 33).
    const Vec2 pivot{80, 100};
    const float tilt = -0.22f;
    const float size = 0.9f;
    // Maps a canvas point back into the upright, full-size space the hand's parts are laid out in,
    // so it applies the inverse turn and divides by size.
    auto toHand = [&](Vec2 p) { return pivot + Rotate(p - pivot, -tilt) / size; };
    auto hand = [&](Vec2 p) {
        Vec2 q = toHand(p);
        float finger = SdCapsule(q, Vec2{70, 42}, Vec2{70, 96}, 13);
        float palm = SdBox(q, Vec2{86, 112}, Vec2{32, 28}, 18);
        float knuckles = std::min({SdCircle(q, Vec2{94, 86}, 12.5f), SdCircle(q, Vec2{110, 92}, 12), SdCircle(q, Vec2{120, 104}, 11)});
        float thumb = SdCapsule(q, Vec2{60, 116}, Vec2{44, 92}, 11);
        // Smooth unions melt finger, palm, knuckles and thumb into one glove, while the cuff joins
        // through a plain min and keeps a crisp edge.
        float d = OpSmoothUnion(finger, palm, 6);
        d = OpSmoothUnion(d, knuckles, 5);
        d = OpSmoothUnion(d, thumb, 4);
        float cuff = SdBox(q, Vec2{88, 146}, Vec2{30, 10}, 5);
        // toHand divided lengths by size, so the distance is multiplied back into canvas pixels;
        // otherwise outline and edge widths would be off.
        return std::min(d, cuff) * size;
    };
    // The forward version of toHand, which keeps the ripples on the fingertip when tilt or size
    // changes.
    const Vec2 tip = pivot + Rotate(Vec2{70, 30} - pivot, tilt) * size;
    // Tap ripples above the fingertip.
    for (int i = 0; i < 2; ++i) {
        float r = 16 + 10 * static_cast<float>(i);
        Fill(
            c, [&](Vec2 p) { return SdArc(p, tip, r, 2.5f, -kPi / 2, 1.0f); },
            Solid(WithAlpha(kWhite, 0.9f - 0.3f * static_cast<float>(i))), 1.0f, c.Bounds());
    }
    // Sampling the hand 5 pixels higher draws its shadow 5 pixels lower. The wide edge blurs it,
    // and the outline and glove then cover most of it.
    Fill(
        c,
        [&](Vec2 p) {
            return hand(p - Vec2{0, 5});
        },
        Solid(WithAlpha(kBlack, 0.35f)), 8.0f, c.Bounds());
    // Grows the hand by 4 pixels; the glove on top leaves that band showing as its outline.
    Fill(
        c, [&](Vec2 p) { return hand(p) - 4; }, Solid(Hex(0x2A2040)), 1.0f, c.Bounds());
    Fill(
        c, hand, [&](Vec2 p) { return Mix(kWhite, Hex(0xD8DCEA), Clamp01((p.x - 60) / 80)); }, 1.0f, c.Bounds());
    // Finger creases and the cuff seam.
    auto crease = [&](Vec2 a, Vec2 b) {
        Fill(
            c, [&](Vec2 p) { return SdCapsule(toHand(p), a, b, 1.6f) * size; }, Solid(WithAlpha(Hex(0x2A2040), 0.6f)), 1.0f, c.Bounds());
    };
    crease({83, 90}, {83, 100});
    crease({102, 94}, {102, 104});
    crease({115, 100}, {114, 110});
    crease({64, 136}, {112, 136});
}

const Picture kModePictures[] = {{"sprites/mode_regular.png", 256, 256, 64, DrawRegularMode},
                                 {"sprites/mode_bomb.png", 256, 256, 64, DrawBombMode},
                                 {"sprites/mode_timed.png", 256, 256, 64, DrawTimedMode}};

}  // namespace

void MakeModePictures(Output& out) {
    for (const Picture& p : kModePictures) MakePicture(out, p);
}

// Uses the same table as MakeModePictures, so a picture added there is made on both routes.
std::unique_ptr<Steps> MakeModePictureSteps() {
    std::vector<std::unique_ptr<Steps>> parts;
    for (const Picture& p : kModePictures) parts.push_back(PictureInBands(p));
    return InTurn(std::move(parts));
}

void MakeLevelBadges(Output& out) {
    struct Level {
        const char* name;
        int balls;
        ButtonColours colours;
    };
    // Ball counts choose colours from the start of the palette: easy shows red, green, blue and
    // yellow, and hard shows all seven once.
    const Level levels[] = {{"easy", 4, GreenButton()},
                            {"normal", 5, OrangeButton()},
                            {"hard", 7, {Hex(0xFF6A9A), Hex(0xC8206A), Hex(0x8A1450), Hex(0x5A0C34)}}};
    for (const Level& l : levels) {
        Canvas c(200, 200);
        DrawLevelBadge(c, l.balls, l.colours);
        out.Png(std::string("sprites/level_") + l.name + ".png", c);
    }
    Canvas hand(160, 160);
    DrawHand(hand);
    out.Png("sprites/tutorial_hand.png", hand);
}

}  // namespace zentrel::assets
