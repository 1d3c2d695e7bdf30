// A save edited by hand or damaged, played: the battle goes exactly as it goes on a save holding
// the nearest numbers the game can use, and every figure it shows stays sane.

#include "Classes/app/ProcessState.h"
#include "Classes/battle/GameLayer.h"
#include "Classes/objects/Player.h"

#include "tests/support/TestEnvironment.h"

#include "engine/storage/UserDefault.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using testing::AllOf;
using testing::Each;
using testing::Ge;
using testing::Le;

struct BattleRecord {
    std::string summary;     // the end-of-run fields: score, kills, enemies, coins, ...
    std::vector<int> health; // the craft's health at every second
    int fullHealth = 0;
};

// Level 1 flown for 20 s with `save` as the settings file, as `cirrus --battle 1` flies it.
BattleRecord playLevelOneOn(const std::string& save) {
    test_support::TestEnvironment env;
    std::ofstream(env.dataFolder() / "settings.json", std::ios::trunc) << save;
    engine::UserDefault::getInstance().reload();
    resetProcessWideGameState();
    BattleRecord record;
    if (!env.boot({1, std::nullopt})) {
        ADD_FAILURE() << "the battle did not start";
        return record;
    }
    for (int second = 0; second < 20; ++second) {
        env.runSeconds(1.0);
        if (const CGameLayer* layer = battleLayer(); layer && layer->getPlayer()) {
            record.health.push_back(layer->getPlayer()->stats.health);
            record.fullHealth = layer->getPlayer()->baseStats.health;
        }
    }
    record.summary = env.app()->summaryFields();
    return record;
}

int field(const std::string& summary, const std::string& name) {
    const std::size_t at = summary.find(" " + name + "=");
    return at == std::string::npos ? -1 : std::stoi(summary.substr(at + name.size() + 2));
}

TEST(OutOfRangeSaveTest, PlaysAsTheNearestNumbersTheGameCanUse) {
    const BattleRecord wild = playLevelOneOn(R"({"isExisted": true, "Difficulty": 1e10,
        "PlayerArmor": -2147483648, "PlayerAttack": -2147483648, "GoldCoins": 2147483648.0})");
    const BattleRecord edge = playLevelOneOn(R"({"isExisted": true, "Difficulty": 1,
        "PlayerArmor": 0, "PlayerAttack": 0, "GoldCoins": 2147483520})");

    EXPECT_EQ(wild.summary, edge.summary);
    EXPECT_EQ(wild.health, edge.health);

    SCOPED_TRACE(wild.summary);
    // Difficulty at its top halves the plane's health.
    EXPECT_EQ(wild.fullHealth, 60);
    EXPECT_EQ(wild.health.size(), 20u);
    EXPECT_THAT(wild.health, Each(AllOf(Ge(0), Le(wild.fullHealth))));
    EXPECT_GT(field(wild.summary, "kills"), 0) << "the plane's own attack still shoots down";
    EXPECT_LE(field(wild.summary, "kills"), field(wild.summary, "enemies"));
    EXPECT_GE(field(wild.summary, "score"), 0);
    EXPECT_EQ(field(wild.summary, "coins"), 2147483520);
}

} // namespace
