#pragma once

#include "platform/autopilot/Heading.h"
#include "platform/autopilot/Sky.h"

#include "engine/base/Vec2.h"

#include <span>
#include <vector>

namespace autopilot {

// One way to fly the next steps: `first` held for `firstSteps` steps, then `then` held.
struct FlightPlan {
    Heading first;
    int firstSteps = 0;
    Heading then;
};

// Where the craft's centre is after each of the next `steps` steps of `plan`: one held arrow
// moves it one step length a step, and it never leaves its room (a wall stops it).
std::vector<engine::Vec2> flightPath(const Sky& sky, const FlightPlan& plan, int steps);

// What would meet the craft along a path, each obstacle carried on at the velocity it was seen
// with. The further ahead, the less sure the guess: an obstacle's box grows a little with every
// step looked ahead, so a near miss far off counts as a hit.
struct Forecast {
    int firstHit = 0; // the step (1-based) of the first hit; 0: none on the whole path
    int hitSteps = 0; // the steps of the path on which something hits
    // The smallest gap between the craft's hit box and an obstacle on the path, in pixels;
    // kFarAway when nothing comes near.
    float closest = kFarAway;

    static constexpr float kFarAway = 1.0e6f;
    bool isSafe() const { return firstHit == 0; }
};

Forecast forecast(const Sky& sky, std::span<const engine::Vec2> path);

// The box `obstacle` is expected to have `steps` steps from now, grown by the doubt of looking
// that far ahead.
engine::Rect expectedBox(const Obstacle& obstacle, int steps);

} // namespace autopilot
