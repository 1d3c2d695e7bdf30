/*
 * Checks the super bomb, which does its work the moment it is added to a node: it draws a random
 * point, hits every air enemy, clears enemy bullets, hits the boss if the blast lands on it and
 * shakes the battle. Results are therefore mostly read straight after dropBomb, without running a
 * frame; only the ring, the bomb's removal and the shake need time. Tests that depend on the blast
 * point ask nextBombPoint for it before dropping the bomb.
 */
#include "tests/game/objects/BossFixture.h"
#include "tests/game/objects/FakeBattlefield.h"

#include "Classes/objects/SuperBomb.h"

#include "engine/scene/NodeGrid.h"
#include "engine/scene/SpriteBatchNode.h"

#include <cmath>
#include <cstdlib>

namespace {

using battle_test::BossFixture;
using objects_test::FakeBattlefield;
using objects_test::startFakeBattlefield;
using engine::Vec2;

class SuperBombTest : public BossFixture {
protected:
    // A bomb as the volley fires it: it goes off on entering the battle.
    static CSuperBomb* dropBomb(engine::Node* battle) {
        CSuperBomb* bomb = CSuperBomb::createSuperBomb();
        // The battle owns the bomb from here on and removes it when it is done, so a caller that
        // looks at it later needs a reference of its own.
        battle->addChild(bomb, 20);
        return bomb;
    }

    // An enemy that hangs still at `at` in a fake battlefield's air.
    static engine::RefPtr<CEnemy> hangEnemy(FakeBattlefield* field, Vec2 at) {
        engine::RefPtr<CEnemy> enemy =
            CEnemy::createEnemy(ENEMY_KINDS{0}, entry(0, at), ENEMY_WEAPON{3});
        field->airLayer->addChild(enemy.get());
        // The entry path has to stop before the position is set, or it would carry the enemy away
        // again.
        enemy->stopAllActions();
        enemy->setPosition(at);
        return enemy;
    }
    using BossFixture::hangEnemy;

