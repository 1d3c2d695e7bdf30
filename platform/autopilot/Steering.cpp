#include "platform/autopilot/Steering.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace autopilot {

namespace {

// Low on the screen a shot coming down is seen longest before it arrives.
constexpr float kPatrolHeight = 150.0f;
// Items higher than this are left: up there the enemies are.
constexpr float kHighestItemFetched = 520.0f;
// Closer than this to a shot the craft has no room left to dodge the next one.
constexpr float kComfortGap = 26.0f;
// An item further than this is not worth leaving the aim for (the craft pulls in items within
// 200 px by itself).
constexpr float kFurthestItemFetched = 420.0f;

// What each part of a plan's cost weighs; a hit outweighs everything else.
constexpr float kHitSoonerCost = 10000.0f;
constexpr float kHitStepCost = 400.0f;
constexpr float kTightGapCost = 25.0f;
constexpr float kGoalDistanceCost = 1.0f;
constexpr float kWallCost = 40.0f;
constexpr float kWallMargin = 24.0f;
constexpr float kChangeCost = 4.0f;

// Held for the whole look-ahead, or for a few steps and then let go.
std::vector<FlightPlan> plansToWeigh() {
    std::vector<FlightPlan> plans;
    for (const Heading& heading : kEveryHeading) {
        plans.push_back({heading, kLookAheadSteps, heading});
    }
    for (const int steps : {5, 12, 22}) {
        for (const Heading& heading : kEveryHeading) {
            if (!heading.isStill()) {
                plans.push_back({heading, steps, Heading{}});
            }
        }
    }
    return plans;
}

bool nearWall(const Sky& sky, engine::Vec2 at) {
    const engine::Rect& room = sky.craftRoom;
    return at.x < room.getMinX() + kWallMargin || at.x > room.getMaxX() - kWallMargin ||
           at.y < room.getMinY() + kWallMargin || at.y > room.getMaxY() - kWallMargin;
}

float costOf(const Sky& sky, const FlightPlan& plan, const Forecast& seen,
             const std::vector<engine::Vec2>& path, Heading current, engine::Vec2 goal) {
    float cost = 0.0f;
    if (!seen.isSafe()) {
        cost += kHitSoonerCost * static_cast<float>(kLookAheadSteps + 1 - seen.firstHit);
        cost += kHitStepCost * static_cast<float>(seen.hitSteps);
    }
    cost += kTightGapCost * std::max(0.0f, kComfortGap - seen.closest);
    const engine::Vec2 end = path.back();
    cost += kGoalDistanceCost * end.distance(goal);
    if (nearWall(sky, end) && !nearWall(sky, goal)) {
        cost += kWallCost;
    }
    if (!(plan.first == current)) {
        cost += kChangeCost;
    }
    return cost;
}

} // namespace

engine::Vec2 wantedSpot(const Sky& sky) {
    const engine::Vec2* nearest = nullptr;
    for (const engine::Vec2& item : sky.items) {
        if (item.y > kHighestItemFetched || item.distance(sky.craft) > kFurthestItemFetched) {
            continue;
        }
        if (!nearest || item.distance(sky.craft) < nearest->distance(sky.craft)) {
            nearest = &item;
        }
    }
    if (nearest) {
        return *nearest;
    }
    const engine::Rect& room = sky.craftRoom;
    const float x = std::clamp(sky.aimX.value_or(sky.craft.x), room.getMinX(), room.getMaxX());
    return {x, std::clamp(kPatrolHeight, room.getMinY(), room.getMaxY())};
}

SteeringChoice chooseHeading(const Sky& sky, Heading current, engine::Vec2 goal) {
    SteeringChoice best;
    float bestCost = std::numeric_limits<float>::max();
    for (const FlightPlan& plan : plansToWeigh()) {
        const std::vector<engine::Vec2> path = flightPath(sky, plan, kLookAheadSteps);
        const Forecast seen = forecast(sky, path);
        const float cost = costOf(sky, plan, seen, path, current, goal);
        if (cost < bestCost) {
            bestCost = cost;
            best.heading = plan.firstSteps > 0 ? plan.first : plan.then;
            best.plan = plan;
            best.forecast = seen;
        }
    }
    best.dangerNear = !best.forecast.isSafe() && best.forecast.firstHit <= kDangerNearSteps;
    return best;
}

} // namespace autopilot
