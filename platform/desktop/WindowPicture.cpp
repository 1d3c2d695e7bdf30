/*
 * Fits the design area into the window once, at construction, and maps window points through that
 * box by scaling and turning y over. designPointAt only adds the bounds test before
 * designPointToward.
 */
#include "platform/desktop/WindowPicture.h"

#include "engine/render/Letterbox.h"

#include <cmath>

namespace host {

WindowPicture::WindowPicture(const engine::Size& window, const engine::Size& designSize)
    : design(designSize),
      box(engine::letterboxIn(static_cast<int>(std::lround(window.width)),
                              static_cast<int>(std::lround(window.height)), designSize)) {}

std::optional<engine::Vec2> WindowPicture::designPointAt(engine::Vec2 windowPoint) const {
    // The right and bottom edges are outside, so a box from 0 to 640 takes x from 0 to just under
    // 640.
    const bool inside = windowPoint.x >= static_cast<float>(box.left) &&
                        windowPoint.x < static_cast<float>(box.right) &&
                        windowPoint.y >= static_cast<float>(box.top) &&
                        windowPoint.y < static_cast<float>(box.bottom);
    if (!inside) {
        return std::nullopt;
    }
    return designPointToward(windowPoint);
}

engine::Vec2 WindowPicture::designPointToward(engine::Vec2 windowPoint) const {
    const float wide = static_cast<float>(box.right - box.left);
    const float high = static_cast<float>(box.bottom - box.top);
    // An empty box would divide by zero below.
    if (!(wide > 0.0f) || !(high > 0.0f)) {
        return engine::Vec2{0.0f, 0.0f};
    }
    // With a 1280x720 design in a box from (0, 60) to (640, 420), the point (320, 240) gives (640,
    // 360); y 30, on the bar above, gives 780.
    return engine::Vec2{(windowPoint.x - static_cast<float>(box.left)) * design.width / wide,
                        design.height -
                            (windowPoint.y - static_cast<float>(box.top)) * design.height / high};
}

} // namespace host
