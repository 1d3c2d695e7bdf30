/*
 * Copies the numbers of the battle on stage into a plain struct, some from the battle layer and
 * some from the data store, and turns such a struct into one line of key=value fields.
 */
#include "Classes/app/BattleSummary.h"

#include "Classes/battle/GameLayer.h"
#include "Classes/data/GlobalData.h"
#include "Classes/data/Saturating.h"

std::optional<BattleSummary> runningBattleSummary() {
    const CGameLayer* layer = battleLayer();
    // Checked before the store is read: its score and counts can be read with no battle running,
    // so only the layer tells whether they describe one.
    if (!layer) {
        return std::nullopt;
    }
    const CGlobalData& data = CGlobalData::getSingleton();
    BattleSummary battle;
    battle.level = layer->levelId;
    battle.state = layer->battleState;
    battle.score = data.score;
    battle.kills = data.killNum;
    battle.enemies = data.enemyNum;
    battle.coins = truncToInt(data.goldCoins);
    battle.lives = data.lifeNum;
    battle.stars = layer->stars;
    battle.record = layer->isRecord;
    return battle;
}

std::string battleSummaryFields(const BattleSummary& battle) {
    // The fields are parted by single spaces, and the record flag prints as 1 or 0.
    return "level=" + std::to_string(battle.level) + " state=" + std::to_string(battle.state) +
           " score=" + std::to_string(battle.score) + " kills=" + std::to_string(battle.kills) +
           " enemies=" + std::to_string(battle.enemies) + " coins=" + std::to_string(battle.coins) +
           " lives=" + std::to_string(battle.lives) + " stars=" + std::to_string(battle.stars) +
           " record=" + (battle.record ? "1" : "0");
}
