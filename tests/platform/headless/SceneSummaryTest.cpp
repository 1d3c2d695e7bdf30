#include "platform/headless/SceneSummary.h"

#include <gtest/gtest.h>

namespace {

class SceneSummaryTest : public ::testing::Test {
protected:
    void TearDown() override { host::setBattleSummarySource({}); }
};

TEST_F(SceneSummaryTest, BattleFieldsFollowTheSceneWhileABattleRuns) {
    host::BattleSummary battle;
    battle.level = 2;
    battle.state = 3;
    battle.score = 1500;
    battle.kills = 12;
    battle.enemies = 30;
    battle.coins = 45;
    battle.lives = 1;
    bool running = true;
    host::setBattleSummarySource([&]() -> std::optional<host::BattleSummary> {
        if (!running) {
            return std::nullopt;
        }
        return battle;
    });
    EXPECT_EQ(host::runSummary(600, "CGameLayer"),
              "frames=600 scene=CGameLayer level=2 state=3 score=1500 kills=12 enemies=30 "
              "coins=45 lives=1");

    running = false;
    EXPECT_EQ(host::runSummary(600, "CMainUILayer"), "frames=600 scene=CMainUILayer");
    host::setBattleSummarySource({});
    EXPECT_EQ(host::runSummary(7, "CLogoScene"), "frames=7 scene=CLogoScene");
}

} // namespace
