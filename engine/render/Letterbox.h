#pragma once

#include "engine/base/Size.h"
#include "engine/render/FrameDamage.h"

namespace engine {

// Where a picture of `shape`'s proportions goes on an output `wide` x `high` (pixels or
// points): the largest box of that shape that fits, centred, in whole units. What is left on
// two sides are the bars. A shape without an area fills the whole output.
PixelBox letterboxIn(int wide, int high, const Size& shape);

} // namespace engine
