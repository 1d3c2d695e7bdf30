#pragma once

#include "Classes/objects/Bullet.h"
#include "Classes/objects/Props.h"
#include "tests/game/battle/BattleFixture.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrameCache.h"

#include <cstdlib>

namespace battle_test {

// A quiet battle with the bullet pictures loaded (the select screen leaves them cached before
// a battle) and the craft active, parked at a known place and holding its fire unless a test
// lets it shoot.
class FiringRangeFixture : public BattleFixture {
protected:
    CGameLayer* startRange(int level = 1, int plane = 0, engine::Vec2 craftAt = {200, 150}) {
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("bullet/Bullet.plist",
                                                                        "bullet/Bullet.png");
        CGameLayer* layer = startBattle(level, plane);
        if (!layer) {
            return nullptr;
        }
        layer->flyList.clear();
        layer->airLayer->removeAllChildren();
        CPlayer* craft = waitForActivePlayer(layer);
        craft->setPosition(craftAt);
        holdFire(craft);
        return layer;
    }

    static void holdFire(CPlayer* craft) { craft->fireTimer = -1.0e9f; }

    static BULLET_DATA record(int kind, int spriteNo, float speed, engine::Vec2 direction,
                              int damage = 5) {
        BULLET_DATA data;
        data.kind = BULLET_KINDS{kind};
        data.spriteNo = spriteNo;
        data.speed = speed;
        data.direction = direction;
        data.damage = damage;
        return data;
    }

    // A bullet placed and added the way its side's shooters do it.
    static engine::RefPtr<CBullet> shoot(CGameLayer* layer, int tag, const BULLET_DATA& data,
                                         int pictureKind, engine::Vec2 at) {
        engine::RefPtr<CBullet> bullet =
            CBullet::createBullet(tag, data, BULLET_KINDS{pictureKind});
        bullet->setPosition(at);
        if (tag == CBullet::kPlayerBulletTag) {
            layer->addBulletBatch(bullet.get());
        } else {
            layer->addABulletBatch(bullet.get());
        }
        return bullet;
    }

    // An enemy that hangs still at `at`, hittable, as long as the test wants.
    engine::RefPtr<CEnemy> hangEnemy(CGameLayer* layer, engine::Vec2 at) {
        engine::RefPtr<CEnemy> enemy = launch(layer, 0, 0, at);
        enemy->stopAllActions();
        enemy->setPosition(at);
        return enemy;
    }

    // An item dropped into any battlefield, the battle's or a test's own.
    static engine::RefPtr<CProps> dropItem(Battlefield* battle, int kind, engine::Vec2 at) {
        engine::RefPtr<CProps> item = CProps::createItem(ITEM_KINDS{kind});
        item->setPosition(at);
        battle->addItemBatch(item.get());
        return item;
    }

    // Seeds the game's random stream so that its next value is at least `atLeast` (or below
    // `below`), for tests that must know how a random delay or choice falls.
    static void seedNextRandom(bool wantHigh, double threshold) {
        for (long seed = 1; seed < 100000; ++seed) {
            srand48(seed);
            const double r = CGlobalData::randomUnit();
            if (wantHigh ? r >= threshold : r < threshold) {
                srand48(seed);
                return;
            }
        }
    }
};

} // namespace battle_test
