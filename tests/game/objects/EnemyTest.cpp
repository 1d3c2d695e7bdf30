/*
 * Flies enemies through a battle advanced one frame at a time, and checks their paths, hit points,
 * firing, dying and the bounds within which they can be hit. Each test starts a battle, launches
 * enemies into its layer, then alternates steps with direct reads of the enemy's public fields.
 * The state field carries most of the checks: 1 in flight, 2 during an attack, 3 once exploding.
 * Score, kills and the hit chain are read from the CGlobalData singleton, which battle and tests
 * share, so expected totals depend on what was launched earlier in the same test.
 */
#include "tests/game/battle/BattleFixture.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/scene/Sprite.h"

#include <climits>
#include <cmath>

namespace {

using battle_test::BattleFixture;

class EnemyTest : public BattleFixture {
protected:
    // A battle whose craft waits in the lower-left corner, out of every flight path, and holds
    // its fire so that no enemy is shot down on its way.
    CGameLayer* startWithCraftAside(int level = 1) {
        // A failed start is passed on as null instead of being asserted here, so each caller has
        // to check the layer before launching into it.
        CGameLayer* layer = startQuietBattle(level);
        if (layer) {
            CPlayer* craft = waitForActivePlayer(layer);
            craft->setPosition(68.0f, 64.5f);
            // The timer is put so far below zero that no flight in these tests, the longest taking
            // 9.2 s, lasts until the craft's next shot.
            craft->fireTimer = -1.0e9f;
        }
        return layer;
    }
};

// Every attitude's path: where it ends, how long it takes, and whether it pauses to attack.
TEST_F(EnemyTest, FlightPathOfEveryAttitude) {
    struct Case {
        int attitude;
        engine::Vec2 start;
        float endMinX, endMaxX; // the end x, or its range where the path draws one
        double seconds;
        bool attacks;
    };
    // Attitudes 5, 6 and 7 show that duration follows distance: down to y -100 they cover 400
    // units in 1.75 s, 800 in 3.5 s and 200 in 0.875 s, about 229 units a second each.
    const Case cases[] = {
        {0, {200, 800}, 200, 200, 3.5, false},   {1, {250, 800}, 250, 250, 3.5, false},
        {2, {300, 800}, 300, 300, 3.5, false},   {3, {350, 800}, 350, 350, 3.5, false},
        {8, {400, 800}, 400, 400, 3.5, false},   {4, {450, 800}, 450, 450, 9.2, true},
        {5, {300, 300}, 300, 300, 1.75, false},  {6, {300, 700}, 300, 300, 3.5, false},
        {7, {300, 100}, 300, 300, 0.875, false}, {9, {-100, 500}, 500, 600, 9.2, true},
        {10, {1380, 500}, 780, 880, 9.2, true},  {11, {-100, 820}, 300, 400, 9.2, true},
        {12, {1380, 820}, 780, 880, 9.2, true},  {13, {302, -100}, 480, 480, 4.1, false},
        {14, {978, -100}, 800, 800, 4.1, false}, {15, {0, 820}, 640, 640, 3.5, false},
        {16, {1280, 820}, 640, 640, 3.5, false}, {17, {-100, 360}, 640, 640, 2.9, false},
        {18, {1380, 360}, 640, 640, 2.9, false},
    };
    CGameLayer* layer = startWithCraftAside();
    ASSERT_NE(layer, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "attitude " << c.attitude);
        const int kind = c.attacks ? 7 : 0;
        // The RefPtr keeps the enemy alive after the layer has dropped it; without it the reads of
        // parent and position below the loop would touch a freed object.
        engine::RefPtr<CEnemy> enemy = launch(layer, kind, c.attitude, c.start);
        EXPECT_EQ(enemy->getPosition(), c.start);
        int frames = 0;
        bool attacked = false;
        double attackAt = -1.0;
        // The frame limit ends the loop for an enemy that never leaves, and the check for a null
        // parent then reports it.
        while (enemy->getParent() && frames < 1000) {
            step();
            ++frames;
            if (enemy->state == 2 && !attacked) {
                attacked = true;
                attackAt = frames * kFrameSeconds;
            }
        }
        EXPECT_EQ(enemy->getParent(), nullptr) << "removed at the end of its path";
        // Time is counted in whole frames, so the measured duration may be off by up to two of
        // them.
        EXPECT_NEAR(frames * kFrameSeconds, c.seconds, 2.5 * kFrameSeconds);
        EXPECT_NEAR(enemy->getPositionY(), -100.0f, 0.01f);
        EXPECT_GE(enemy->getPositionX(), c.endMinX - 0.01f);
        EXPECT_LE(enemy->getPositionX(), c.endMaxX + 0.01f);
        EXPECT_EQ(attacked, c.attacks);
        if (c.attacks) {
            EXPECT_NEAR(attackAt, 4.5, 2.5 * kFrameSeconds) << "the pause's attack starts 1 s in";
        }
        EXPECT_EQ(CGlobalData::getSingleton().score, 0) << "leaving the screen scores nothing";
        EXPECT_EQ(CGlobalData::getSingleton().killNum, 0);
    }
    // All 19 enemies have left by now, so this also shows that enemyNum does not go down when one
    // is removed.
    EXPECT_EQ(CGlobalData::getSingleton().enemyNum, static_cast<int>(std::size(cases)));
}

