/*
 * Draws the fire, particle, star and explosion sprites from distance shapes, painted back to
 * front, so the order of the Fill calls decides what covers what. The first three are drawn and
 * written at once. The explosion is a set of Picture entries, one per frame, which
 * MakeExplosionFrames and MakeExplosionSteps both take from ExplosionPictures. A frame depends on
 * its time t alone and reseeds its own random numbers, so no frame needs another drawn first.
 */
#include <array>
#include <string>
#include <utility>

#include "assets/draw_ball.h"
#include "assets/families.h"
#include "assets/rng.h"
#include "assets/sdf.h"
#include "assets/steps.h"

namespace zentrel::assets {

namespace {

// Flame: nested tongues, red outside to white-yellow inside, tip up.
void DrawFlame(Canvas& c, Vec2 base, float size) {
    // A wide, half-transparent glow goes down first, under the tongues; at size 40 its soft edge
    // is 24 pixels.
    Fill(
        c,
        [&](Vec2 p) {
            return SdCircle(p, base + Vec2{0, -0.35f * size}, 0.3f * size);
        },
        Solid(WithAlpha(Hex(0xFF7A1A), 0.5f)), size * 0.6f, c.Bounds());
    struct Layer {
        float scale;
        Colour bottom, top;
    };
    const Layer layers[] = {
        {1.0f, Hex(0xE8301C), Hex(0xFF7A1A)}, {0.72f, Hex(0xFF8A1E), Hex(0xFFC23A)}, {0.45f, Hex(0xFFE070), Hex(0xFFFBE0)}};
    for (const Layer& l : layers) {
        float s = size * l.scale;
        // Smaller tongues start a little higher, so the outer colour shows below them: at size 40
        // the 0.45 layer is raised 40 * 0.55 * 0.12 = 2.64 pixels.
        Vec2 foot = base + Vec2{0, -size * (1 - l.scale) * 0.12f};
        auto shape = [&](Vec2 p) {
            float body = SdDrop(p, foot, 0.36f * s, 0.02f * s, 0.95f * s);
            // Side tongues lean outwards.
            float left = SdDrop(RotateAbout(p, foot, 0.5f), foot + Vec2{-0.12f * s, 0}, 0.24f * s, 0.02f * s, 0.62f * s);
            float right = SdDrop(RotateAbout(p, foot, -0.45f), foot + Vec2{0.12f * s, 0}, 0.22f * s, 0.02f * s, 0.55f * s);
            return OpSmoothUnion(body, std::min(left, right), 0.08f * s);
        };
        Fill(c, shape, Vertical(foot.y - 0.9f * s, foot.y + 0.36f * s, l.top, l.bottom), 1.0f, c.Bounds());
    }
}

void DrawStarSprite(Canvas& c, Vec2 centre, float r) {
    auto star = StarPolygon(centre, r, r * 0.47f, 5);
    const float round = r * 0.07f;
    Fill(
        c, [&](Vec2 p) { return SdPolygon(p, star) - round; }, Solid(WithAlpha(Hex(0xFFB000), 0.5f)), r * 0.25f, c.Bounds());
    Fill(
        c, [&](Vec2 p) { return SdPolygon(p, star) - round; }, Solid(Hex(0xC86A00)), 1.0f, c.Bounds());
    // The face is the same outline pulled in by 0.08 r, which leaves the darker fill showing as a
    // rim. At r = 28 the outline lies 1.96 pixels outside the polygon and the rim is 2.24 wide.
    Fill(
        c, [&](Vec2 p) { return SdPolygon(p, star) - round + r * 0.08f; },
        Vertical(centre.y - r, centre.y + r, Hex(0xFFF3A0), Hex(0xFFA000)), 1.0f, c.Bounds());
    // Facets: the upper-left half of every arm catches the light.
    Fill(
        c,
        [&](Vec2 p) {
            float inside = SdPolygon(p, star) - round + r * 0.08f;
            Vec2 q = p - centre;
            float a = std::atan2(q.y, q.x) + kPi / 2;                             // 0 at the top tip
            float arm = std::fmod(a + 2 * kPi + kPi / 5, 2 * kPi / 5) - kPi / 5;  // -..+ within an arm
            // The angle within the arm times the distance from the centre approximates the
            // distance to the arm's middle line, negative on its anticlockwise side. A point 10
            // degrees clockwise of the top tip gives (10 + 360 + 36) mod 72 - 36 = 10, so it is
            // left out; 10 degrees the other way gives -10 and is lit. The added full turn keeps
            // fmod's input positive.
            return std::max(inside, arm * Length(q));
        },
        Solid(WithAlpha(kWhite, 0.28f)), 1.0f, c.Bounds());
    Fill(
        c,
        [&](Vec2 p) {
            return SdEllipse(p, centre + Vec2{-0.18f, -0.32f} * r, Vec2{0.14f, 0.08f} * r);
        },
        Solid(WithAlpha(kWhite, 0.85f)), 2.0f, c.Bounds());
}

// One frame of the cartoon blast, t from 0 (flash) to 1 (fading smoke).
void DrawExplosionFrame(Canvas& c, float t) {
    const Vec2 centre{128, 128};
    // Growth ends at t = 1 / 1.4, about 0.71, so with six frames the last two (t = 0.8 and 1)
    // share one radius and differ only in shading and fading.
    const float grow = EaseOut(std::min(1.0f, t * 1.4f));
    const float radius = 54 + 56 * grow;
    const float fade = 1.0f - 0.85f * Smoothstep(0.45f, 1.0f, t);  // last frame a faint wisp
    Rng rng(7);

    // Puffs on a ring plus a middle one; fixed seed so frames match.
    struct Puff {
        Vec2 at;
        float r;
    };
    std::vector<Puff> puffs;
    const int count = 9;
    for (int i = 0; i < count; ++i) {
        // Each puff draws its angle, distance and size in this order; an extra draw or a changed
        // order reshapes the cloud in every frame.
        float a = 2 * kPi * static_cast<float>(i) / count + rng.Range(-0.2f, 0.2f);
        float dist = rng.Range(0.5f, 0.62f);
        puffs.push_back({Polar(a, dist), rng.Range(0.36f, 0.48f)});
    }
    puffs.push_back({{0, 0}, 0.62f});
    // Inner layers are the same cloud, smaller and nudged towards the light.
    auto cloud = [&](Vec2 p, float scale) {
        Vec2 middle = centre + Vec2{-0.08f, -0.1f} * radius * (1.0f - scale);
        // Puffs are stored in units of the cloud's radius, so the point is scaled down here and
        // the distance scaled back up on return, which keeps edge softness in pixels. The scale
        // must stay above zero; the smallest layer reaches 0.38 - 0.3 = 0.08 at t = 1.
        Vec2 q = (p - middle) / (radius * scale);
        float d = 1e9f;
        for (const Puff& f : puffs) d = OpSmoothUnion(d, Length(q - f.at) - f.r, 0.08f);
        return d * radius * scale;
    };

    // Spiky burst behind the cloud while it is young.
    if (t < 0.5f) {
        float k = 1.0f - t / 0.5f;
        auto burst = StarPolygon(centre, radius * (1.0f + 0.35f * k), radius * 0.72f, 12, -kPi / 2 + 0.13f);
        Fill(
            c, [&](Vec2 p) { return SdPolygon(p, burst); }, Solid(Hex(0xFFE04A)), 1.0f, c.Bounds());
        // The white star is turned 0.26 radians from the yellow one, about half the spacing of 12
        // tips, so its tips fall between the yellow tips.
        auto inner = StarPolygon(centre, radius * (0.9f + 0.25f * k), radius * 0.7f, 12, -kPi / 2 + 0.39f);
        Fill(
            c, [&](Vec2 p) { return SdPolygon(p, inner); }, Solid(Hex(0xFFFFFF)), 1.0f, c.Bounds());
    }
    // Sparks and debris flying out.
    Rng sparks(11);
    for (int i = 0; i < 14; ++i) {
        float a = sparks.Range(0, 2 * kPi);
        float speed = sparks.Range(0.9f, 1.5f);
        float size = sparks.Range(3.0f, 7.0f);
        // Sparks move outwards from 0.6 to 1.3 times radius * speed as t runs from 0 to 1. They
        // are painted before the cloud, which covers those still close in.
        Vec2 at = centre + Polar(a, radius * speed * (0.6f + 0.7f * t));
        Vec2 tail = at - Polar(a, size * 3.0f);
        float alpha = (1.0f - t) * 0.95f;
        // The box must hold the tail, 3 sizes back, plus a cap of up to 1 size; the other 4 pixels
        // leave room for the soft edge.
        Fill(
            c, [&](Vec2 p) { return SdCapsule(p, tail, at, size * (1.0f - 0.5f * t)); },
            Solid(WithAlpha(i % 3 == 0 ? Hex(0xFFF2B0) : Hex(0xFF9A2A), alpha)), 1.0f, BoxAround(at, size * 4 + 4));
    }

    // Colour layers from the outside in; young frames are hot, old ones smoky.
    const Colour smoke = Hex(0x7A6E74);
    const float heat = 1.0f - Smoothstep(0.1f, 0.8f, t);
    struct Layer {
        float scale;
        Colour hot;
    };
    const Layer layers[] = {
        {1.0f, Hex(0xD8301A)}, {0.8f, Hex(0xFF7A1A)}, {0.6f - 0.3f * t, Hex(0xFFC93A)}, {0.38f - 0.3f * t, Hex(0xFFF6D0)}};
    for (int i = 0; i < 4; ++i) {
        const Layer& l = layers[i];
        Colour col = Mix(Mix(smoke, Lighten(smoke, 0.25f * static_cast<float>(i)), 0.5f), l.hot, heat);
        // The two inner layers also fade with heat, which is gone by t = 0.8, so the last two of
        // six frames keep just the outer smoke and skip the rest.
        float alpha = i < 2 ? fade : fade * heat;
        if (alpha <= 0.01f) continue;
        Vec2 lightDir{-0.4f, -0.6f};
        Fill(
            c, [&](Vec2 p) { return cloud(p, l.scale); },
            [&](Vec2 p) {
                // Light rims on the upper side of each layer.
                float side = Dot(Normalised(p - centre), lightDir);
                // lightDir is about 0.72 long, not 1, so the rim lightens by at most 0.12 * 0.72,
                // about 0.09. The max keeps the far side from being darkened.
                return WithAlpha(Lighten(col, 0.12f * std::max(side, 0.0f)), alpha);
            },
            1.0f, c.Bounds());
    }
    // Dark shade at the bottom of the outer cloud, for volume.
    Fill(
        c, [&](Vec2 p) { return cloud(p, 1.0f); },
        [&](Vec2 p) {
            float k = Smoothstep(0.0f, 1.0f, (p.y - centre.y) / radius);
            return WithAlpha(Hex(0x401010), 0.3f * k * fade);
        },
        1.0f, c.Bounds());
    // White flash in the first frame.
    if (t < 0.15f) {
        Fill(
            c, [&](Vec2 p) { return SdCircle(p, centre, radius * 0.45f); }, Solid(WithAlpha(kWhite, 0.9f)), radius * 0.5f, c.Bounds());
    }
}

}  // namespace

void MakeSparkSprites(Output& out) {
    {
        Canvas c(64, 64);
        DrawFlame(c, Vec2{32, 50}, 40);
        out.Png("sprites/fire.png", c);
    }
    {
        Canvas c(32, 32);
        Fill(
            c,
            [&](Vec2 p) {
                return SdCircle(p, Vec2{16, 16}, 15.5f);
            },
            [&](Vec2 p) {
                float d = Length(p - Vec2{16, 16}) / 15.5f;
                // Opacity falls from 1 at the centre to about 0.33 halfway out. The clamp matters
                // at the soft edge, where d can pass 1 and pow of a negative base would give NaN.
                float a = std::pow(Clamp01(1.0f - d), 1.6f);
                return WithAlpha(kWhite, a);
            },
            1.0f, c.Bounds());
        out.Png("sprites/particle.png", c);
    }
    {
        Canvas c(64, 64);
        DrawStarSprite(c, Vec2{32, 33}, 28);
        out.Png("sprites/star.png", c);
    }
}

namespace {

// The frame number is a template argument, so each frame gets a plain function that needs only the
// canvas. Frame 2 of 6 is drawn at t = 2 / 5 = 0.4.
template <int I>
void DrawExplosion(Canvas& c) {
    DrawExplosionFrame(c, static_cast<float>(I) / static_cast<float>(kExplosionFrames - 1));
}

template <int... I>
std::array<Picture, sizeof...(I)> ExplosionPictures(std::integer_sequence<int, I...>) {
    static constexpr const char* kNames[] = {"sprites/explosion_0.png", "sprites/explosion_1.png", "sprites/explosion_2.png",
                                             "sprites/explosion_3.png", "sprites/explosion_4.png", "sprites/explosion_5.png"};
    // Changing kExplosionFrames without matching the name list stops the build here.
    static_assert(std::size(kNames) == kExplosionFrames);
    // The size goes with the fixed centre (128, 128) and the pixel radii in DrawExplosionFrame;
    // change them together.
    return {Picture{kNames[I], 256, 256, 64, DrawExplosion<I>}...};
}

}  // namespace

void MakeExplosionFrames(Output& out) {
    for (const Picture& p : ExplosionPictures(std::make_integer_sequence<int, kExplosionFrames>{})) MakePicture(out, p);
}

// Uses the same pictures in the same order as MakeExplosionFrames, so both ways give the same
// files.
std::unique_ptr<Steps> MakeExplosionSteps() {
    std::vector<std::unique_ptr<Steps>> parts;
    for (const Picture& p : ExplosionPictures(std::make_integer_sequence<int, kExplosionFrames>{})) parts.push_back(PictureInBands(p));
    return InTurn(std::move(parts));
}

}  // namespace zentrel::assets
