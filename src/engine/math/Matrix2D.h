#pragma once
// A 2D affine transform, the only kind the UI needs: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
// Composition reads right to left like matrices: (A * B).TransformPoint(p) ==
// A.TransformPoint(B.TransformPoint(p)).
#include "engine/math/Vector2.h"

#include <cmath>
#include <numbers>

namespace engine {

struct Matrix2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Matrix2D Identity() { return {}; }
    static constexpr Matrix2D Translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static constexpr Matrix2D Scaling(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    // Counter-clockwise by `degrees` with y up, as a positive z turn shows on screen.
    static Matrix2D Rotation(float degrees) {
        float r = degrees * std::numbers::pi_v<float> / 180.0f;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    // Translation · Rotation · Scale, the order a transform applies them in.
    static Matrix2D TRS(Vector2 t, float degrees, Vector2 s) {
        if (degrees == 0) return {s.x, 0, 0, s.y, t.x, t.y};
        Matrix2D m = Rotation(degrees);
        return {m.a * s.x, m.b * s.x, m.c * s.y, m.d * s.y, t.x, t.y};
    }

    constexpr Matrix2D operator*(const Matrix2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr Vector2 TransformPoint(Vector2 p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    constexpr Vector2 TransformVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    constexpr float Determinant() const { return a * d - b * c; }
    constexpr bool IsInvertible() const { return Determinant() != 0; }
    // The inverse; a singular matrix (a zero scale) gives the identity, callers check IsInvertible first
    // where that matters.
    constexpr Matrix2D Inverse() const {
        float det = Determinant();
        if (det == 0) return {};
        float inv = 1.0f / det;
        float ia = d * inv, ib = -b * inv, ic = -c * inv, id = a * inv;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    constexpr Vector2 translation() const { return {tx, ty}; }
    // Length of the transformed unit axes: the scale a shear-free matrix carries.
    Vector2 AxisScale() const { return {std::sqrt(a * a + b * b), std::sqrt(c * c + d * d)}; }
    // The turn of the x axis in degrees, counter-clockwise.
    float RotationDegrees() const { return std::atan2(b, a) * 180.0f / std::numbers::pi_v<float>; }
};

} // namespace engine
