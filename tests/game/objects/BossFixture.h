#pragma once

#include "Classes/objects/Boss.h"
#include "tests/game/objects/FiringRangeFixture.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrameCache.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace battle_test {

// A battle that has reached its boss: the select screen's boss atlases loaded, the waves gone,
// the craft parked and holding its fire (and, where a test asks, too tough to die).
class BossFixture : public FiringRangeFixture {
protected:
    // One enemy bullet as it left the boss.
    struct Shot {
        float time = 0.0f; // seconds of fighting when it appeared
        std::string batch; // "a", "b" or "air"
        int kind = 0;
        int spriteNo = 0;
        float speed = 0.0f;
        engine::Vec2 direction;
        int damage = 0;
        engine::Vec2 position;
    };

    CGameLayer* startBossLevel(int level, engine::Vec2 craftAt = {200, 150}) {
        engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
        for (int boss = 1; boss <= 7; ++boss) {
            const std::string atlas = "level/Boss0" + std::to_string(boss);
            frames.addSpriteFramesWithFile(atlas + ".plist", atlas + ".png");
        }
        return startRange(level, 0, craftAt);
    }

    // The level clock passes the boss time: the battle calls its boss, which starts entering.
    CBoss* callBoss(CGameLayer* layer) {
        layer->levelClock = layer->bossTime;
        step();
        const std::vector<engine::Node*>& bosses = layer->getBossEnemyArray();
        return bosses.empty() ? nullptr : dynamic_cast<CBoss*>(bosses.front());
    }

    // Steps until the boss has finished its entry and fights.
    CBoss* fightingBoss(CGameLayer* layer) {
        CBoss* boss = callBoss(layer);
        for (int i = 0; boss && i < 300 && !boss->isCheck(); ++i) {
            step();
        }
        return boss;
    }

    // A fighting boss that stays where the test puts it and fires nothing on its own.
    CBoss* heldBoss(CGameLayer* layer, engine::Vec2 at = {640, 500}) {
        CBoss* boss = callBoss(layer);
        if (boss) {
            holdFighting(boss, at);
        }
        return boss;
    }

    // Ends the entry of `boss` at once and keeps it still and silent at `at`.
    static void holdFighting(CBoss* boss, engine::Vec2 at) {
        boss->unscheduleAllSelectors();
        boss->stopAllActions();
        boss->bossDebutCallback();
        boss->stopAllActions();
        boss->setPosition(at);
    }

    static void makeCraftTough(CGameLayer* layer) {
        layer->getPlayer()->stats.health = 1'000'000'000;
    }

    // The enemy bullets that appeared since the last call, oldest first. Every bullet seen is
    // kept alive until the test ends, so no new bullet can take a seen one's address.
    std::vector<Shot> newShots(CGameLayer* layer, float time) {
        std::vector<Shot> shots;
        const std::pair<engine::SpriteBatchNode*, const char*> batches[] = {
            {layer->aBulletBatch, "a"}, {layer->bBulletBatch, "b"}, {layer->airBulletBatch, "air"}};
        for (const auto& [batch, name] : batches) {
            for (engine::Node* child : batch->getChildren()) {
                auto* bullet = dynamic_cast<CBullet*>(child);
                if (!bullet || !seen.insert(bullet).second) {
                    continue;
                }
                kept.emplace_back(bullet);
                shots.push_back(Shot{time, name, static_cast<int>(bullet->kind), bullet->spriteNo,
                                     bullet->speed, bullet->direction, bullet->damage,
                                     bullet->getPosition()});
            }
        }
        return shots;
    }

    // The bullets one direct call of a pattern puts in the air.
    template <typename Fire> std::vector<Shot> shotsOf(CGameLayer* layer, Fire fire) {
        newShots(layer, 0.0f);
        fire();
        return newShots(layer, 0.0f);
    }

private:
    std::unordered_set<const CBullet*> seen;
    std::vector<engine::RefPtr<CBullet>> kept;
};

} // namespace battle_test
