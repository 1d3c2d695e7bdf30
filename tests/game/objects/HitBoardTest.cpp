#include "Classes/objects/HitBoard.h"

#include "tests/game/objects/BossFixture.h"

#include "engine/action/MoveTo.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

#include <functional>
#include <iterator>
#include <vector>

namespace {

using battle_test::BossFixture;
using engine::Vec2;

// The player's bullets test the boxes the battle's hit board keeps from one bullet to the next.
// These tests change the targets where a kept box could go stale: between two bullets of the
// same step, and between steps.
class HitBoardTest : public BossFixture {
protected:
    // Where the second bullet of a step waits, and a place no target comes near.
    static constexpr Vec2 kSecondAt{640, 400};
    static constexpr Vec2 kFarAway{1150, 150};

    // A still player's bullet at `at`.
    engine::RefPtr<CBullet> stillShot(CGameLayer* layer, Vec2 at) {
        return shoot(layer, CBullet::kPlayerBulletTag, record(0, 1, 0, {0, 1}, 3), 0, at);
    }

    // Runs one step in which a first bullet scans the targets, then `between` runs, then a
    // second bullet at kSecondAt scans them. Returns the second bullet.
    engine::RefPtr<CBullet> stepWithChangeBetweenTwoBullets(CGameLayer* layer,
                                                            std::function<void()> between) {
        // Updates run in the order they were scheduled: the first bullet, the change, the
        // second bullet.
        engine::RefPtr<CBullet> first = stillShot(layer, kFarAway);
        engine::RefPtr<engine::Node> changer = engine::Node::create();
        layer->addChild(changer.get());
        changer->scheduleOnce([between](float) { between(); }, 0.0f, "change");
        engine::RefPtr<CBullet> second = stillShot(layer, kSecondAt);
        step();
        EXPECT_EQ(first->hitTimer, 0.0f) << "the first bullet was meant to find nothing";
        EXPECT_EQ(first->state, 1);
        changer->removeFromParent();
        return second;
    }

