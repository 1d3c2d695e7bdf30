// The autopilot at the battle's panels: the resurrection it buys or cannot pay for, the
// campaign's tries at a lost level, and the way on from the statistics.

#include "tests/platform/autopilot/AutopilotFixture.h"

#include "tests/support/GameTest.h"

#include "Classes/screens/SelectUILayer.h"

#include <gtest/gtest.h>

namespace {

using autopilot::Autopilot;
using autopilot::Mission;
using autopilot_test::battleState;
using autopilot_test::flyUntil;
using autopilot_test::loseTheCraft;

constexpr int kResurrectionPanel = 10;

class AutopilotPanelsTest : public test_support::GameTest {};

// 30 coins pay for the first resurrection (20) and not for the second (40): the first lost
// craft comes back, the second ends the one battle there, on the panel.
TEST_F(AutopilotPanelsTest, AResurrectionIsBoughtWhileTheCoinsPayForIt) {
    ASSERT_TRUE(boot({.battleLevel = 1, .plane = 1}));
    CGlobalData& data = CGlobalData::getSingleton();
    data.goldCoins = 30.0f;
    Autopilot pilot(Mission::OneBattle);

    ASSERT_TRUE(loseTheCraft(*this, pilot));
    ASSERT_TRUE(flyUntil(
        *this, pilot, [&] { return pilot.resurrectionsBought() == 1; }, 600));
    EXPECT_FLOAT_EQ(data.goldCoins, 10.0f);
    EXPECT_TRUE(flyUntil(
        *this, pilot, [] { return autopilot_test::activeCraft() != nullptr; }, 600))
        << "a new craft flies in after the bought life";
    EXPECT_FALSE(pilot.isOver());

    ASSERT_TRUE(loseTheCraft(*this, pilot));
    ASSERT_TRUE(flyUntil(
        *this, pilot, [&] { return pilot.isOver(); }, 600));
    EXPECT_EQ(battleState(), kResurrectionPanel);
    EXPECT_EQ(pilot.resurrectionsBought(), 1);
    EXPECT_FLOAT_EQ(data.goldCoins, 10.0f);
    EXPECT_EQ(pilot.summaryFields(), "levels_cleared=0 resurrections=1");

    // Over means over: the panel stays however long the run goes on.
    runFrames(300);
    EXPECT_EQ(battleState(), kResurrectionPanel);
}

// Without coins a lost battle of the campaign goes back to the hangar, which starts the same
// level again; the third loss of one level ends the campaign.
TEST_F(AutopilotPanelsTest, TheCampaignFliesALostLevelAgainAndStopsAtTheThirdLoss) {
    ASSERT_TRUE(boot({.battleLevel = 1, .plane = 1}));
    Autopilot pilot(Mission::Campaign);
    for (int loss = 1; loss <= Autopilot::kTriesPerLevel; ++loss) {
        SCOPED_TRACE(loss);
        ASSERT_TRUE(loseTheCraft(*this, pilot));
        ASSERT_TRUE(flyUntil(
            *this, pilot, [] { return battleState() == kResurrectionPanel; }, 600));
        if (loss < Autopilot::kTriesPerLevel) {
            bool sawHangar = false;
            ASSERT_TRUE(flyUntil(
                *this, pilot,
                [&] {
                    sawHangar = sawHangar || runningLayerAs<SelectUILayer>() != nullptr;
                    // The battle left for the hangar is gone: any battle now is a new one.
                    return sawHangar && battleLayer() != nullptr;
                },
                3000));
            EXPECT_EQ(battleLayer()->levelId, 1);
            EXPECT_FALSE(pilot.isOver());
        } else {
            ASSERT_TRUE(flyUntil(
                *this, pilot, [&] { return pilot.isOver(); }, 600));
            EXPECT_EQ(battleState(), kResurrectionPanel);
        }
    }
    EXPECT_EQ(pilot.levelsCleared(), 0);
    EXPECT_EQ(pilot.resurrectionsBought(), 0);
}

// From the statistics the campaign goes straight on to the next level, unless the coins now
// buy a better plane: then it goes through the hangar, buys it and starts the next level there.
TEST_F(AutopilotPanelsTest, FromTheStatisticsTheCampaignGoesOnToTheNextLevel) {
    const struct {
        const char* what;
        float coins;
        bool throughTheHangar;
        int plane;
    } cases[] = {
        {"no coins for a better plane", 0.0f, false, 0},
        {"coins for plane 2", 12.0f, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::TestEnvironment game;
        ASSERT_TRUE(game.boot({.battleLevel = 1, .plane = 1}));
        Autopilot pilot(Mission::Campaign);
        ASSERT_TRUE(flyUntil(
            game, pilot, [] { return autopilot_test::activeCraft() != nullptr; }, 600));
        CGlobalData::getSingleton().goldCoins = c.coins;
        ASSERT_TRUE(autopilot_test::shootTheBossDown(game, pilot));
        bool sawHangar = false;
        ASSERT_TRUE(flyUntil(
            game, pilot,
            [&] {
                sawHangar = sawHangar || game.runningLayerAs<SelectUILayer>() != nullptr;
                return battleLayer() && battleLayer()->levelId == 2;
            },
            3000));
        EXPECT_EQ(pilot.levelsCleared(), 1);
        EXPECT_EQ(battleLayer()->levelId, 2);
        EXPECT_EQ(sawHangar, c.throughTheHangar);
        EXPECT_EQ(CGlobalData::getSingleton().selectedPlaneId, c.plane);
    }
}

} // namespace
