/*
 * Builds balls, their symbols, a spark and a bomb from layers of distance shapes that Fill turns
 * into coverage. Later layers blend over earlier ones, so the order of calls decides what hides
 * what: shadow, body, print, gloss. DrawBomb reuses the sphere layers around its own fuse and cap
 * and ends with DrawSpark. Shape sizes are fractions of the radius, while crisp edges stay one
 * pixel wide at any size. Nothing is kept between calls except the pixels on the canvas.
 */
#include "assets/draw_ball.h"

#include "assets/sdf.h"

namespace zentrel::assets {

void DrawSphereShadow(Canvas& c, Vec2 centre, float r, float strength) {
    // The shift makes the shadow show below and hide above: with its soft edge it reaches 0.08 +
    // 0.97 + 0.1 = 1.15 r under the centre but only 0.99 r over it.
    Vec2 at = centre + Vec2{0, r * 0.08f};
    float soft = r * 0.2f;
    Fill(
        c, [&](Vec2 p) { return SdCircle(p, at, r * 0.97f); }, Solid(WithAlpha(kBlack, strength)), soft, BoxAround(at, r + soft));
}

void DrawSphereBody(Canvas& c, Vec2 centre, float r, Colour base) {
    const Colour deep = Saturate(Darken(base, 0.5f), 0.25f);
    const Colour lit = Lighten(base, 0.18f);
    const Colour rim = Lighten(Saturate(base, 0.2f), 0.35f);
    // Light from the upper left, towards the viewer.
    const float lx = -0.42f, ly = -0.62f, lz = 0.66f;
    Fill(
        c, [&](Vec2 p) { return SdCircle(p, centre, r); },
        [&](Vec2 p) {
            Vec2 q = (p - centre) / r;
            // Edge pixels can have centres just outside the circle; without the cap the square
            // root below would get a negative number and yield NaN.
            float rr = std::min(Dot(q, q), 1.0f);
            float nz = std::sqrt(1.0f - rr);
            // nz is the height of the unit sphere at this point, so (q.x, q.y, nz) is the surface
            // normal. Negative ly means light from above, as y grows downwards. The middle of the
            // ball gets 0.66.
            float diffuse = std::max(0.0f, q.x * lx + q.y * ly + nz * lz);
            Colour col = Mix(deep, base, Smoothstep(0.0f, 0.75f, diffuse));
            col = Mix(col, lit, Smoothstep(0.75f, 1.0f, diffuse));
            // Light bouncing up from below gives the bottom edge a coloured rim.
            float bounce = Smoothstep(0.2f, 0.9f, q.y) * Smoothstep(0.55f, 0.95f, rr);
            col = Mix(col, rim, bounce * 0.45f);
            // Darkens the outline by up to 18%, but backs off where the bounce light has already
            // brightened it.
            col = Darken(col, 0.18f * Smoothstep(0.8f, 1.0f, rr) * (1.0f - bounce));
            return col;
        },
        1.0f, BoxAround(centre, r + 1));
}

void DrawSphereGloss(Canvas& c, Vec2 centre, float r, float strength) {
    // Broad soft sheen on the upper left.
    Vec2 sheen = centre + Vec2{-0.3f, -0.42f} * r;
    float tilt = -0.6f;
    Fill(
        c,
        [&](Vec2 p) {
            // SdEllipse takes no angle, so the point is turned the opposite way about the
            // ellipse's centre, which tilts the ellipse by 'tilt'.
            Vec2 q = RotateAbout(p, sheen, -tilt);
            return SdEllipse(q, sheen, Vec2{0.42f, 0.26f} * r);
        },
        [&](Vec2 p) {
            // Fades the sheen from 0.3 r above its centre to 0.25 r below it. At the centre t is
            // about 0.55, which leaves an alpha of about 0.34 at full strength.
            float t = Clamp01((p.y - (sheen.y - 0.3f * r)) / (0.55f * r));
            return WithAlpha(kWhite, Mixf(0.75f, 0.0f, t) * strength);
        },
        r * 0.12f, BoxAround(sheen, r * 0.5f));
    // Small sharp hot spot.
    Vec2 spot = centre + Vec2{-0.42f, -0.5f} * r;
    Fill(
        c,
        [&](Vec2 p) {
            return SdEllipse(RotateAbout(p, spot, -tilt), spot, Vec2{0.12f, 0.07f} * r);
        },
        Solid(WithAlpha(kWhite, 0.9f * strength)), std::max(1.0f, r * 0.04f), BoxAround(spot, r * 0.2f));
}

float SymbolDistance(Symbol symbol, Vec2 p, Vec2 c, float s) {
    switch (symbol) {
        case Symbol::Heart: return SdHeart(p, c + Vec2{0, -0.02f * s}, 1.55f * s);
        case Symbol::Triangle: {
            const float round = 0.16f * s;
            // The polygon is made smaller by 'round' and the subtraction below grows it back with
            // rounded corners, so the tips still reach 1.02 s from its centre. Star and Diamond
            // are not shrunk first, so their tips go beyond their nominal size.
            auto tri = RegularPolygon(c + Vec2{0, 0.14f * s}, 1.02f * s - round, 3);
            return SdPolygon(p, tri) - round;
        }
        case Symbol::Drop: return SdDrop(p, c + Vec2{0, 0.3f * s}, 0.66f * s, 0.04f * s, 1.25f * s);
        case Symbol::Star: {
            const float round = 0.08f * s;
            return SdPolygon(p, StarPolygon(c + Vec2{0, 0.06f * s}, 1.0f * s, 0.44f * s, 5)) - round;
        }
        case Symbol::Diamond: {
            const float round = 0.1f * s;
            std::vector<Vec2> v = {c + Vec2{0, -1.0f * s}, c + Vec2{0.72f * s, 0}, c + Vec2{0, 1.0f * s}, c + Vec2{-0.72f * s, 0}};
            return SdPolygon(p, v) - round;
        }
        case Symbol::Square: return SdBox(p, c, Vec2{0.66f, 0.66f} * s, 0.18f * s);
        case Symbol::Plus: {
            float arm = 0.28f * s, len = 0.86f * s;
            // The smaller of two distances describes the union, here of a flat and an upright bar.
            return std::min(SdBox(p, c, Vec2{len, arm}, 0.1f * s), SdBox(p, c, Vec2{arm, len}, 0.1f * s));
        }
    }
    // A value outside the cases gets a huge distance, so its coverage is zero and nothing is
    // painted.
    return 1e9f;
}

void DrawSymbol(Canvas& c, Vec2 centre, float r, Symbol symbol, Colour base) {
    const float s = 0.44f * r;
    // The box must hold the widest layer, the shadow. For Diamond that is 1.1 * 0.44 r for the tip
    // plus 0.05 r shift, 0.04 r growth and 0.05 r of soft edge, about 0.62 r. Larger symbols or
    // offsets need a larger box, or they are cut off.
    const Box box = BoxAround(centre, r * 0.7f);
    const Colour edge = Saturate(Darken(base, 0.55f), 0.2f);
    // Drop shadow, then a dark rim, then the white face: readable on every colour.
    Fill(
        c,
        [&](Vec2 p) {
            return SymbolDistance(symbol, p, centre + Vec2{0, r * 0.05f}, s) - r * 0.04f;
        },
        Solid(WithAlpha(kBlack, 0.3f)), r * 0.1f, box);
    // Grown by 0.045 r around the same centre as the face, so a band of that width stays visible
    // once the face is painted on top.
    Fill(
        c, [&](Vec2 p) { return SymbolDistance(symbol, p, centre, s) - r * 0.045f; }, Solid(WithAlpha(edge, 0.75f)), 1.0f, box);
    const Colour faceTop = kWhite;
    const Colour faceBottom = Lighten(base, 0.72f);
    Fill(
        c, [&](Vec2 p) { return SymbolDistance(symbol, p, centre, s); }, Vertical(centre.y - s, centre.y + s * 1.1f, faceTop, faceBottom),
        1.0f, box);
}

void DrawBall(Canvas& c, Vec2 centre, float r, const BallKind& kind, bool withSymbol, bool withShadow) {
    if (withShadow) DrawSphereShadow(c, centre, r);
    DrawSphereBody(c, centre, r, kind.base);
    if (withSymbol) DrawSymbol(c, centre, r, kind.symbol, kind.base);
    DrawSphereGloss(c, centre, r);
}

void DrawSpark(Canvas& c, Vec2 centre, float r) {
    // The ramp is much wider than the disc, so the glow has no flat core: coverage is about 0.72
    // at the centre and reaches zero at 0.2 r + 0.65 r = 0.85 r, inside the box.
    Fill(
        c, [&](Vec2 p) { return SdCircle(p, centre, r * 0.2f); }, Solid(WithAlpha(Hex(0xFFB020), 0.55f)), r * 1.3f,
        BoxAround(centre, r * 1.2f));
    auto rays = StarPolygon(centre, r, r * 0.32f, 8, -kPi / 2 + 0.2f);
    Fill(
        c, [&](Vec2 p) { return SdPolygon(p, rays); }, Radial(centre, r, Hex(0xFFF6A0), Hex(0xFF7A10)), 1.0f, BoxAround(centre, r + 2));
    auto core = StarPolygon(centre, r * 0.55f, r * 0.22f, 4, -kPi / 2);
    Fill(
        c, [&](Vec2 p) { return SdPolygon(p, core) - r * 0.04f; }, Solid(Hex(0xFFFFF0)), 1.0f, BoxAround(centre, r));
}

namespace {

// Quadratic Bezier as a chain of capsules.
float SdCurve(Vec2 p, Vec2 a, Vec2 ctrl, Vec2 b, float radius) {
    float d = 1e9f;
    Vec2 prev = a;
    const int steps = 14;
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / steps;
        // Repeated interpolation gives the point on the curve; at t = 0.5 it is a quarter of a,
        // half of ctrl and a quarter of b. Neighbouring capsules share an end point, so the round
        // ends close the joints.
        Vec2 q = Lerp(Lerp(a, ctrl, t), Lerp(ctrl, b, t), t);
        d = std::min(d, SdCapsule(p, prev, q, radius));
        prev = q;
    }
    return d;
}

}  // namespace