    // Whether a bullet found a hittable target under it: its sink-in clock runs, or it hit.
    static bool foundATarget(const CBullet& bullet) {
        return bullet.hitTimer > 0.0f || bullet.state == 3;
    }
};

TEST_F(HitBoardTest, AnEnemyChangedBetweenTwoBulletsOfAStepIsSeenAsItIsNow) {
    struct Case {
        const char* name;
        Vec2 enemyAt; // where the enemy hangs when the step starts
        std::function<void(CEnemy*)> setUp;
        std::function<void(CGameLayer*, CEnemy*)> between;
        bool secondFindsIt;
    };
    const auto asIs = [](CEnemy*) {};
    const Case cases[] = {
        {"moves under the second bullet",
         {300, 400},
         asIs,
         [](CGameLayer*, CEnemy* e) { e->setPosition(kSecondAt); },
         true},
        {"moves away from under it", kSecondAt, asIs,
         [](CGameLayer*, CEnemy* e) { e->setPosition(300, 400); }, false},
        {"grows to reach it",
         {640, 480},
         asIs,
         [](CGameLayer*, CEnemy* e) {
             e->setContentSize(engine::Size{84, 300});
         },
         true},
        // Long and lying across, clear of the bullet until it stands up.
        {"turns to reach it",
         {640, 480},
         [](CEnemy* e) {
             e->setContentSize(engine::Size{20, 200});
             e->setRotation(90);
         },
         [](CGameLayer*, CEnemy* e) { e->setRotation(0); },
         true},
        {"is carried there with its container",
         {340, 400},
         asIs,
         [](CGameLayer* l, CEnemy*) { l->airLayer->setPosition(300, 0); },
         true},
        {"is shot down", kSecondAt, asIs, [](CGameLayer*, CEnemy* e) { e->underAttack(e->hp + 1); },
         false},
        {"leaves the battle", kSecondAt, asIs, [](CGameLayer*, CEnemy* e) { e->finishCallback(); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGameLayer* layer = startRange();
        ASSERT_NE(layer, nullptr);
        engine::RefPtr<CEnemy> enemy = hangEnemy(layer, c.enemyAt);
        c.setUp(enemy.get());
        step(); // the board has seen the enemy as it hangs
        engine::RefPtr<CBullet> second =
            stepWithChangeBetweenTwoBullets(layer, [&] { c.between(layer, enemy.get()); });
        EXPECT_EQ(foundATarget(*second), c.secondFindsIt);
    }
}

TEST_F(HitBoardTest, AnEnemyThatArrivesBetweenTwoBulletsOfAStepIsFoundByTheSecond) {
    CGameLayer* layer = startRange();
    ASSERT_NE(layer, nullptr);
    engine::RefPtr<CEnemy> elsewhere = hangEnemy(layer, {300, 400});
    step();
    engine::RefPtr<CEnemy> newcomer;
    engine::RefPtr<CBullet> second =
        stepWithChangeBetweenTwoBullets(layer, [&] { newcomer = hangEnemy(layer, kSecondAt); });
    ASSERT_NE(newcomer, nullptr);
    EXPECT_TRUE(foundATarget(*second));
}

// The board holds plain pointers to the enemies; one that leaves and is destroyed between two
// bullets must not be reached through it (the sanitizer build catches a read of it).
TEST_F(HitBoardTest, AnEnemyDestroyedBetweenTwoBulletsIsNotReachedByTheSecond) {
    CGameLayer* layer = startRange();
    ASSERT_NE(layer, nullptr);
    CEnemy* doomed = hangEnemy(layer, kSecondAt).get();
    step();
    ASSERT_EQ(doomed->getReferenceCount(), 1u) << "the container was meant to be its only owner";
    engine::RefPtr<CBullet> second =
        stepWithChangeBetweenTwoBullets(layer, [&] { doomed->finishCallback(); });
    EXPECT_FALSE(foundATarget(*second));
    EXPECT_TRUE(layer->getAirTargets().empty());
}

TEST_F(HitBoardTest, AnEnemyMovedBetweenStepsIsSeenWhereItIsNow) {
    CGameLayer* layer = startRange();
    ASSERT_NE(layer, nullptr);
    engine::RefPtr<CEnemy> enemy = hangEnemy(layer, {300, 400});
    engine::RefPtr<CBullet> waiting = stillShot(layer, kSecondAt);
    runFrames(3);
    ASSERT_FALSE(foundATarget(*waiting));
    // Moved by its path, as the actions move enemies before the bullets' updates.
    enemy->runAction(engine::MoveTo::create(0.0, kSecondAt));
    step();
    EXPECT_TRUE(foundATarget(*waiting));
}

// When two enemies overlap one bullet, the first in the container's order takes the hit; the
// order the board keeps must follow the container's.
TEST_F(HitBoardTest, OfTwoEnemiesUnderABulletTheFirstInTheContainersOrderIsHit) {
    CGameLayer* layer = startRange();
    ASSERT_NE(layer, nullptr);
    engine::RefPtr<CEnemy> a = hangEnemy(layer, kSecondAt);
    engine::RefPtr<CEnemy> b = hangEnemy(layer, kSecondAt);
    struct Turn {
        const char* name;
        std::function<void()> reorder;
        CEnemy* hit;
    };
    const Turn turns[] = {
        {"as they came", [] {}, a.get()},
        {"the first put behind", [&] { layer->airLayer->reorderChild(a.get(), 1); }, b.get()},
        {"the second put behind too", [&] { layer->airLayer->reorderChild(b.get(), 2); }, a.get()},
    };
    for (const Turn& t : turns) {
        SCOPED_TRACE(t.name);
        t.reorder();
        const int hpA = a->hp, hpB = b->hp;
        engine::RefPtr<CBullet> shot = stillShot(layer, kSecondAt);
        for (int i = 0; i < 10 && shot->state == 1; ++i) {
            step();
        }
        ASSERT_EQ(shot->state, 3);
        EXPECT_EQ(a->hp, t.hit == a.get() ? hpA - 3 : hpA);
        EXPECT_EQ(b->hp, t.hit == b.get() ? hpB - 3 : hpB);
        step();
    }
}

TEST_F(HitBoardTest, ABossChangedBetweenTwoBulletsOfAStepIsSeenAsItIsNow) {
    struct Case {
        const char* name;
        Vec2 bossAt;
        std::function<void(CBoss*)> between;
        bool secondFindsIt;
    };
    const Case cases[] = {
        {"moves under the second bullet",
         {300, 500},
         [](CBoss* b) { b->setPosition(kSecondAt); },
         true},
        {"moves away from under it", kSecondAt, [](CBoss* b) { b->setPosition(300, 500); }, false},
        // The hit box is a part of the boss: its container hears nothing of it.
        {"its hit box moves under it",
         {340, 400},
         [](CBoss* b) {
             b->hitBox->setPosition(b->hitBox->getPosition() + Vec2{300, 0});
         },
         true},
        {"its hit box moves away", kSecondAt,
         [](CBoss* b) {
             b->hitBox->setPosition(b->hitBox->getPosition() + Vec2{300, 0});
         },
         false},
        {"starts exploding", kSecondAt, [](CBoss* b) { b->underAttack(b->hp + 1); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGameLayer* layer = startBossLevel(2);
        ASSERT_NE(layer, nullptr);
        CBoss* boss = heldBoss(layer, c.bossAt);
        ASSERT_NE(boss, nullptr);
        engine::RefPtr<CBoss> keep = boss;
        step();
        engine::RefPtr<CBullet> second =
            stepWithChangeBetweenTwoBullets(layer, [&] { c.between(boss); });
        EXPECT_EQ(foundATarget(*second), c.secondFindsIt);
    }
}

// Whatever happens to the containers, the board answers what working every box out afresh
// gives, in the containers' order.
TEST_F(HitBoardTest, TheBoardAlwaysMatchesTheBoxesWorkedOutAfresh) {
    CGameLayer* layer = startBossLevel(2);
    ASSERT_NE(layer, nullptr);
    CBoss* boss = heldBoss(layer, {640, 500});
    ASSERT_NE(boss, nullptr);
    std::vector<engine::RefPtr<CEnemy>> enemies;
    for (int i = 0; i < 4; ++i) {
        enemies.push_back(hangEnemy(layer, Vec2{200.0f + 200.0f * i, 400}));
    }
    engine::Node* plain = engine::Node::create(); // not an enemy: never a target
    layer->airLayer->addChild(plain);
    const std::function<void()> changes[] = {
        [&] { enemies[1]->setPosition(700, 300); },
        [&] { enemies[2]->setRotation(35); },
        [&] { enemies[0]->setScale(1.5f); },
        [&] {
            enemies[3]->setAnchorPoint({2.0f, 0.5f});
        },
        [&] { layer->airLayer->reorderChild(enemies[0].get(), 3); },
        [&] {
            enemies.push_back(hangEnemy(layer, {100, 600}));
        },
        [&] { enemies[1]->finishCallback(); },
        [&] { layer->airLayer->setPosition(-20, 15); },
        [&] { layer->airLayer->setScale(0.5f); },
        [&] { boss->setPosition(500, 450); },
        [&] {
            boss->hitBox->setContentSize(engine::Size{60, 60});
        },
        [&] { layer->airLayer->removeAllChildren(); },
    };
    auto expectFresh = [&](int change) {
        SCOPED_TRACE(testing::Message() << "after change " << change);
        std::vector<const engine::Node*> order;
        std::vector<engine::Rect> boxes;
        for (engine::Node* node : layer->getAirEnemyArray()) {
            if (dynamic_cast<CEnemy*>(node)) {
                order.push_back(node);
                boxes.push_back(boxInLayer(node));
            }
        }
        const HitBoard::AirTargets& air = layer->getAirTargets();
        ASSERT_EQ(air.size(), order.size());
        for (std::size_t i = 0; i < air.size(); ++i) {
            EXPECT_EQ(air[i].enemy, order[i]) << "place " << i;
            EXPECT_EQ(air[i].box, boxes[i]) << "place " << i;
        }
        const std::vector<HitBoard::BossTarget>& bosses = layer->getBossTargets();
        ASSERT_EQ(bosses.size(), 1u);
        EXPECT_EQ(bosses[0].boss, boss);
        EXPECT_EQ(bosses[0].box, boss->getCurBoundbox());
    };
    expectFresh(-1);
    for (int i = 0; i < static_cast<int>(std::size(changes)); ++i) {
        changes[i]();
        expectFresh(i);
        step();
        expectFresh(i);
    }
}

} // namespace
