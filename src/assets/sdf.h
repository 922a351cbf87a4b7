// Signed distance shapes in pixels: negative inside, positive outside.
// Unions are min(), cut-outs max(a, -b); coverage comes from the distance,
// which gives anti-aliasing and soft shadows from the same shape.
#pragma once

#include <vector>

#include "assets/vec.h"

namespace zentrel::assets {

GEN_INLINE float SdCircle(Vec2 p, Vec2 c, float r) { return Length(p - c) - r; }

// Axis-aligned box with rounded corners; half = half extents.
GEN_INLINE float SdBox(Vec2 p, Vec2 c, Vec2 half, float radius) {
    Vec2 q{std::fabs(p.x - c.x) - half.x + radius, std::fabs(p.y - c.y) - half.y + radius};
    Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Ellipse, approximate distance (good enough for soft highlights).
GEN_INLINE float SdEllipse(Vec2 p, Vec2 c, Vec2 radii) {
    Vec2 q = p - c;
    Vec2 n{q.x / radii.x, q.y / radii.y};
    return (Length(n) - 1.0f) * std::min(radii.x, radii.y);
}

// Line from a to b with round caps of radius r.
GEN_INLINE float SdCapsule(Vec2 p, Vec2 a, Vec2 b, float r) {
    Vec2 pa = p - a, ba = b - a;
    float h = Clamp01(Dot(pa, ba) / std::max(Dot(ba, ba), 1e-12f));
    return Length(pa - ba * h) - r;
}

// Any simple polygon.
GEN_INLINE float SdPolygon(Vec2 p, const std::vector<Vec2>& v) {
    float d = Dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        Vec2 e = v[j] - v[i];
        Vec2 w = p - v[i];
        Vec2 b = w - e * Clamp01(Dot(w, e) / Dot(e, e));
        d = std::min(d, Dot(b, b));
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// Ring segment of the given radius and half thickness with round ends,
// centred on direction midAngle (radians, image space) and spanning
// +-halfAperture around it.
GEN_INLINE float SdArc(Vec2 p, Vec2 c, float radius, float halfWidth, float midAngle, float halfAperture) {
    Vec2 q = Rotate(p - c, -midAngle);  // mid direction is now +x
    q.y = std::fabs(q.y);
    Vec2 end = Polar(halfAperture, radius);
    float ang = std::atan2(q.y, q.x);
    if (ang > halfAperture) return Length(q - end) - halfWidth;
    return std::fabs(Length(q) - radius) - halfWidth;
}

// Heart, point down, 'size' about its width.
GEN_INLINE float SdHeart(Vec2 p, Vec2 c, float size) {
    Vec2 q = (p - c) / size;
    q.y = 0.52f - q.y;  // to y-up with the point near the bottom
    q.x = std::fabs(q.x);
    float d;
    if (q.y + q.x > 1.0f) {
        d = Length(q - Vec2{0.25f, 0.75f}) - 0.35355339f;
    } else {
        Vec2 a = q - Vec2{0.0f, 1.0f};
        Vec2 b = q - Vec2{1, 1} * (0.5f * std::max(q.x + q.y, 0.0f));
        d = std::sqrt(std::min(Dot(a, a), Dot(b, b))) * (q.x - q.y > 0 ? 1.0f : -1.0f);
    }
    return d * size;
}

// Drop: round bottom of radius r1 at c, tapering up to a point of radius r2
// at height h above it.
GEN_INLINE float SdDrop(Vec2 p, Vec2 c, float r1, float r2, float h) {
    Vec2 q{std::fabs(p.x - c.x), c.y - p.y};
    float b = (r1 - r2) / h;
    float a = std::sqrt(1.0f - b * b);
    float k = Dot(q, Vec2{-b, a});
    if (k < 0.0f) return Length(q) - r1;
    if (k > a * h) return Length(q - Vec2{0.0f, h}) - r2;
    return Dot(q, Vec2{a, b}) - r1;
}

GEN_INLINE float OpUnion(float a, float b) { return std::min(a, b); }
GEN_INLINE float OpCut(float a, float b) { return std::max(a, -b); }
GEN_INLINE float OpIntersect(float a, float b) { return std::max(a, b); }
// Smooth union, blend radius k.
GEN_INLINE float OpSmoothUnion(float a, float b, float k) {
    float h = Clamp01(0.5f + 0.5f * (b - a) / k);
    return Mixf(b, a, h) - k * h * (1.0f - h);
}

// Star outline with 'points' tips; first tip at angle rot (-pi/2 points up).
GEN_INLINE std::vector<Vec2> StarPolygon(Vec2 c, float outer, float inner, int points, float rot = -kPi / 2) {
    std::vector<Vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        float r = (i % 2 == 0) ? outer : inner;
        v.push_back(c + Polar(rot + kPi * static_cast<float>(i) / static_cast<float>(points), r));
    }
    return v;
}

GEN_INLINE std::vector<Vec2> RegularPolygon(Vec2 c, float radius, int sides, float rot = -kPi / 2) {
    std::vector<Vec2> v;
    for (int i = 0; i < sides; ++i) { v.push_back(c + Polar(rot + 2 * kPi * static_cast<float>(i) / static_cast<float>(sides), radius)); }
    return v;
}

}  // namespace zentrel::assets
