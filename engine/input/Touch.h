#pragma once

#include "engine/base/Vec2.h"

namespace engine {

// One finger (or the mouse) on the screen, in design coordinates (y up).
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;
};

} // namespace engine