TEST_F(EnemyTest, LoopingAttitudesSwingRoundAPivotBeside) {
    CGameLayer* layer = startWithCraftAside();
    ASSERT_NE(layer, nullptr);
    engine::RefPtr<CEnemy> left = launch(layer, 0, 13, {302, -100});
    engine::RefPtr<CEnemy> right = launch(layer, 0, 14, {978, -100});
    // With a box 84 wide, an anchor x of 2 lies 168 from the left edge and -1 lies 84 before it.
    // Either way the pivot is 126 from the middle of the box, on opposite sides for the two
    // enemies.
    EXPECT_EQ(left->getAnchorPoint(), (engine::Vec2{2.0f, 0.5f}));
    EXPECT_EQ(right->getAnchorPoint(), (engine::Vec2{-1.0f, 0.5f}));
    EXPECT_FLOAT_EQ(left->getRotationX(), 180.0f);
    EXPECT_FLOAT_EQ(left->getRotationY(), 0.0f);
    runSeconds(1.3);
    EXPECT_NEAR(left->getPositionY(), 500.0f, 0.5f);
    EXPECT_NEAR(right->getPositionY(), 500.0f, 0.5f);
    runSeconds(1.2);
    // Read 2.5 s after launch, as the two runs add up. The mirrored paths must turn by equal
    // angles of opposite sign.
    EXPECT_NEAR(left->getRotationY(), 160.0f, 0.5f);
    EXPECT_NEAR(right->getRotationY(), -160.0f, 0.5f);
}

TEST_F(EnemyTest, HitPointsAndDamageByKindAndLevel) {
    struct Case {
        int level, kind, hp, damage;
    };
    // The rows fit one rule: each level after the first adds a fifth of the base hit points plus
    // 2, and 2 damage. For level 5 that is 600 x 1.8 + 8 = 1088 hit points and 13 + 8 = 21 damage.
    const Case cases[] = {
        {1, 0, 80, 13},
        {2, 6, 362, 15}, // trunc(300 x 1.2) + 2, 13 + 2
        {5, 8, 600 * 9 / 5 + 8, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " kind " << c.kind);
        CGameLayer* layer = startWithCraftAside(c.level);
        ASSERT_NE(layer, nullptr);
        engine::RefPtr<CEnemy> enemy = launch(layer, c.kind, 0, {400, 800});
        EXPECT_EQ(enemy->hp, c.hp);
        EXPECT_EQ(enemy->damage, c.damage);
        EXPECT_EQ(enemy->spriteNo, c.kind + 1);
        EXPECT_EQ(enemy->getTag(), 10000);
        EXPECT_EQ(enemy->getContentSize(), (engine::Size{84, 67}));
        EXPECT_GE(enemy->fireInterval, 2.0f);
        EXPECT_LT(enemy->fireInterval, 3.0f);
        EXPECT_FALSE(enemy->bodySprites.empty());
    }
}