    // Where the next bomb will go off: the two draws it takes, read and put back.
    static Vec2 nextBombPoint() {
        unsigned short scratch[3] = {0, 0, 0};
        const unsigned short* current = seed48(scratch);
        // The returned pointer leads to a buffer inside the library that the next seed48 call
        // overwrites, so the three words are copied out first.
        unsigned short saved[3] = {current[0], current[1], current[2]};
        seed48(saved);
        // The draws are made in the bomb's order, x before y; swapping them would predict a
        // different point.
        const float r1 = random01();
        const float r2 = random01();
        seed48(saved);
        // An eighth of the screen is left out on each side: a draw of 0 gives x = 160 and one near
        // 1 gives almost 1120; y runs from 90 to 630.
        return {1280.0f * (0.125f + 0.75f * r1), 720.0f * (0.125f + 0.75f * r2)};
    }
};

TEST_F(SuperBombTest, EveryAirEnemyTakesAThousandWhereverItIs) {
    FakeBattlefield* field = startFakeBattlefield(*this);
    ASSERT_NE(field, nullptr);
    engine::RefPtr<CEnemy> near = hangEnemy(field, {300, 400});
    engine::RefPtr<CEnemy> far = hangEnemy(field, {1100, 600});
    engine::RefPtr<CEnemy> tough = hangEnemy(field, {700, 500});
    engine::RefPtr<CEnemy> dying = hangEnemy(field, {500, 500});
    // More than one bomb's worth of health: 1500 - 1000 leaves 500, which shows the size of the
    // hit and not only that it kills.
    tough->hp = 1500;
    dying->underAttack(1000000);
    ASSERT_EQ(dying->state, 3);
    const int hitsBefore = CGlobalData::getSingleton().hitCount;

    dropBomb(field);
    EXPECT_EQ(near->state, 3);
    EXPECT_EQ(far->state, 3);
    EXPECT_EQ(tough->state, 1);
    EXPECT_EQ(tough->hp, 500);
    // The dying one is hit as well (it counts in the hit chain) and only goes on dying.
    EXPECT_EQ(CGlobalData::getSingleton().hitCount, hitsBefore + 4);
    EXPECT_EQ(dying->state, 3);
}

TEST_F(SuperBombTest, ABombShakesOnlyTheBattleItStandsInAndAlwaysClearsTheSky) {
    struct Case {
        const char* name;
        bool inTheBattle;
    };
    for (const Case& c : {Case{"dropped into the battle", true},
                          Case{"dropped into a node of the battle", false}}) {
        SCOPED_TRACE(c.name);
        FakeBattlefield* field = startFakeBattlefield(*this);
        ASSERT_NE(field, nullptr);
        // The second case hangs the bomb one level lower, so its parent is not the battlefield and
        // there is nothing for it to shake. The sky is cleared in both.
        dropBomb(c.inTheBattle ? field : field->items);
        EXPECT_EQ(field->shakes, c.inTheBattle ? 1 : 0);
        EXPECT_EQ(field->skyClearings, 1);
    }
}

TEST_F(SuperBombTest, TheBossIsHitOnlyWhereTheBlastLands) {
    struct Case {
        const char* name;
        Vec2 bossFromBlast;
        bool hit;
    };
    for (const Case& c :
         {Case{"far from the boss", {0, 400}, false}, Case{"on the boss", {20, -30}, true}}) {
        SCOPED_TRACE(c.name);
        CGameLayer* layer = startBossLevel(1);
        ASSERT_NE(layer, nullptr);
        CBoss* boss = heldBoss(layer);
        ASSERT_NE(boss, nullptr);
        // The boss is placed relative to a blast that has not happened yet. This holds only while
        // nothing draws a random number between here and the drop.
        boss->setPosition(nextBombPoint() + c.bossFromBlast);
        const int hp = boss->hp;
        dropBomb(layer);
        // An offset of (20, -30) is about 36 px and counts as a hit; 400 px away the boss loses
        // nothing, unlike the air enemies, which are hit at any distance.
        EXPECT_EQ(boss->hp, c.hit ? hp - CSuperBomb::kDamage : hp);
    }
}

TEST_F(SuperBombTest, EnemyBulletsGoPlayerShotsAndItemsStay) {
    CGameLayer* layer = startRange();
    ASSERT_NE(layer, nullptr);
    engine::RefPtr<CBullet> enemyShot =
        shoot(layer, CBullet::kEnemyBulletTag, record(2, 21, 10, {0, -1}), 3, {900, 600});
    engine::RefPtr<CBullet> playerShot =
        shoot(layer, CBullet::kPlayerBulletTag, record(0, 1, 10, {0, 1}), 0, {1000, 200});
    engine::RefPtr<CProps> item = dropItem(layer, 11, {1200, 600});
    dropBomb(layer);
    EXPECT_EQ(enemyShot->state, 3);
    EXPECT_EQ(playerShot->state, 1);
    // Only state 3 is ruled out, since the item is free to be in any other state.
    EXPECT_NE(item->state, 3);
}

TEST_F(SuperBombTest, ABombBlastsAndGoesWhenItsRingHasGrown) {
    CGameLayer* layer = startRange();
    ASSERT_NE(layer, nullptr);
    const Vec2 expected = nextBombPoint();
    engine::RefPtr<CSuperBomb> bomb = dropBomb(layer);
    // Somewhere in the middle three quarters of the screen.
    const Vec2 at = bomb->getPosition();
    EXPECT_EQ(at, expected);
    EXPECT_GE(at.x, 160.0f);
    EXPECT_LE(at.x, 1120.0f);
    EXPECT_GE(at.y, 90.0f);
    EXPECT_LE(at.y, 630.0f);
    // The ring starts at a fifth of its size and grows; the bomb's stay is tied to that growth and
    // ends between 0.75 and 0.85 s.
    EXPECT_FLOAT_EQ(bomb->shockRing->getScale(), 0.2f);
    runSeconds(0.75);
    EXPECT_EQ(bomb->getParent(), layer);
    runSeconds(0.1);
    EXPECT_EQ(bomb->getParent(), nullptr);
}

TEST_F(SuperBombTest, TheBlastShakesTheBattleAndTheShakeIsPutAway) {
    CGameLayer* layer = startRange();
    ASSERT_NE(layer, nullptr);
    dropBomb(layer);
    // The shake is an action on the layer, so a frame has to run before there is a grid to look
    // at.
    step();
    engine::NodeGrid* grid = layer->getGrid();
    ASSERT_NE(grid, nullptr) << "the battle layer shakes";
    // A grid of a single cell has only its corners to move, so the battle shakes as one picture.
    EXPECT_EQ(grid->getGridSize(), (engine::GridSize{1, 1}));
    bool moved = false;
    for (int frame = 0; frame < 20; ++frame) {
        for (const engine::Vec3& offset : grid->getOffsets()) {
            EXPECT_LE(std::abs(offset.x), 5.0f);
            EXPECT_LE(std::abs(offset.y), 5.0f);
            EXPECT_EQ(offset.z, 0.0f) << "no depth shake";
            // A random offset can be 0 in a single frame, so movement has to show only once in the
            // 20 frames.
            moved = moved || offset.x != 0.0f || offset.y != 0.0f;
        }
        step();
    }
    EXPECT_TRUE(moved);
    // Half a second on, nothing runs on the layer: the frame update takes the grid away.
    runSeconds(0.3);
    // 21 frames and 0.3 s make about 0.65 s since the blast. A grid that stayed would keep the
    // layer drawn through it after the shake is over.
    EXPECT_EQ(layer->getGrid(), nullptr);
}

} // namespace
