#include "platform/autopilot/Steering.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using autopilot::Heading;
using autopilot::Obstacle;
using autopilot::Sky;

Obstacle shotAt(engine::Vec2 centre, engine::Vec2 velocity) {
    return {{centre.x - 4.0f, centre.y - 8.0f, 8.0f, 16.0f}, velocity, Obstacle::Kind::Shot};
}

// An enemy's 84 x 67 body centred on `centre`.
Obstacle bodyAt(engine::Vec2 centre, engine::Vec2 velocity) {
    return {{centre.x - 42.0f, centre.y - 33.5f, 84.0f, 67.0f}, velocity, Obstacle::Kind::Body};
}

// What flying the chosen heading's plan meets, looked at again from scratch.
autopilot::Forecast forecastOf(const Sky& sky, const autopilot::SteeringChoice& choice) {
    return autopilot::forecast(sky,
                               autopilot::flightPath(sky, choice.plan, autopilot::kLookAheadSteps));
}

// Each fixture is a sky in which one way of flying is wrong; the steering must find one that
// meets nothing on the whole look-ahead, and its first step must not be the wrong one.
TEST(SteeringTest, TheChosenWayMeetsNothingAndAvoidsTheWrongStep) {
    struct Case {
        const char* what;
        Sky sky;
        engine::Vec2 goal;
        // A heading the first step must not take (into the wall, into the body, into the shot).
        Heading wrong;
        bool mustMove;
    };
    std::vector<Case> cases;
    {
        Sky sky;
        sky.craft = {640.0f, 150.0f};
        sky.obstacles.push_back(shotAt({640.0f, 260.0f}, {0.0f, -6.0f}));
        cases.push_back({"a shot falling onto the craft", sky, sky.craft, Heading{}, true});
    }
    {
        Sky sky;
        sky.craft = {sky.craftRoom.getMinX(), sky.craftRoom.getMinY()};
        sky.obstacles.push_back(shotAt({sky.craft.x, 200.0f}, {0.0f, -6.0f}));
        // Left and down are walls here: holding them is standing still under the shot.
        cases.push_back(
            {"a shot falling onto the craft in the corner", sky, sky.craft, Heading{-1, -1}, true});
    }
    {
        Sky sky;
        sky.craft = {400.0f, 150.0f};
        // The goal lies beyond an enemy sitting to the right of the craft.
        sky.obstacles.push_back(bodyAt({480.0f, 150.0f}, {}));
        cases.push_back({"an enemy body between the craft and its goal", sky,
                         engine::Vec2{700.0f, 150.0f}, Heading{1, 0}, false});
    }
    {
        Sky sky;
        sky.craft = {640.0f, 150.0f};
        // An enemy diving at the craft from above and the left.
        sky.obstacles.push_back(bodyAt({520.0f, 300.0f}, {3.0f, -4.0f}));
        cases.push_back({"an enemy diving at the craft", sky, sky.craft, Heading{}, true});
    }
    {
        Sky sky;
        sky.craft = {640.0f, 150.0f};
        // A curtain of shots falling over the right half; the goal is beneath it.
        for (float x = 660.0f; x < 1220.0f; x += 20.0f) {
            sky.obstacles.push_back(shotAt({x, 280.0f}, {0.0f, -5.0f}));
        }
        cases.push_back({"a curtain of shots over the goal", sky, engine::Vec2{900.0f, 150.0f},
                         Heading{1, 0}, false});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const autopilot::SteeringChoice choice = autopilot::chooseHeading(c.sky, Heading{}, c.goal);
        EXPECT_TRUE(forecastOf(c.sky, choice).isSafe())
            << "hit at step " << forecastOf(c.sky, choice).firstHit;
        EXPECT_FALSE(choice.dangerNear);
        EXPECT_FALSE(choice.heading == c.wrong)
            << "heading " << choice.heading.x << "," << choice.heading.y;
        if (c.mustMove) {
            EXPECT_FALSE(choice.heading.isStill());
        }
    }
}

// With nothing in the way the craft makes for its goal, and once there it holds no arrow.
TEST(SteeringTest, AnOpenSkyLeadsStraightToTheGoalAndStopsThere) {
    Sky sky;
    sky.craft = {640.0f, 150.0f};
    EXPECT_EQ(autopilot::chooseHeading(sky, Heading{}, {900.0f, 150.0f}).heading, (Heading{1, 0}));
    EXPECT_EQ(autopilot::chooseHeading(sky, Heading{}, {400.0f, 400.0f}).heading, (Heading{-1, 1}));
    EXPECT_EQ(autopilot::chooseHeading(sky, Heading{1, 0}, sky.craft).heading, (Heading{}));
}

// Shots from every side at once: no way out is clean, the steering says the danger is near
// (the autopilot's cue for the bomb) and still picks the way hit latest.
TEST(SteeringTest, BoxedInByShotsTheDangerIsNear) {
    Sky sky;
    sky.craft = {640.0f, 300.0f};
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (dx == 0 && dy == 0) {
                continue;
            }
            const engine::Vec2 from{640.0f + 60.0f * static_cast<float>(dx),
                                    300.0f + 60.0f * static_cast<float>(dy)};
            sky.obstacles.push_back(shotAt(from, engine::Vec2{-6.0f * static_cast<float>(dx),
                                                              -6.0f * static_cast<float>(dy)}));
        }
    }
    const autopilot::SteeringChoice choice = autopilot::chooseHeading(sky, Heading{}, sky.craft);
    EXPECT_TRUE(choice.dangerNear);
    EXPECT_FALSE(choice.forecast.isSafe());
}

// Items are fetched when they are near and low enough, else the craft lines up under its aim.
TEST(SteeringTest, TheWantedSpotIsTheNearItemElseUnderTheAim) {
    Sky sky;
    sky.craft = {640.0f, 150.0f};
    sky.aimX = 300.0f;
    EXPECT_EQ(autopilot::wantedSpot(sky), (engine::Vec2{300.0f, 150.0f}));
    sky.items = {{900.0f, 200.0f}, {700.0f, 250.0f}, {640.0f, 650.0f}};
    EXPECT_EQ(autopilot::wantedSpot(sky), (engine::Vec2{700.0f, 250.0f}))
        << "the nearest of the items low enough";
    sky.items = {{640.0f, 650.0f}};
    EXPECT_EQ(autopilot::wantedSpot(sky), (engine::Vec2{300.0f, 150.0f}))
        << "an item up among the enemies is left";
    sky.aimX.reset();
    sky.items.clear();
    EXPECT_EQ(autopilot::wantedSpot(sky), (engine::Vec2{640.0f, 150.0f}));
}

} // namespace
