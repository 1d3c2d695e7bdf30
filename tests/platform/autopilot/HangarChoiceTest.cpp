/*
 * Checks the choice of plane and level twice: first as a plain calculation over prices, coins and
 * unlocks, then by letting the autopilot go from boot into a battle and reading the outcome from
 * the game's own data. Planes are counted from zero throughout. Levels are counted from zero in
 * the calculation and from one in the battle's levelId.
 */
#include "platform/autopilot/HangarChoice.h"

#include "tests/platform/autopilot/AutopilotFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using autopilot::HangarPlan;
using autopilot::PlaneOffer;

// The game's four planes at their prices, the first one owned as on a first start.
std::vector<PlaneOffer> firstStartHangar() {
    // Each entry is a price and whether the plane is owned; its position is the plane's index.
    return {{0, true}, {10, false}, {20, false}, {35, false}};
}

TEST(HangarChoiceTest, TheDearestPlaneOwnedOrAffordableAndTheHighestLevelUnlocked) {
    const struct {
        const char* what;
        std::vector<PlaneOffer> planes;
        float coins;
        int levelUnlock;
        // In the order plane, buy, level. With 34 coins, index 2 at 20 is in reach and index 3 at
        // 35 is not, so the plan is {2, true, 2}. The buy flag stays false when the chosen plane
        // is already owned.
        HangarPlan expected;
    } cases[] = {
        {"a new player", firstStartHangar(), 0.0f, 0, {0, false, 0}},
        {"a coin short of plane 2", firstStartHangar(), 9.9f, 1, {0, false, 1}},
        {"exactly plane 2's price", firstStartHangar(), 10.0f, 1, {1, true, 1}},
        {"enough for plane 3, not plane 4", firstStartHangar(), 34.0f, 2, {2, true, 2}},
        {"enough for every plane", firstStartHangar(), 500.0f, 4, {3, true, 4}},
        {"the best plane owned already, no coins",
         {{0, true}, {10, false}, {20, false}, {35, true}},
         0.0f,
         3,
         {3, false, 3}},
        {"an owned plane beats a cheaper one to buy",
         {{0, true}, {10, false}, {20, true}, {35, false}},
         15.0f,
         0,
         {2, false, 0}},
        {"of two at one price the later",
         {{0, true}, {10, false}, {10, false}},
         10.0f,
         0,
         {2, true, 0}},
        {"an unlock beyond the last level plays the last",
         firstStartHangar(),
         0.0f,
         9,
         {0, false, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The final 5 is the number of levels, so the highest index is 4 and an unlock of 9 is
        // expected to give 4.
        const HangarPlan plan = autopilot::planHangarVisit(c.planes, c.coins, c.levelUnlock, 5);
        EXPECT_EQ(plan.plane, c.expected.plane);
        EXPECT_EQ(plan.buy, c.expected.buy);
        EXPECT_EQ(plan.level, c.expected.level);
    }
}

// From the logo through the title to the battle, only with taps and keys: the plane bought
// with the coins it cost, the level the highest one unlocked.
TEST(HangarChoiceTest, TheAutopilotBuysAndStartsWhatItChoseOnTheRealScreens) {
    const struct {
        const char* what;
        float coins;
        int levelUnlock;
        std::vector<unsigned> owned;
        int plane;
        int level;
        // Starting coins less the price of a plane bought on the way: 25 - 20 = 5 for plane 3,
        // while an owned plane 4 leaves its 5 coins untouched.
        float coinsLeft;
    } cases[] = {
        {"a new player", 0.0f, 0, {}, 0, 1, 0.0f},
        {"coins for plane 3 and level 3 open", 25.0f, 2, {}, 2, 3, 5.0f},
        {"coins for plane 4 and every level open", 40.0f, 4, {}, 3, 5, 5.0f},
        {"plane 4 owned", 5.0f, 1, {3}, 3, 2, 5.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::TestEnvironment game;
        CGlobalData& data = CGlobalData::getSingleton();
        // Coins, unlocked level and owned planes are set before boot, so the autopilot finds them
        // in place when it reaches the hangar.
        data.goldCoins = c.coins;
        data.setLevelID(static_cast<unsigned>(c.levelUnlock));
        for (unsigned plane : c.owned) {
            data.unlockPlane(plane);
        }
        ASSERT_TRUE(game.boot());
        autopilot::Autopilot pilot(autopilot::Mission::Campaign);
        // Stops as soon as a battle layer exists, so the checks below see the coins as the
        // purchase left them, before the battle is flown.
        ASSERT_TRUE(autopilot_test::flyUntil(
            game, pilot, [] { return battleLayer() != nullptr; }, 3000))
            << "the battle never started; on screen: " << game.runningLayerClass();
        EXPECT_EQ(battleLayer()->levelId, c.level);
        EXPECT_EQ(data.selectedPlaneId, c.plane);
        EXPECT_TRUE(data.getUnlockPlaneByIndex(static_cast<unsigned>(c.plane)));
        EXPECT_FLOAT_EQ(data.goldCoins, c.coinsLeft);
    }
}

} // namespace
