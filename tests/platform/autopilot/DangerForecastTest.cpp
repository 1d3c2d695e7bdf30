#include "platform/autopilot/DangerForecast.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using autopilot::FlightPlan;
using autopilot::Heading;
using autopilot::Obstacle;
using autopilot::Sky;

// The craft low in the middle of the screen with its 30 x 30 hit box and the arrows' 5.5 px a
// step, as a battle has it.
Sky skyWithCraftAt(engine::Vec2 craft) {
    Sky sky;
    sky.craft = craft;
    return sky;
}

// An 8 x 16 enemy shot centred on `centre`.
Obstacle shotAt(engine::Vec2 centre, engine::Vec2 velocity) {
    return {{centre.x - 4.0f, centre.y - 8.0f, 8.0f, 16.0f}, velocity, Obstacle::Kind::Shot};
}

std::vector<engine::Vec2> standStill(const Sky& sky, int steps) {
    return autopilot::flightPath(sky, FlightPlan{Heading{}, steps, Heading{}}, steps);
}

TEST(DangerForecastTest, AShotComingStraightDownHitsAtTheStepItReachesTheHitBox) {
    Sky sky = skyWithCraftAt({640.0f, 150.0f});
    // The shot's lower edge 100 px above the hit box's upper edge (165), 5 px a step: it
    // touches the box after 20 steps, a little sooner for the doubt its box grows by.
    sky.obstacles.push_back(shotAt({640.0f, 273.0f}, {0.0f, -5.0f}));
    const autopilot::Forecast seen = autopilot::forecast(sky, standStill(sky, 40));
    EXPECT_FALSE(seen.isSafe());
    EXPECT_GE(seen.firstHit, 17);
    EXPECT_LE(seen.firstHit, 20);
    EXPECT_GT(seen.hitSteps, 5) << "the shot passes through the craft over several steps";
    EXPECT_EQ(seen.closest, 0.0f);
}

TEST(DangerForecastTest, ShotsThatPassBesideOrFlyAwayNeverHit) {
    const struct {
        const char* what;
        engine::Vec2 centre;
        engine::Vec2 velocity;
    } cases[] = {
        {"falling 60 px to the side", {700.0f, 300.0f}, {0.0f, -5.0f}},
        {"flying away upward", {640.0f, 220.0f}, {0.0f, 6.0f}},
        {"crossing above the craft's height", {400.0f, 260.0f}, {6.0f, 0.0f}},
        {"below the craft, falling", {640.0f, 80.0f}, {0.0f, -4.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Sky sky = skyWithCraftAt({640.0f, 150.0f});
        sky.obstacles.push_back(shotAt(c.centre, c.velocity));
        const autopilot::Forecast seen = autopilot::forecast(sky, standStill(sky, 40));
        EXPECT_TRUE(seen.isSafe()) << "first hit at step " << seen.firstHit;
        EXPECT_EQ(seen.hitSteps, 0);
        EXPECT_GT(seen.closest, 0.0f);
    }
}

// The doubt about where a shot will be grows with the steps looked ahead: a shot that misses by
// 10 px right away is a near miss that counts as a hit far ahead.
TEST(DangerForecastTest, TheDoubtGrowsWithTheStepsLookedAhead) {
    const Obstacle shot = shotAt({100.0f, 100.0f}, {1.0f, 0.0f});
    const engine::Rect soon = autopilot::expectedBox(shot, 1);
    const engine::Rect late = autopilot::expectedBox(shot, 40);
    EXPECT_GT(late.size.width, soon.size.width);
    EXPECT_GT(late.size.height, soon.size.height);
    EXPECT_FLOAT_EQ(late.getMidX() - soon.getMidX(), 39.0f) << "the box moves with the shot";

    Sky sky = skyWithCraftAt({640.0f, 150.0f});
    // 10 px from the side of the hit box, falling alongside it.
    sky.obstacles.push_back(shotAt({669.0f, 300.0f}, {0.0f, -5.0f}));
    EXPECT_TRUE(autopilot::forecast(sky, standStill(sky, 12)).isSafe());
    EXPECT_FALSE(autopilot::forecast(sky, standStill(sky, 40)).isSafe());
}

// A held arrow moves the craft its step length a step until the edge of its room, where it
// stays; letting go after a few steps leaves it there.
TEST(DangerForecastTest, TheFlightPathStopsAtTheWallsAndWhereTheArrowIsLetGo) {
    Sky sky = skyWithCraftAt({90.0f, 300.0f});
    const std::vector<engine::Vec2> left =
        autopilot::flightPath(sky, FlightPlan{Heading{-1, 0}, 40, Heading{-1, 0}}, 40);
    ASSERT_EQ(left.size(), 40u);
    EXPECT_FLOAT_EQ(left[0].x, 84.5f);
    EXPECT_FLOAT_EQ(left.back().x, sky.craftRoom.getMinX());
    EXPECT_FLOAT_EQ(left.back().y, 300.0f);

    const std::vector<engine::Vec2> shortHop =
        autopilot::flightPath(sky, FlightPlan{Heading{1, 1}, 4, Heading{}}, 10);
    EXPECT_FLOAT_EQ(shortHop[3].x, 112.0f);
    EXPECT_FLOAT_EQ(shortHop[3].y, 322.0f);
    EXPECT_EQ(shortHop.back(), shortHop[3]);
}

} // namespace
