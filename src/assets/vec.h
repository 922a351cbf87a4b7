// Small 2D maths for the asset generator. Image space: x right, y down.
#pragma once

#include <algorithm>
#include <cmath>

// The web build is optimised for size, which would leave these tiny helpers as calls in the
// per-pixel loops; inlining them changes no result.
#define GEN_INLINE inline __attribute__((always_inline))

namespace zentrel::assets {

constexpr float kPi = 3.14159265358979f;

struct Vec2 {
    float x = 0;
    float y = 0;
};

GEN_INLINE Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
GEN_INLINE Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
GEN_INLINE Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
GEN_INLINE Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
GEN_INLINE Vec2 operator*(float s, Vec2 a) { return {a.x * s, a.y * s}; }
GEN_INLINE Vec2 operator/(Vec2 a, float s) { return {a.x / s, a.y / s}; }
GEN_INLINE float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
GEN_INLINE float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
GEN_INLINE float Length(Vec2 a) { return std::sqrt(Dot(a, a)); }
GEN_INLINE Vec2 Normalised(Vec2 a) {
    float l = Length(a);
    return l > 0 ? a / l : Vec2{0, 0};
}
// Rotates v by the angle whose cosine and sine are c and s.
GEN_INLINE Vec2 Rotate(Vec2 v, float c, float s) { return {v.x * c - v.y * s, v.x * s + v.y * c}; }
GEN_INLINE Vec2 Rotate(Vec2 v, float angle) { return Rotate(v, std::cos(angle), std::sin(angle)); }
// Rotates p about centre c.
GEN_INLINE Vec2 RotateAbout(Vec2 p, Vec2 c, float angle) { return c + Rotate(p - c, angle); }
GEN_INLINE Vec2 Polar(float angle, float radius) { return {std::cos(angle) * radius, std::sin(angle) * radius}; }
GEN_INLINE Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }

GEN_INLINE float Clamp01(float v) { return v < 0.0f ? 0.0f : (1.0f < v ? 1.0f : v); }  // std::clamp's order
GEN_INLINE float Mixf(float a, float b, float t) { return a + (b - a) * t; }
GEN_INLINE float Smoothstep(float e0, float e1, float x) {
    float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}
GEN_INLINE float EaseOut(float t) { return 1 - (1 - t) * (1 - t); }

}  // namespace zentrel::assets