TEST_F(EnemyTest, DiesOnlyBelowZeroHitPoints) {
    CGameLayer* layer = startWithCraftAside();
    ASSERT_NE(layer, nullptr);
    engine::RefPtr<CEnemy> enemy = launch(layer, 0, 0, {400, 600});
    step();
    // Takes exactly the 80 hit points of kind 0 at level 1. Zero still counts as alive, so the
    // enemy only flashes red.
    enemy->underAttack(80);
    EXPECT_EQ(enemy->hp, 0);
    EXPECT_EQ(enemy->state, 1);
    EXPECT_EQ(enemy->bodySprites[static_cast<std::size_t>(enemy->frameIndex)]->getColor(),
              engine::Color3B::red());
    runFrames(8);
    EXPECT_EQ(enemy->bodySprites[static_cast<std::size_t>(enemy->frameIndex)]->getColor(),
              engine::Color3B::white());

    // Cleared so that the bang found below can only come from the killing hit.
    audio().clearCalls();
    const engine::Vec2 where = enemy->getPosition();
    enemy->underAttack(1);
    CGlobalData& data = CGlobalData::getSingleton();
    EXPECT_EQ(enemy->state, 3);
    // The hit takes 0 to -1, which kills, yet the field reads 0 afterwards.
    EXPECT_EQ(enemy->hp, 0);
    EXPECT_EQ(data.score, 50);
    EXPECT_EQ(data.killNum, 1);
    EXPECT_TRUE(audio().hasCall("playEffect sounds/BangSound01.ogg"));
    EXPECT_FALSE(enemy->bodySprites[static_cast<std::size_t>(enemy->frameIndex)]->isVisible());
    EXPECT_FALSE(enemy->isCheck());
    runFrames(5);
    EXPECT_EQ(enemy->getPosition(), where) << "the flight ends where it is";

    runSeconds(2.0); // the explosion plays, then the enemy goes
    EXPECT_EQ(enemy->getParent(), nullptr);
    EXPECT_EQ(data.score, 50);
    EXPECT_EQ(data.killNum, 1);
}

// A hit far out of range (a damaged plane table) holds the hit points at the end of an int
// instead of wrapping them round into a kill.
TEST_F(EnemyTest, HitPointsHoldAtTheEndsOfAnInt) {
    CGameLayer* layer = startWithCraftAside();
    ASSERT_NE(layer, nullptr);
    engine::RefPtr<CEnemy> enemy = launch(layer, 0, 0, {400, 600});
    step();
    // 80 minus INT_MIN is 2147483728, which is 81 above INT_MAX, so the result has to be held at
    // the top.
    enemy->underAttack(INT_MIN);
    EXPECT_EQ(enemy->hp, INT_MAX);
    EXPECT_EQ(enemy->state, 1);
    EXPECT_EQ(CGlobalData::getSingleton().killNum, 0);

    enemy->hp = -5; // one more hit of any size brings it down
    // -5 minus INT_MAX is -2147483652, below INT_MIN; wrapped round it would be a large positive
    // number and the enemy would live on.
    enemy->underAttack(INT_MAX);
    EXPECT_EQ(enemy->state, 3);
    EXPECT_EQ(CGlobalData::getSingleton().killNum, 1);
}

TEST_F(EnemyTest, HitOnADyingEnemyOnlyCountsInTheChain) {
    CGameLayer* layer = startWithCraftAside();
    ASSERT_NE(layer, nullptr);
    engine::RefPtr<CEnemy> enemy = launch(layer, 0, 0, {400, 600});
    CGlobalData& data = CGlobalData::getSingleton();
    enemy->underAttack(1000);
    ASSERT_EQ(enemy->state, 3);
    // Taken after the kill, so the checks below measure the second hit alone.
    const int score = data.score;
    const int hits = data.hitCount;
    step();
    enemy->underAttack(1000);
    EXPECT_EQ(data.hitCount, hits + 1);
    EXPECT_EQ(data.lastHitTime, engine::Clock::now());
    EXPECT_EQ(enemy->hp, 0);
    EXPECT_EQ(enemy->state, 3);
    EXPECT_EQ(data.score, score);
    EXPECT_EQ(data.killNum, 1);
}

