#pragma once
// Vectors and the interpolation helpers the board's motions are written against.
#include <cmath>

namespace zen {

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vec3 operator*(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    friend bool operator==(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    float SqrLength() const { return x * x + y * y + z * z; }
};

float Clamp01(float t);
// Hermite ease between from and to; exactly `to` once t >= 1.
float SmoothStep(float from, float to, float t);
// Steps current towards target by at most maxStep; returns target itself when within reach.
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxStep);
// Turns direction a towards b by fraction t of the angle, length blended linearly.
Vec3 Slerp(Vec3 a, Vec3 b, float t);
// Positions are "the same" when their squared distance is below 1e-10 (as a float).
bool NearlyEqual(Vec3 a, Vec3 b);

}  // namespace zen
