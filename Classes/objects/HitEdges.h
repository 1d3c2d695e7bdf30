#pragma once

#include "engine/base/Rect.h"

// A box by its edges, worked out once: a bullet tests its box against every target's, and a
// Rect adds its sizes to its origin again for every test.
struct HitEdges {
    float minX = 0.0f, minY = 0.0f, maxX = 0.0f, maxY = 0.0f;

    static constexpr HitEdges of(const engine::Rect& box) {
        return {box.getMinX(), box.getMinY(), box.getMaxX(), box.getMaxY()};
    }
    // Exactly Rect::intersectsRect: touching edges count as overlapping.
    constexpr bool overlaps(const HitEdges& o) const {
        return !(maxX < o.minX || o.maxX < minX || maxY < o.minY || o.maxY < minY);
    }
};
