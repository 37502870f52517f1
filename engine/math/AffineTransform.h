// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
#pragma once
#include "engine/math/Vec2.h"

namespace eng {

struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static AffineTransform make(float a, float b, float c, float d, float tx, float ty) {
        AffineTransform t; t.a = a; t.b = b; t.c = c; t.d = d; t.tx = tx; t.ty = ty; return t;
    }
    static AffineTransform translation(float x, float y) { return make(1, 0, 0, 1, x, y); }
    static AffineTransform scaling(float sx, float sy) { return make(sx, 0, 0, sy, 0, 0); }

    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Transforms a direction (no translation).
    Vec2 applyVector(const Vec2& v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

    // (this * o)(p) == this(o(p)): o is applied first.
    AffineTransform operator*(const AffineTransform& o) const {
        return make(a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                    a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty);
    }
    AffineTransform inverse() const {
        float det = a * d - b * c;
        if (det == 0.f) return AffineTransform();
        float id = 1.f / det;
        return make(d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id);
    }
    bool operator==(const AffineTransform& o) const {
        return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
    }
    static const AffineTransform IDENTITY;
};
inline const AffineTransform AffineTransform::IDENTITY{};

// Smallest axis-aligned rectangle holding the transformed rectangle.
Rect rectApplyTransform(const Rect& r, const AffineTransform& t);

}  // namespace eng
