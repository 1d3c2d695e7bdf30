#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

#include <algorithm>

namespace engine {

// A node's own box kept relative to where the node is: what
// AffineTransform::applyToSize(size) gives, for a transform whose turn and scale stay put
// while its translation moves. A bullet flying straight keeps its turn, scale, anchor and
// picture for its whole flight; only its position changes from frame to frame.
//
// Each edge of the box is the translation plus the corner furthest that way. A sum rounds
// the same way as its exact value orders (a smaller offset never gives a larger sum), so the
// corner that wins does not depend on the translation, and adding the translation to that
// corner's offset gives the very float applyToSize() picks. The corner at the node's origin
// has no offset at all: applyToSize() takes the translation itself there. An offset of zero is
// kept as a negative zero, the one number whose sum with any float is that float, a negative
// zero too (a positive zero added would turn it positive).
class OffsetBox {
public:
    constexpr OffsetBox() = default;

    // For the turn and scale of `t` (a, b, c, d; its translation does not matter) and `size`.
    static constexpr OffsetBox of(const AffineTransform& t, const Size& size) {
        const float aw = t.a * size.width, bw = t.b * size.width;
        const float ch = t.c * size.height, dh = t.d * size.height;
        if (t.b == 0.0f && t.c == 0.0f) {
            // applyToSize()'s two corners: the origin and (w, h).
            return {Edges::over(0.0f, aw, aw, aw), Edges::over(0.0f, dh, dh, dh)};
        }
        return {Edges::over(0.0f, aw, ch, aw + ch), Edges::over(0.0f, bw, dh, bw + dh)};
    }

    // The box of the node whose transform has these turn and scale and `translation`.
    constexpr Rect at(Vec2 translation) const {
        const float minX = x.low(translation.x), maxX = x.high(translation.x);
        const float minY = y.low(translation.y), maxY = y.high(translation.y);
        return {minX, minY, maxX - minX, maxY - minY};
    }

private:
    // The smallest and largest corner offsets along one axis.
    struct Edges {
        float lowest = 0.0f, highest = 0.0f;

        static constexpr Edges over(float o0, float o1, float o2, float o3) {
            return {leavingAsIs(std::min({o0, o1, o2, o3})),
                    leavingAsIs(std::max({o0, o1, o2, o3}))};
        }
        static constexpr float leavingAsIs(float offset) { return offset == 0.0f ? -0.0f : offset; }
        constexpr float low(float t) const { return lowest + t; }
        constexpr float high(float t) const { return highest + t; }
    };

    constexpr OffsetBox(Edges xs, Edges ys) : x(xs), y(ys) {}

    Edges x, y;
};

} // namespace engine
