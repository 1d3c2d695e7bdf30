#pragma once

#include "engine/render/FrameRecord.h"

#include <functional>
#include <optional>

namespace engine {

// A rectangle of output pixels, y down: columns [left, right), rows [top, bottom).
struct PixelBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool isEmpty() const { return right <= left || bottom <= top; }
    long long area() const {
        return isEmpty() ? 0 : static_cast<long long>(right - left) * (bottom - top);
    }
    bool contains(const PixelBox& other) const {
        return other.left >= left && other.right <= right && other.top >= top &&
               other.bottom <= bottom;
    }
    bool overlaps(const PixelBox& other) const {
        return other.left < right && left < other.right && other.top < bottom &&
               top < other.bottom;
    }
    // The smallest box holding both; an empty one adds nothing.
    PixelBox joined(const PixelBox& other) const;
    PixelBox clippedTo(const PixelBox& bounds) const;
    bool operator==(const PixelBox&) const = default;
};

// Where two frames may differ on the output, so that drawing `now` again only there, over
// the pixels `shown` left, gives the picture a full drawing of `now` would.
//
// The frames are walked side by side, triangle by triangle (every batch's indices in threes,
// in drawing order): a pixel outside the boxes of the triangles that differ sees the same
// triangles in the same order in both. A differing triangle takes along the triangles joined
// to it edge to edge, which SDL may draw together with it. Boxes are widened by a pixel each
// way, for the rounding of the rasteriser. Nothing (draw everything) when the frames do not line up:
// another clear colour, other passes into render targets, a batch of another texture or
// blend mode.
std::optional<PixelBox> changedArea(const FrameRecord& shown, const FrameRecord& now,
                                    const PixelBox& output);

// Whether the backend draws the upright quad at `indices[0..5]` of `command` exactly as it
// would without a clip: a copy of its pixels one for one or a plain colour. A picture scaled
// while it is drawn is resampled from where the clip cuts it and need not be.
using ClipSafeQuad = std::function<bool(const FrameRecord::Command& command, const int* indices)>;

// Grows `area` over every draw of `frame` that crosses its edge and would not be drawn the
// same cut by it (any triangle that is not part of a clip-safe quad), until none does.
PixelBox growOverClipUnsafeDraws(const FrameRecord& frame, PixelBox area, const PixelBox& output,
                                 const ClipSafeQuad& clipSafe);

} // namespace engine
