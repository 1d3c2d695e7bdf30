#pragma once

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/render/FrameDamage.h"

#include <optional>

namespace host {

// The game's picture in its window: the design area at its own shape, in the largest such box
// centred in the window, with bars on the rest (as the renderer draws it). Maps window points
// (y down from the top-left corner, as SDL reports the mouse) to design points (y up).
class WindowPicture {
public:
    WindowPicture(const engine::Size& window, const engine::Size& design);

    // In window points.
    const engine::PixelBox& getBox() const { return box; }

    // The design point under a window point; none on a bar, where a touch must not begin.
    std::optional<engine::Vec2> designPointAt(engine::Vec2 windowPoint) const;
    // The same through the picture's scale wherever the point is, also past the picture's
    // edges: a touch that began on the picture and moved onto a bar goes on from there.
    engine::Vec2 designPointToward(engine::Vec2 windowPoint) const;

private:
    engine::Size design;
    engine::PixelBox box;
};

} // namespace host
