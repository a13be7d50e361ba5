/*
 * Does componentwise float arithmetic by value, mostly usable in constant expressions; the length
 * functions and Lerp are built from the same operators, and 2D vectors convert in with z at 0.
 */
#pragma once
// Plain 3D vector: positions, scales and Euler angles (degrees) of transforms.
#include "engine/Vector2.h"

#include <cmath>

namespace engine {

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // A Vector2 can be passed wherever a Vector3 is expected, and its z silently becomes 0, so
    // assigning one over a full position loses the depth.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {} // NOLINT: implicit like the engine's vectors

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    // Compares exactly, with no tolerance, so results that differ only by rounding are unequal.
    constexpr bool operator==(const Vector3&) const = default;

    constexpr Vector2 xy() const { return {x, y}; }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // t is not clamped: from x = 2 to x = 6, t = 1.5 gives 2 + 4 * 1.5 = 8.
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 Zero() { return zero(); }
    static constexpr Vector3 One() { return one(); }
    static constexpr Vector3 FromXY(Vector2 v, float z = 0) { return {v.x, v.y, z}; }
    constexpr Vector2 XY() const { return xy(); }
    constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
};

// A member operator cannot take the float on its left, so this free one forwards to it.
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

} // namespace engine
