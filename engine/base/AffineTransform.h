#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

#include <algorithm>

namespace engine {

// 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static constexpr AffineTransform identity() { return {}; }

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    // The transform that applies `first` and then `*this`.
    constexpr AffineTransform operator*(const AffineTransform& first) const {
        return {a * first.a + c * first.b,        b * first.a + d * first.b,
                a * first.c + c * first.d,        b * first.c + d * first.d,
                a * first.tx + c * first.ty + tx, b * first.tx + d * first.ty + ty};
    }

    constexpr AffineTransform inverted() const {
        float det = a * d - b * c;
        if (det == 0.0f) {
            return identity();
        }
        float inv = 1.0f / det;
        return {
            d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }

    // Smallest axis-aligned rectangle holding the transformed rectangle.
    constexpr Rect apply(const Rect& r) const {
        if (b == 0.0f && c == 0.0f) {
            // Neither turned nor sheared (a batch or a container at rest, a sprite flying
            // straight up): two corners give the same box as four, at half the price.
            return spanOf(a * r.getMinX() + tx, a * r.getMaxX() + tx, d * r.getMinY() + ty,
                          d * r.getMaxY() + ty);
        }
        return boundsOf(
            {apply(Vec2{r.getMinX(), r.getMinY()}), apply(Vec2{r.getMaxX(), r.getMinY()}),
             apply(Vec2{r.getMinX(), r.getMaxY()}), apply(Vec2{r.getMaxX(), r.getMaxY()})});
    }

    // apply(Rect{0, 0, size.width, size.height}), a node's own box, to the last bit but for
    // the sign of a zero (which no comparison and no sum with a non-zero tells apart): with a
    // corner at the origin, half of the products above are of a zero, and a product of zero
    // added to a value leaves the value. Every bullet asks for its box every frame.
    constexpr Rect applyToSize(const Size& size) const {
        const float aw = a * size.width, bw = b * size.width;
        const float ch = c * size.height, dh = d * size.height;
        if (b == 0.0f && c == 0.0f) {
            return spanOf(tx, aw + tx, ty, dh + ty);
        }
        // The corners in the order apply() takes them: (0, 0), (w, 0), (0, h), (w, h).
        return boundsOf(
            {Vec2{tx, ty}, {aw + tx, bw + ty}, {ch + tx, dh + ty}, {aw + ch + tx, bw + dh + ty}});
    }

    // The box from x0 to x1 and from y0 to y1, whichever way round each pair is.
    static constexpr Rect spanOf(float x0, float x1, float y0, float y1) {
        const float minX = std::min(x0, x1), minY = std::min(y0, y1);
        return {minX, minY, std::max(x0, x1) - minX, std::max(y0, y1) - minY};
    }
    // The box around four corners, taken in their order (which decides the result where a
    // corner is not a number).
    static constexpr Rect boundsOf(const Vec2 (&p)[4]) {
        float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
        for (const Vec2& q : p) {
            minX = std::min(minX, q.x);
            maxX = std::max(maxX, q.x);
            minY = std::min(minY, q.y);
            maxY = std::max(maxY, q.y);
        }
        return {minX, minY, maxX - minX, maxY - minY};
    }
};

} // namespace engine
