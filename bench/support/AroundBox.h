#pragma once

#include "engine/base/Rect.h"

#include <algorithm>
#include <limits>

namespace bench {

// The box around a frame's targets, for the plain baselines: like the game's hit board, they
// test a bullet against it before the targets one by one. Around nothing it overlaps nothing.
struct AroundBox {
    float minX = std::numeric_limits<float>::infinity(), minY = minX;
    float maxX = -std::numeric_limits<float>::infinity(), maxY = maxX;

    void takeIn(const engine::Rect& r) {
        minX = std::min(minX, r.getMinX());
        minY = std::min(minY, r.getMinY());
        maxX = std::max(maxX, r.getMaxX());
        maxY = std::max(maxY, r.getMaxY());
    }
    // Touching edges count, as Rect::intersectsRect has it.
    bool overlaps(const engine::Rect& r) const {
        return !(maxX < r.getMinX() || r.getMaxX() < minX || maxY < r.getMinY() ||
                 r.getMaxY() < minY);
    }
};

} // namespace bench
