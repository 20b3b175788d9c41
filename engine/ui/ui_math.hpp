#pragma once
// A 2D affine map (rotation, scale, translation) from an object's local space
// to screen pixels. UI layout and hit tests compose these down the tree.
#include <cmath>

#include "engine/core/math.hpp"

namespace eng {

struct Affine2 {
    // Columns: x axis (a, b), y axis (c, d), translation (tx, ty).
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2 translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2 scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Affine2 rotate(float degrees) {
        // Most UI objects are not turned: the same numbers without two calls
        // of the maths library per object and frame (-sin(0) is -0).
        if (degrees == 0) return {1, 0, -0.0f, 1, 0, 0};
        const float r = degrees * 3.14159265358979f / 180.0f;
        return {std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
    }
    // Translation, then rotation, then scale, as an object's transform applies them.
    static Affine2 trs(Vec2 t, float degrees, Vec2 s) { return translate(t) * rotate(degrees) * scale(s); }

    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 apply_vector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    float determinant() const { return a * d - b * c; }
    Affine2 inverse() const {
        const float det = determinant();
        if (det == 0) return {0, 0, 0, 0, 0, 0};
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // Lengths of the mapped axes and the angle of the mapped x axis.
    Vec2 axis_scale() const { return {std::sqrt(a * a + b * b), std::sqrt(c * c + d * d)}; }
    float rotation_degrees() const {
        if (b == 0 && a > 0) return b;  // unturned: atan2 gives b's own signed zero
        return std::atan2(b, a) * 180.0f / 3.14159265358979f;
    }
};

// The axis-aligned box around a mapped rectangle.
Rect bounds_of(const Affine2& m, const Rect& local);
// The overlap of two rectangles (zero size when they do not meet).
Rect intersect(const Rect& a, const Rect& b);

}  // namespace eng