void DrawBomb(Canvas& c, Vec2 centre, float r) {
    const float capAngle = -kPi / 4;  // cap sits up and to the right
    const Vec2 dir = Polar(capAngle, 1.0f);
    const Vec2 capCentre = centre + dir * (r * 0.96f);
    // A quarter turn from dir, so the cap's long side lies across the direction it sticks out in.
    // Its half height of 0.21 r around 0.96 r reaches past the fuse's start at 1.12 r.
    const float capTilt = capAngle + kPi / 2;

    DrawSphereShadow(c, centre, r, 0.45f);
    // Fuse first, so the cap covers its root.
    const Vec2 fuseStart = centre + dir * (r * 1.12f);
    const Vec2 fuseEnd = centre + Vec2{1.05f, -1.2f} * r;
    const Vec2 ctrl = centre + Vec2{0.6f, -1.75f} * r;
    Fill(
        c, [&](Vec2 p) { return SdCurve(p, fuseStart, ctrl, fuseEnd, r * 0.09f); }, Solid(Hex(0x3A2414)), 1.0f, c.Bounds());
    // A thinner strand over the dark one, which leaves 0.03 r of dark outline on both sides.
    Fill(
        c, [&](Vec2 p) { return SdCurve(p, fuseStart, ctrl, fuseEnd, r * 0.06f); },
        Linear(fuseStart, fuseEnd, Hex(0xB08858), Hex(0xE8C890)), 1.0f, c.Bounds());

    DrawSphereBody(c, centre, r, Hex(0xC0121E));
    // Blacken towards the lower right so it reads as a black-red bomb.
    Fill(
        c, [&](Vec2 p) { return SdCircle(p, centre, r); },
        [&](Vec2 p) {
            Vec2 q = (p - centre) / r;
            // t is 0.5 at the centre, where the dark layer has an alpha of about 0.43, and it
            // nears 0 at the upper left, where the red body shows through.
            float t = Smoothstep(-0.9f, 0.9f, q.x * 0.55f + q.y * 0.85f);
            return WithAlpha(Hex(0x14060A), 0.85f * t);
        },
        1.0f, BoxAround(centre, r + 1));
    // Metal cap.
    auto capShape = [&](Vec2 p) {
        Vec2 q = RotateAbout(p, capCentre, -capTilt);
        return SdBox(q, capCentre, Vec2{0.36f, 0.21f} * r, r * 0.07f);
    };
    Fill(c, capShape, Solid(Hex(0x24242A)), 1.0f, c.Bounds());
    // Adding to the distance shrinks the shape, so the dark cap beneath remains as an outline
    // 0.045 r wide.
    Fill(
        c, [&](Vec2 p) { return capShape(p) + r * 0.045f; },
        [&](Vec2 p) {
            // Turns the point into the cap's own axes, so the metal gradient runs along its long
            // side and not across the screen.
            Vec2 q = Rotate(p - capCentre, -capTilt);
            float t = Clamp01(0.5f + q.x / (0.7f * r));
            return Mix(Hex(0xE4E8F0), Hex(0x6A6E7A), t);
        },
        1.0f, c.Bounds());
    // Comes after the dark layer and the cap, so that neither dims the highlight.
    DrawSphereGloss(c, centre, r, 0.9f);
    DrawSpark(c, fuseEnd, r * 0.46f);
}

}  // namespace zentrel::assets
