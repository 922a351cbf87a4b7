/*
 * Paints two pictures: the logo alone, and a square scene of three filled pipes with light rays,
 * twinkles and the logo. Each has a plain painter function, which a Picture record ties to a file
 * name, size and band height. MakePicture runs the painter once, while the stepped form of the
 * scene runs it again for each band, so the painter must give the same result on every run. Later
 * layers cover earlier ones, so call order is part of the composition.
 */
#include <algorithm>

#include "assets/draw_backdrop.h"
#include "assets/draw_ball.h"
#include "assets/draw_logo.h"
#include "assets/draw_pipe.h"
#include "assets/families.h"
#include "assets/sdf.h"
#include "assets/steps.h"

namespace zentrel::assets {

namespace {

// Lays a warm disc first and a white four-pointed star over it. The inner radius is a fifth of the
// outer one, which makes the points thin.
void DrawTwinkle(Canvas& c, Vec2 at, float r, float alpha) {
    Fill(
        c, [&](Vec2 p) { return SdCircle(p, at, r * 0.25f); }, Solid(WithAlpha(Hex(0xFFF0B0), alpha * 0.6f)), r * 1.4f,
        BoxAround(at, r * 1.5f));
    auto star = StarPolygon(at, r, r * 0.2f, 4);
    Fill(
        c, [&](Vec2 p) { return SdPolygon(p, star); }, Solid(WithAlpha(kWhite, alpha)), 1.0f, BoxAround(at, r + 2));
}

// A pipe holding 'count' balls of one colour, bottom up, at scale s.
void DrawFilledPipe(Canvas& c, Vec2 topLeft, float s, const BallKind& kind, int count, bool glow) {
    PipePlacement at{topLeft, s};
    if (glow) {
        Vec2 middle = topLeft + Vec2{64, 330} * s;
        Fill(
            c,
            [&](Vec2 p) {
                return SdBox(p, middle, Vec2{60, 310} * s, 60 * s);
            },
            Solid(WithAlpha(Hex(0xFFD24A), 0.75f)), 90 * s, BoxAround(middle, 180 * s, 440 * s));
        DrawPipeGlow(c, at);
    }
    // The balls must come between the two pipe layers, so that the front layer lands on top of
    // them.
    DrawPipeBack(c, at);
    for (int i = 0; i < count; ++i) {
        // Centres climb 112 units per ball and the radius is 55, which leaves a gap of 2 between
        // neighbours. The fifth ball (i = 4) sits at 576 - 448 = 128.
        Vec2 centre = topLeft + Vec2{64, 576 - 112.0f * static_cast<float>(i)} * s;
        DrawBall(c, centre, 55 * s, kind, true, true);
    }
    DrawPipeFront(c, at);
}

void DrawSharePicture(Canvas& c) {
    BackdropStyle style = MenuBackdrop();
    style.glowAt = {0.5f, 0.55f};
    style.glow = Hex(0xC8A8FF, 0.5f);
    style.bokehCount = 40;
    DrawBackdrop(c, style);
    // Soft light rays fanning out behind the pipes, in one pass.
    const Vec2 hub{512, 700};
    const float rayStep = 0.26f;
    Fill(
        c, [&](Vec2 p) { return p.y - (hub.y + 40); },
        [&](Vec2 p) {
            Vec2 q = p - hub;
            float dist = Length(q);
            float a = std::atan2(q.y, q.x) + kPi / 2;                              // 0 straight up
            // Rays lie at multiples of rayStep. For a = 0.30 the nearest is 0.26, so k = 0.04; at
            // dist 400 that is 16 pixels across against a width of 24, inside the fully lit core.
            float k = std::fabs(a / rayStep - std::round(a / rayStep)) * rayStep;  // angle to nearest ray
            float across = k * dist;                                               // pixels off its centre
            float width = 0.06f * dist;
            float ray = 1.0f - Smoothstep(width - 6, width + 6, across);
            // 1.6 is just over a quarter turn, so the sixth ray on either side (1.56) survives and
            // the lower half stays dark.
            if (std::fabs(a) > 1.6f) ray = 0;
            return WithAlpha(kWhite, 0.07f * ray * Clamp01(1.0f - dist / 800));
        },
        40.0f, Box{0, 0, 1024, 740});
    // Ground shadow under the pipes.
    Fill(
        c,
        [&](Vec2 p) {
            return SdEllipse(p, Vec2{512, 912}, Vec2{330, 26});
        },
        Solid(WithAlpha(Hex(0x0A0420), 0.45f)), 30.0f, c.Bounds());
    const float s = 0.78f;
    const float w = 128 * s;
    const auto& kinds = BallKinds();
    // Subtracting w / 2 centres the pipes on x = 262, 512 and 762; the glowing middle one stands
    // 30 pixels higher.
    DrawFilledPipe(c, Vec2{262 - w / 2, 410}, s, kinds[0], 5, false);
    DrawFilledPipe(c, Vec2{512 - w / 2, 380}, s, kinds[3], 5, true);
    DrawFilledPipe(c, Vec2{762 - w / 2, 410}, s, kinds[2], 5, false);
    const Vec2 twinkles[] = {{150, 420}, {880, 470}, {400, 360}, {640, 340}, {120, 760}, {910, 800}, {560, 300}, {330, 960}, {700, 975}};
    float size = 22;
    for (Vec2 t : twinkles) {
        DrawTwinkle(c, t, size, 0.9f);
        // Varies the sizes without randomness: 22, 19, 16, 13, then 24, 21, 18, 15, 12.
        size = size > 14 ? size - 3 : 24;
    }
    DrawLogo(c, Vec2{32, 40}, 1.2f);
}

}  // namespace

namespace {

void DrawTitle(Canvas& c) { DrawLogo(c, Vec2{0, 0}, 1.0f); }

}  // namespace

const Picture kTitlePicture{"sprites/title.png", 800, 260, 40, DrawTitle};

void MakeTitle(Output& out) { MakePicture(out, kTitlePicture); }

namespace {

const Picture kSharePicture{"image/Zentrel.png", 1024, 1024, 8, DrawSharePicture};  // the busiest band takes a few ms

}  // namespace

void MakeSharePicture(Output& out) { MakePicture(out, kSharePicture); }

std::unique_ptr<Steps> MakeSharePictureSteps() { return PictureInBands(kSharePicture); }

}  // namespace zentrel::assets
