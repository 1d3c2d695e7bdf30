/*
 * Predicts what a way of flying runs into. flightPath turns a plan into the craft's centre after
 * each step, and forecast walks that path beside the expected boxes of the obstacles, noting hits
 * and the smallest gap. Element 0 of a path belongs to step 1, so a path starts one step ahead and
 * not at the craft's present place.
 */
#include "platform/autopilot/DangerForecast.h"

#include <algorithm>
#include <cmath>

namespace autopilot {

namespace {

// How much an obstacle's box grows for the doubt of each step looked ahead, and for the rest
// (the step in which the arrows act is not the one in which the shots move), in pixels.
constexpr float kDoubtPerStep = 0.2f;
constexpr float kDoubtAlways = 3.0f;

// Zero when the boxes touch or overlap, else the straight distance between their nearest edges or
// corners: 3 apart in x and 4 in y gives 5.
float gapBetween(const engine::Rect& a, const engine::Rect& b) {
    const float dx = std::max({a.getMinX() - b.getMaxX(), b.getMinX() - a.getMaxX(), 0.0f});
    const float dy = std::max({a.getMinY() - b.getMaxY(), b.getMinY() - a.getMaxY(), 0.0f});
    if (dx == 0.0f && dy == 0.0f) {
        return 0.0f;
    }
    return std::sqrt(dx * dx + dy * dy);
}

engine::Rect hitBoxAt(const Sky& sky, engine::Vec2 centre) {
    return {centre.x - sky.craftHitBox.width / 2, centre.y - sky.craftHitBox.height / 2,
            sky.craftHitBox.width, sky.craftHitBox.height};
}

// The box covering everything `obstacle` sweeps over in the next `steps` steps.
engine::Rect sweptBox(const Obstacle& obstacle, int steps) {
    // Each edge of an expected box moves linearly with the steps, so the first and the last box
    // bound all those in between.
    const engine::Rect now = expectedBox(obstacle, 0);
    const engine::Rect then = expectedBox(obstacle, steps);
    const float minX = std::min(now.getMinX(), then.getMinX());
    const float minY = std::min(now.getMinY(), then.getMinY());
    const float maxX = std::max(now.getMaxX(), then.getMaxX());
    const float maxY = std::max(now.getMaxY(), then.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

} // namespace

std::vector<engine::Vec2> flightPath(const Sky& sky, const FlightPlan& plan, int steps) {
    std::vector<engine::Vec2> path;
    path.reserve(static_cast<std::size_t>(std::max(steps, 0)));
    engine::Vec2 at = sky.craft;
    const engine::Rect& room = sky.craftRoom;
    for (int step = 1; step <= steps; ++step) {
        const Heading heading = step <= plan.firstSteps ? plan.first : plan.then;
        at += heading.step(sky.stepX, sky.stepY);
        // Clamped after each step and not once at the end, so that steps pressed against a wall
        // are lost and a later heading starts from the wall. std::clamp needs a room whose width
        // and height are not negative.
        at.x = std::clamp(at.x, room.getMinX(), room.getMaxX());
        at.y = std::clamp(at.y, room.getMinY(), room.getMaxY());
        path.push_back(at);
    }
    return path;
}

engine::Rect expectedBox(const Obstacle& obstacle, int steps) {
    // Ten steps ahead the doubt is 3 + 0.2 * 10 = 5 pixels on each side, so a box 10 wide becomes
    // 20 wide.
    const float doubt = kDoubtAlways + kDoubtPerStep * static_cast<float>(steps);
    const engine::Vec2 moved = obstacle.box.origin + obstacle.velocity * static_cast<float>(steps);
    return {moved.x - doubt, moved.y - doubt, obstacle.box.size.width + 2 * doubt,
            obstacle.box.size.height + 2 * doubt};
}

Forecast forecast(const Sky& sky, std::span<const engine::Vec2> path) {
    Forecast result;
    // An empty path counts as safe, with closest left at kFarAway.
    if (path.empty()) {
        return result;
    }
    const int steps = static_cast<int>(path.size());
    // Only what can reach the path's surroundings at all is followed step by step.
    float minX = sky.craft.x, maxX = sky.craft.x, minY = sky.craft.y, maxY = sky.craft.y;
    for (const engine::Vec2& at : path) {
        minX = std::min(minX, at.x);
        maxX = std::max(maxX, at.x);
        minY = std::min(minY, at.y);
        maxY = std::max(maxY, at.y);
    }
    // A 30 by 30 hit box gives a reach of 90. Obstacles left out here never lower closest, so the
    // reach has to stay well above the gap the steering still charges for.
    const float reach = std::max(sky.craftHitBox.width, sky.craftHitBox.height) + 60.0f;
    const engine::Rect surroundings{minX - reach, minY - reach, maxX - minX + 2 * reach,
                                    maxY - minY + 2 * reach};
    std::vector<const Obstacle*> near;
    for (const Obstacle& obstacle : sky.obstacles) {
        if (sweptBox(obstacle, steps).intersectsRect(surroundings)) {
            near.push_back(&obstacle);
        }
    }
    for (int step = 1; step <= steps; ++step) {
        const engine::Rect craft = hitBoxAt(sky, path[static_cast<std::size_t>(step - 1)]);
        bool hit = false;
        for (const Obstacle* obstacle : near) {
            const engine::Rect box = expectedBox(*obstacle, step);
            const float gap = gapBetween(craft, box);
            result.closest = std::min(result.closest, gap);
            hit = hit || box.intersectsRect(craft);
        }
        if (hit) {
            ++result.hitSteps;
            if (result.firstHit == 0) {
                result.firstHit = step;
            }
        }
    }
    return result;
}

} // namespace autopilot