TEST_F(EnemyTest, RammingHurtsTheCraftAndScoresTheKill) {
    CGameLayer* layer = startQuietBattle();
    ASSERT_NE(layer, nullptr);
    CPlayer* player = waitForActivePlayer(layer);
    // Without armor the craft loses exactly the enemy's damage, which makes the health check a
    // plain subtraction.
    player->stats.armor = 0;
    player->stats.health = 100;
    audio().clearCalls();
    // Launched right on top of the craft, so the two already overlap in the first step.
    engine::RefPtr<CEnemy> enemy = launch(layer, 3, 0, player->getPosition());
    step();
    CGlobalData& data = CGlobalData::getSingleton();
    EXPECT_EQ(player->stats.health, 100 - enemy->damage);
    EXPECT_EQ(enemy->state, 3);
    EXPECT_EQ(data.score, 80);
    EXPECT_EQ(data.killNum, 1);
    EXPECT_TRUE(audio().hasCall("playEffect sounds/BangSound01.ogg"));

    // An exploding enemy rams no more, and a second enemy does not ram a dead craft.
    step();
    EXPECT_EQ(player->stats.health, 100 - enemy->damage);
    player->underAttack(100000);
    ASSERT_TRUE(player->isDead());
    engine::RefPtr<CEnemy> late = launch(layer, 0, 0, player->getPosition());
    step();
    // Still in flight although it sits on the craft: a ram would have put it in state 3.
    EXPECT_EQ(late->state, 1);
}

TEST_F(EnemyTest, BomberFiresOnTheFirstUpdateOfItsPause) {
    CGameLayer* layer = startWithCraftAside();
    ASSERT_NE(layer, nullptr);
    engine::RefPtr<CEnemy> enemy = launch(layer, 7, 9, {-100, 500}, 3);
    // The shot count is checked before every step, so a shot during the approach fails at once.
    // The parent check ends the loop if the enemy leaves without pausing.
    while (enemy->state != 2 && enemy->getParent()) {
        EXPECT_EQ(enemy->shotCount, 0);
        step();
    }
    // The pause begins in the frame's actions; the same frame's update already fires.
    ASSERT_EQ(enemy->state, 2);
    EXPECT_EQ(enemy->shotCount, 1) << "its timer starts beyond any interval";
    EXPECT_FLOAT_EQ(enemy->fireTimer, 0.0f);
    runSeconds(1.0);
    EXPECT_EQ(enemy->shotCount, 1);
}

TEST_F(EnemyTest, LightFightersNeverFire) {
    CGameLayer* layer = startWithCraftAside();
    ASSERT_NE(layer, nullptr);
    std::vector<engine::RefPtr<CEnemy>> fighters;
    // None of these attitudes pauses to attack in the path table above. Taken modulo 6 they give
    // kinds 0, 5, 2, 1, 3 and 5.
    for (int attitude : {0, 5, 8, 13, 15, 17}) {
        const engine::Vec2 start = attitude == 13   ? engine::Vec2{302, -100}
                                   : attitude == 15 ? engine::Vec2{0, 820}
                                   : attitude == 17 ? engine::Vec2{-100, 360}
                                                    : engine::Vec2{500, 800};
        fighters.push_back(launch(layer, attitude % 6, attitude, start));
    }
    for (int i = 0; i < 300; ++i) {
        step();
        for (const auto& fighter : fighters) {
            // State 2 would be an attack and state 3 an explosion. Fighters that finish their path
            // early can still be read, as the vector holds a reference to each.
            ASSERT_LE(fighter->state, 1);
            ASSERT_EQ(fighter->shotCount, 0);
        }
    }
}

TEST_F(EnemyTest, CanBeHitOnlyOnTheScreenBelowTheTopBand) {
    CGameLayer* layer = startWithCraftAside();
    ASSERT_NE(layer, nullptr);
    engine::RefPtr<CEnemy> enemy = launch(layer, 0, 0, {400, 800});
    // Without its actions the enemy stays where each case puts it.
    enemy->stopAllActions();
    struct Case {
        engine::Vec2 pos;
        bool inScene;
    };
    // The bounds are strict on all four sides: x between 0 and 1280, y between 0 and 660, with the
    // limits themselves outside.
    const Case cases[] = {
        {{400, 659}, true}, {{400, 661}, false}, {{400, 660}, false},
        {{400, 1}, true},   {{400, 0}, false},   {{0, 300}, false},
        {{1, 300}, true},   {{1279, 300}, true}, {{1280, 300}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pos.x << ", " << c.pos.y);
        enemy->setPosition(c.pos);
        EXPECT_EQ(enemy->isInScene(), c.inScene);
        EXPECT_EQ(enemy->isCheck(), c.inScene);
    }
    // The last case left the enemy off the screen. Back inside, only the exploding state can make
    // isCheck false.
    enemy->setPosition(400, 300);
    enemy->state = 3;
    EXPECT_FALSE(enemy->isCheck());
}

} // namespace
