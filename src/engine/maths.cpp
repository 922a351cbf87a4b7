/*
 * Implements the interpolation helpers as pure functions on values. SmoothStep and Slerp clamp t
 * first, so they never overshoot; MoveTowards is limited by distance instead.
 */
#include "engine/maths.h"

#include <algorithm>

namespace zen {

float Clamp01(float t) { return t < 0.f ? 0.f : (t > 1.f ? 1.f : t); }

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // With t = 0.25, h = -0.03125 + 0.1875 = 0.15625, so 0 to 10 gives 1.5625.
    float h = -2.f * t * t * t + 3.f * t * t;
    return to * h + from * (1.f - h);
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxStep) {
    Vec3 d = target - current;
    float sq = d.SqrLength();
    // The zero test also keeps the division below from dividing by zero. A negative maxStep never
    // arrives: it moves away from target.
    if (sq == 0.f || (maxStep >= 0.f && sq <= maxStep * maxStep)) return target;
    float dist = std::sqrt(sq);
    return current + d * (maxStep / dist);
}

static Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
static float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vec3 Slerp(Vec3 a, Vec3 b, float t) {
    t = Clamp01(t);
    float la = a.Length(), lb = b.Length();
    float len = la + (lb - la) * t;
    if (la < 1e-12f || lb < 1e-12f) return a + (b - a) * t;  // no direction to turn
    Vec3 ua = a * (1.f / la), ub = b * (1.f / lb);
    // Rounding can push the dot product just past 1, where acos returns NaN.
    float cosang = std::clamp(Dot(ua, ub), -1.f, 1.f);
    float angle = std::acos(cosang);
    // Nearly parallel vectors have a cross product too short to give an axis.
    if (angle < 1e-6f) return ua * len;
    Vec3 axis = Cross(ua, ub);
    if (axis.SqrLength() < 1e-12f) {
        // Opposite directions: turn through any perpendicular; z is never the tap axis here.
        axis = std::fabs(ua.x) < 0.9f ? Cross(ua, Vec3{1, 0, 0}) : Cross(ua, Vec3{0, 1, 0});
    }
    axis = axis * (1.f / axis.Length());
    // Rodrigues rotation of ua about axis by t * angle.
    float th = angle * t, c = std::cos(th), s = std::sin(th);
    Vec3 rotated = ua * c + Cross(axis, ua) * s + axis * (Dot(axis, ua) * (1.f - c));
    return rotated * len;
}

bool NearlyEqual(Vec3 a, Vec3 b) { return (a - b).SqrLength() < 9.99999944e-11f; }

}  // namespace zen
