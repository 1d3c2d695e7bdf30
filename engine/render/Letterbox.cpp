/*
 * Fits a shape into an output by comparing cross products, then derives the rounded side from the
 * exact one and centres the box.
 */
#include "engine/render/Letterbox.h"

#include <cmath>

namespace engine {

PixelBox letterboxIn(int wide, int high, const Size& shape) {
    const PixelBox whole{0, 0, wide, high};
    if (wide <= 0 || high <= 0 || !(shape.width > 0.0f) || !(shape.height > 0.0f) ||
        !std::isfinite(shape.width) || !std::isfinite(shape.height)) {
        return whole;
    }
    const double shapeWidth = shape.width;
    const double shapeHeight = shape.height;
    int width = wide;
    int height = high;
    // The side that fits exactly keeps every pixel; only the other one is rounded.
    if (wide * shapeHeight <= high * shapeWidth) {
        // A 1280x720 shape on 1920x1200 gets height 1080, leaving 60 rows above and below.
        height = static_cast<int>(std::lround(wide * shapeHeight / shapeWidth));
    } else {
        width = static_cast<int>(std::lround(high * shapeWidth / shapeHeight));
    }
    // An odd remainder leaves its extra pixel on the right or at the bottom.
    const int left = (wide - width) / 2;
    const int top = (high - height) / 2;
    return PixelBox{left, top, left + width, top + height};
}

} // namespace engine
