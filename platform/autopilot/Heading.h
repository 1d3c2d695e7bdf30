#pragma once

#include "engine/base/Vec2.h"

#include <array>

namespace autopilot {

// Where the arrows held send the craft: -1, 0 or 1 on each axis (y up), as a player holding
// left, right, up, down or two of them at once.
struct Heading {
    int x = 0;
    int y = 0;

    constexpr bool operator==(const Heading&) const = default;
    constexpr bool isStill() const { return x == 0 && y == 0; }
    engine::Vec2 step(float perStepX, float perStepY) const {
        return {static_cast<float>(x) * perStepX, static_cast<float>(y) * perStepY};
    }
};

// Standing still first, then the eight arrows and their pairs.
inline constexpr std::array<Heading, 9> kEveryHeading{{
    {0, 0},
    {-1, 0},
    {1, 0},
    {0, 1},
    {0, -1},
    {-1, 1},
    {1, 1},
    {-1, -1},
    {1, -1},
}};

} // namespace autopilot
