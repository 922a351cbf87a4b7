// Small 2D maths for the asset generator. Image space: x right, y down.
#pragma once

#include <algorithm>
#include <cmath>

// The web build is optimised for size, which would leave these tiny helpers as calls in the
// per-pixel loops; inlining them changes no result.
#define GEN_INLINE inline __attribute__((always_inline))

namespace gen {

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
GEN_INLINE float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
GEN_INLINE float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
GEN_INLINE float length(Vec2 a) { return std::sqrt(dot(a, a)); }
GEN_INLINE Vec2 normalize(Vec2 a) {
  float l = length(a);
  return l > 0 ? a / l : Vec2{0, 0};
}
// Rotates v by the angle whose cosine and sine are c and s.
GEN_INLINE Vec2 rotate(Vec2 v, float c, float s) { return {v.x * c - v.y * s, v.x * s + v.y * c}; }
GEN_INLINE Vec2 rotate(Vec2 v, float angle) { return rotate(v, std::cos(angle), std::sin(angle)); }
// Rotates p about centre c.
GEN_INLINE Vec2 rotateAbout(Vec2 p, Vec2 c, float angle) { return c + rotate(p - c, angle); }
GEN_INLINE Vec2 polar(float angle, float radius) {
  return {std::cos(angle) * radius, std::sin(angle) * radius};
}
GEN_INLINE Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }

GEN_INLINE float clamp01(float v) { return v < 0.0f ? 0.0f : (1.0f < v ? 1.0f : v); }  // std::clamp's order
GEN_INLINE float mixf(float a, float b, float t) { return a + (b - a) * t; }
GEN_INLINE float smoothstep(float e0, float e1, float x) {
  float t = clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}
GEN_INLINE float easeOut(float t) { return 1 - (1 - t) * (1 - t); }

}  // namespace gen
