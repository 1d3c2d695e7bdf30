#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

#include <optional>
#include <vector>

namespace autopilot {

// Something in the air that hurts the craft when its box meets the craft's hit box: an enemy
// shot or an enemy's body (an enemy rams). Its velocity is per game step, as the autopilot
// saw it move.
struct Obstacle {
    enum class Kind { Shot, Body };
    engine::Rect box;
    engine::Vec2 velocity;
    Kind kind = Kind::Shot;
};

// The battle as the autopilot sees it in one step, in the battle layer's coordinates (y up):
// the craft, how far one step of a held arrow moves it and where it may go, what can hit it,
// what it may pick up and what it would like to shoot at.
struct Sky {
    engine::Vec2 craft;
    engine::Size craftHitBox{30.0f, 30.0f};
    // The arrows move the craft this far in one step.
    float stepX = 5.5f;
    float stepY = 5.5f;
    // Where the craft's centre can be: the craft keeps its whole picture on the screen.
    engine::Rect craftRoom{68.0f, 64.5f, 1144.0f, 591.0f};
    std::vector<Obstacle> obstacles;
    std::vector<engine::Vec2> items;
    // The x of the enemy or boss worth flying under; none when nothing is in range.
    std::optional<float> aimX;
};

} // namespace autopilot
