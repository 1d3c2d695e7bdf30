#pragma once

#include "platform/autopilot/DangerForecast.h"
#include "platform/autopilot/Heading.h"
#include "platform/autopilot/Sky.h"

#include "engine/base/Vec2.h"

namespace autopilot {

// How far ahead the steering looks: 40 steps, two thirds of a second.
inline constexpr int kLookAheadSteps = 40;
// A hit expected this soon on the best way out is danger near: time for the bomb.
inline constexpr int kDangerNearSteps = 12;

// Where the craft would like to be when nothing threatens it: over the nearest item worth
// fetching, else low on the screen under what it aims at (its guns fire straight up), else
// low in the middle of where it is.
engine::Vec2 wantedSpot(const Sky& sky);

struct SteeringChoice {
    Heading heading;         // the arrows to hold this step
    FlightPlan plan;         // the way of flying it belongs to
    Forecast forecast;       // what that way meets
    bool dangerNear = false; // even the best way is hit within kDangerNearSteps
};

// Picks the arrows to hold now. Every plan (each heading held, or held a little and then let
// go) is flown ahead over kLookAheadSteps; the plan hit latest (and least) wins, then the one
// keeping furthest from the shots, then the one ending nearest `goal`. Keeping `current` breaks
// ties, so the craft does not twitch between two equal ways.
SteeringChoice chooseHeading(const Sky& sky, Heading current, engine::Vec2 goal);

} // namespace autopilot
