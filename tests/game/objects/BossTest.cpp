/*
 * Plays boss battles through the game layer and checks entry, movement, damage, defeat and the
 * bullet patterns of the five bosses. Some tests let the boss fight and record each new bullet
 * with the time of the boss's own cycle; others hold the boss still and call one fire method with
 * a chosen time step, so a single volley can be measured. Recording depends on newShots, which
 * reports a bullet only once: calling it beforehand clears away the bullets already in the air.
 */
#include "Classes/objects/Boss01.h"
#include "Classes/objects/Boss02.h"
#include "Classes/objects/Boss03.h"
#include "Classes/objects/Boss04.h"
#include "Classes/objects/Boss05.h"
#include "tests/game/objects/BossFixture.h"

#include "engine/audio/NullAudioBackend.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using battle_test::BossFixture;
using engine::Vec2;

constexpr float kPi = 3.14159265f;

class BossTest : public BossFixture {
protected:
    // Shots fired in the same frame form one volley.
    static std::vector<std::vector<Shot>> volleys(const std::vector<Shot>& shots) {
        std::vector<std::vector<Shot>> out;
        for (const Shot& shot : shots) {
            // Compares with the first shot of the current volley. The tolerance is far below a
            // frame, so shots of neighbouring frames never merge.
            if (out.empty() || std::abs(out.back().front().time - shot.time) > 1e-4f) {
                out.emplace_back();
            }
            out.back().push_back(shot);
        }
        return out;
    }

    // Keeps the order of the shots, so they stay sorted by time.
    static std::vector<Shot> inBatch(const std::vector<Shot>& shots, const std::string& batch) {
        std::vector<Shot> out;
        for (const Shot& shot : shots) {
            if (shot.batch == batch) {
                out.push_back(shot);
            }
        }
        return out;
    }

    // Steps `seconds` of the fight and returns the enemy bullets with the fight time at which
    // each was fired, read from the boss's own pattern clock.
    std::vector<Shot> recordFight(CGameLayer* layer, CBoss* boss, double seconds) {
        // Marks the bullets already in the air as seen. A test that wants those as well has to
        // call newShots itself before recordFight.
        newShots(layer, 0.0f);
        std::vector<Shot> shots;
        float last = boss->phaseTimer;
        int cycles = 0;
        // Adding a half rounds to the nearest frame, as the division may land just under a whole
        // number.
        const int frames = static_cast<int>(seconds / kFrameSeconds + 0.5);
        for (int i = 0; i < frames; ++i) {
            step();
            // phaseTimer falls only when the boss starts its cycle again, so a drop counts as one
            // finished cycle.
            if (boss->phaseTimer < last) {
                ++cycles;
            }
            last = boss->phaseTimer;
            // Turns the cycle time into a running fight time: for a 6 s cycle, a timer of 0.3 in
            // the second cycle becomes 6.3.
            const float time = static_cast<float>(cycles) * boss->cycleSeconds() + boss->phaseTimer;
            for (const Shot& shot : newShots(layer, time)) {
                shots.push_back(shot);
            }
        }
        return shots;
    }

    static bool isUnit(Vec2 v) { return std::abs(v.length() - 1.0f) < 1e-4f; }

    static void expectDirection(Vec2 actual, Vec2 wanted) {
        // Only the wanted vector is scaled to length 1, so tests can pass plain ones such as (-2,
        // -1). A bullet whose own direction is not a unit vector fails.
        const Vec2 unit = wanted.normalized();
        EXPECT_NEAR(actual.x, unit.x, 1e-4f);
        EXPECT_NEAR(actual.y, unit.y, 1e-4f);
    }

    static std::string bossPicture(int level) {
        char name[16];
        std::snprintf(name, sizeof name, "Boss%02d.png", level);
        return name;
    }

    static int explosionFrames() {
        // Counts the explosion pictures from 01 on and stops at the first missing name, so the
        // expected length of an explosion follows the loaded art.
        int frames = 0;
        char name[32];
        for (int i = 1; i <= 32; ++i) {
            std::snprintf(name, sizeof name, "Explode01%02d.png", i);
            if (!engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name)) {
                break;
            }
            ++frames;
        }
        return frames;
    }
};

TEST_F(BossTest, EachLevelCallsItsBossWithItsLookAndTenThousandHitPoints) {
    struct Case {
        int level;
        // A reference, because std::type_info cannot be copied.
        const std::type_info& type;
        float width, height, cycle;
    };
    const Case cases[] = {{1, typeid(CBoss01), 390, 282, 6},  {2, typeid(CBoss02), 284, 320, 15},
                          {3, typeid(CBoss03), 298, 275, 18}, {4, typeid(CBoss04), 306, 284, 15},
                          {5, typeid(CBoss05), 311, 321, 18}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        CGameLayer* layer = startBossLevel(c.level);
        ASSERT_NE(layer, nullptr);
        // Drops the sounds of the level's start, so the alert found below belongs to this boss.
        audio().clearCalls();
        CBoss* boss = callBoss(layer);
        ASSERT_NE(boss, nullptr);
        // typeid of the object gives its exact class; a class derived from the expected one would
        // not pass.
        EXPECT_EQ(typeid(*boss), c.type);
        EXPECT_EQ(layer->getBossEnemyArray().size(), 1u);
        EXPECT_EQ(boss->getTag(), 12000);
        EXPECT_EQ(boss->bossNumber(), c.level);
        EXPECT_EQ(boss->getContentSize(), (engine::Size{c.width, c.height}));
        EXPECT_FLOAT_EQ(boss->cycleSeconds(), c.cycle);
        EXPECT_EQ(boss->maxHp, 10000);
        EXPECT_EQ(boss->hp, 10000);
        EXPECT_EQ(boss->state, 2);
        ASSERT_NE(boss->body, nullptr);
        EXPECT_EQ(boss->body->getSpriteFrame(),
                  engine::SpriteFrameCache::getInstance().getSpriteFrameByName(
                      bossPicture(c.level)));
        // If the picture were missing, both sides of the comparison above could be null and still
        // be equal.
        EXPECT_NE(boss->body->getSpriteFrame(), nullptr);
        // It waits beyond the upper right corner while the warning sounds.
        EXPECT_EQ(boss->getPosition(), (Vec2{1280, 720 + c.height}));
        EXPECT_EQ(layer->battleState, 3);
        EXPECT_FLOAT_EQ(CGlobalData::getSingleton().bossHpPercentage, 100.0f);
        EXPECT_TRUE(audio().hasCall("playEffect sounds/Alert.ogg"));
        EXPECT_EQ(audio().getCurrentMusic(), "sounds/BossMusic.ogg");
    }
}

TEST_F(BossTest, EntersUntouchableForFourSecondsThenPatrolsNearTheTop) {
    CGameLayer* layer = startBossLevel(2);
    ASSERT_NE(layer, nullptr);
    CBoss* boss = callBoss(layer);
    ASSERT_NE(boss, nullptr);
    // Close to 3 s the boss has not moved from its waiting place, 720 plus its height of 320.
    runSeconds(2.95);
    EXPECT_EQ(boss->getPosition(), (Vec2{1280, 1040}));
    runSeconds(0.9);
    // 2.95 + 0.9 = 3.85 s, just short of the 4 s entry. The next 0.2 s take it to 4.05 s, when it
    // can be hit.
    EXPECT_FALSE(boss->isCheck());
    EXPECT_EQ(boss->state, 2);
    runSeconds(0.2);
    EXPECT_TRUE(boss->isCheck());
    // The patrol has already run for a few frames by now, hence the 3 px of room.
    EXPECT_NEAR(boss->getPositionX(), 640.0f, 3.0f);
    EXPECT_NEAR(boss->getPositionY(), 0.69f * 720.0f, 0.01f);

    // Left and right by 50 px, 2 s each way, for as long as it fights.
    for (float x : {690.0f, 590.0f, 690.0f}) {
        // Both start outside the patrol's range, so the first step replaces them.
        float lowest = 2000.0f;
        float highest = -2000.0f;
        // 120 steps are 2 s, one leg of the patrol. The first leg covers 50 px from the centre,
        // the later ones 100 px from end to end.
        for (int i = 0; i < 120; ++i) {
            step();
            lowest = std::min(lowest, boss->getPositionX());
            highest = std::max(highest, boss->getPositionX());
            EXPECT_NEAR(boss->getPositionY(), 0.69f * 720.0f, 0.01f);
        }
        EXPECT_GE(lowest, 589.9f);
        EXPECT_LE(highest, 690.1f);
        // The loop starts a little after the patrol did, so a leg ends slightly beside its turning
        // point.
        EXPECT_NEAR(boss->getPositionX(), x, 4.0f);
    }
}

TEST_F(BossTest, HitBoxIsA148By180RectangleCentredOnTheBoss) {
    CGameLayer* layer = startBossLevel(1);
    ASSERT_NE(layer, nullptr);
    CBoss* boss = heldBoss(layer, {500, 450});
    ASSERT_NE(boss, nullptr);
    const engine::Rect box = boss->getCurBoundbox();
    // Half of 148 is 74 and half of 180 is 90, whatever the size of the boss's picture.
    EXPECT_FLOAT_EQ(box.getMinX(), 500 - 74);
    EXPECT_FLOAT_EQ(box.getMinY(), 450 - 90);
    EXPECT_FLOAT_EQ(box.size.width, 148);
    EXPECT_FLOAT_EQ(box.size.height, 180);
    // Moving the boss shows that the box is worked out from the current position.
    boss->setPosition(800, 300);
    EXPECT_FLOAT_EQ(boss->getCurBoundbox().getMidX(), 800);
    EXPECT_FLOAT_EQ(boss->getCurBoundbox().getMidY(), 300);
}

TEST_F(BossTest, HealthFallsLinearlyAndOnlyAHitBelowZeroDefeatsTheBoss) {
    CGameLayer* layer = startBossLevel(3);
    ASSERT_NE(layer, nullptr);
    CBoss* boss = heldBoss(layer);
    ASSERT_NE(boss, nullptr);
    // heldBoss leaves the boss without actions. The callback starts the patrol again, so that
    // defeat has something to stop.
    boss->bossDebutCallback(); // patrolling again
    CGlobalData& data = CGlobalData::getSingleton();
    struct Hit {
        int damage;
        int hp;
        float percent;
        int state;
    };
    // 2500 off 10000 leaves 7500, or 75 %, and one more leaves 74.99 %. The third hit lands on
    // exactly 0 and the state stays 11; the last would give -1, so the state turns to 12 while hp
    // reads 0.
    const Hit hits[] = {{2500, 7500, 75.0f, 11},
                        {1, 7499, 74.99f, 11},
                        {7499, 0, 0.0f, 11}, // exactly 0 still fights
                        {1, 0, 0.0f, 12}};
    for (const Hit& hit : hits) {
        SCOPED_TRACE(testing::Message() << "damage " << hit.damage);
        boss->underAttack(hit.damage);
        EXPECT_EQ(boss->hp, hit.hp);
        EXPECT_NEAR(data.bossHpPercentage, hit.percent, 1e-3f);
        EXPECT_EQ(boss->state, hit.state);
    }
    EXPECT_FALSE(boss->isCheck());
    // The patrol stops where it is; only the explosions run.
    const Vec2 at = boss->getPosition();
    // No action may be left on the boss itself after defeat, or it would go on moving during the
    // explosions.
    EXPECT_EQ(boss->getNumberOfRunningActions(), 0u);
    runSeconds(1.0);
    EXPECT_EQ(boss->getPosition(), at);
}

TEST_F(BossTest, HitPointsHoldAtTheEndsOfAnInt) {
    CGameLayer* layer = startBossLevel(2);
    ASSERT_NE(layer, nullptr);
    CBoss* boss = heldBoss(layer);
    ASSERT_NE(boss, nullptr);
    boss->bossDebutCallback();
    // Taking INT_MIN away means adding 2^31, which does not fit on top of 10000, so the result has
    // to stop at INT_MAX.
    boss->underAttack(INT_MIN);
    EXPECT_EQ(boss->hp, INT_MAX);
    EXPECT_EQ(boss->state, 11) << "a wrapped count would have defeated it";

    // -5 minus INT_MAX lies four below INT_MIN. A wrapped result would be a large positive number
    // and the boss would live on.
    boss->hp = -5;
    boss->underAttack(INT_MAX);
    EXPECT_EQ(boss->hp, 0);
    EXPECT_EQ(boss->state, 12);
}

TEST_F(BossTest, AHitFlashesTheBodyForATenthOfASecond) {
    CGameLayer* layer = startBossLevel(1);
    ASSERT_NE(layer, nullptr);
    CBoss* boss = fightingBoss(layer);
    ASSERT_NE(boss, nullptr);
    // Read before the hit, since the flash replaces it.
    const engine::Color3B normal = boss->body->getColor();
    boss->underAttack(10);
    EXPECT_EQ(boss->body->getColor(), (engine::Color3B{200, 100, 50}));
    EXPECT_FALSE(boss->isNormalColour);
    // Five frames are about 0.083 s, still inside the tenth of a second; two more make about 0.117
    // s, past it.
    runFrames(5);
    EXPECT_EQ(boss->body->getColor(), (engine::Color3B{200, 100, 50}));
    runFrames(2);
    EXPECT_EQ(boss->body->getColor(), normal);
    EXPECT_TRUE(boss->isNormalColour);
    EXPECT_EQ(boss->hp, 9990);
}

TEST_F(BossTest, DefeatExplodesThenShowersGemsAndWinsTheLevel) {
    CGameLayer* layer = startBossLevel(1);
    ASSERT_NE(layer, nullptr);
    CBoss* boss = fightingBoss(layer);
    ASSERT_NE(boss, nullptr);
    // The battle takes the boss out of the scene when the level is won. This reference keeps the
    // object alive for the checks that follow.
    engine::RefPtr<CBoss> keep = boss;
    CGlobalData& data = CGlobalData::getSingleton();
    boss->underAttack(50); // the flash shows...
    audio().clearCalls();
    // More than the 9950 points left, so this one hit defeats it while the flash is still on.
    boss->underAttack(20000);
    // ...and goes at once when the explosions start.
    EXPECT_EQ(boss->body->getColor(), boss->savedColour);
    EXPECT_EQ(boss->state, 12);
    EXPECT_TRUE(audio().hasCall("playEffect sounds/BossExplode.ogg"));
    EXPECT_FALSE(data.isLevelClear);
    // Items already on the field are counted first, so that only the boss's gems are looked at
    // later.
    const std::size_t itemsBefore = layer->itemBatch->getChildren().size();

    // Five explosions of the first chain with four jumps of 0.05 to 0.1 s between them.
    const double explosion = explosionFrames() * 0.066;
    // Without loaded explosion pictures the limits below would say nothing about the explosions.
    ASSERT_GT(explosion, 0.0);
    int frames = 0;
    // Stops after 1200 frames, 20 s, so that a defeat that never finishes fails the checks instead
    // of hanging the test.
    while (!data.isLevelClear && frames < 1200) {
        step();
        ++frames;
    }
    const double seconds = frames * kFrameSeconds;
    // The limits take all four jumps at their shortest and at their longest. A few frames are
    // added on either side, as each stage can only begin on a frame.
    EXPECT_GE(seconds, 5 * explosion + 4 * 0.05 - 2 * kFrameSeconds);
    EXPECT_LE(seconds, 5 * explosion + 4 * 0.1 + 5 * kFrameSeconds);
    EXPECT_EQ(boss->state, 13);

    // 50 to 59 gems over the boss's box.
    const std::vector<engine::Node*>& items = layer->itemBatch->getChildren();
    // New gems are expected at the end of the batch, so those from itemsBefore on are the boss's.
    const std::size_t gems = items.size() - itemsBefore;
    EXPECT_GE(gems, 50u);
    EXPECT_LE(gems, 59u);
    // This is the box of the whole boss, not the 148 by 180 hit box. It can still be read because
    // keep holds the object.
    const engine::Rect box = boss->boundingBox();
    for (std::size_t i = itemsBefore; i < items.size(); ++i) {
        auto* gem = dynamic_cast<CProps*>(items[i]);
        ASSERT_NE(gem, nullptr);
        EXPECT_TRUE(gem->isGem());
        EXPECT_GE(gem->getPositionX(), box.getMinX() - 1.0f);
        EXPECT_LE(gem->getPositionX(), box.getMaxX() + 1.0f);
        // Gems are thrown upward from where they appear.
        EXPECT_GE(gem->getPositionY(), box.getMinY() - 1.0f);
    }

    // The boss's own update of that frame took it away; the battle turns to the landing.
    EXPECT_EQ(boss->getParent(), nullptr);
    EXPECT_TRUE(layer->getBossEnemyArray().empty());
    EXPECT_EQ(boss->getChildren().size(), 0u);
    // The battle notices the cleared level one step later, so the change of state needs this extra
    // step.
    step();
    EXPECT_EQ(layer->battleState, 4);
}

TEST_F(BossTest, Boss1FansForOneAndAHalfSecondsThenFiresLasersEverySixSeconds) {
    CGameLayer* layer = startBossLevel(1);
    ASSERT_NE(layer, nullptr);
    // The recording lasts 12 s under fire, and the craft has to survive it for the battle to go
    // on.
    makeCraftTough(layer);
    CBoss* boss = fightingBoss(layer);
    ASSERT_NE(boss, nullptr);
    const std::vector<std::vector<Shot>> fired = volleys(recordFight(layer, boss, 12.0));
    // A volley can leave only on a frame, so its time may be up to one frame late; the rest is
    // room for rounding.
    const float frame = kDt + 1e-4f;

    std::vector<float> fanTimes;
    std::vector<float> laserTimes;
    for (const std::vector<Shot>& volley : fired) {
        const Shot& first = volley.front();
        // Bullet kind 0 marks a fan volley; anything else has to be a laser volley of kind 10.
        if (first.kind == 0) {
            ASSERT_EQ(volley.size(), 7u);
            fanTimes.push_back(first.time);
        } else {
            ASSERT_EQ(first.kind, 10);
            ASSERT_EQ(volley.size(), 4u);
            laserTimes.push_back(first.time);
        }
    }
    // Two cycles: five fan volleys 0.3 s apart from 0.3 s, 17 laser volleys 0.1 s apart
    // from 3 s.
    ASSERT_EQ(fanTimes.size(), 10u);
    ASSERT_EQ(laserTimes.size(), 34u);
    for (int cycle = 0; cycle < 2; ++cycle) {
        SCOPED_TRACE(testing::Message() << "cycle " << cycle);
        const float start = 6.0f * static_cast<float>(cycle);
        float last = start;
        for (int i = 0; i < 5; ++i) {
            // Fan volleys are measured from the one before, as each may come up to a frame late
            // and the delays add up over the five.
            const float gap = fanTimes[static_cast<std::size_t>(5 * cycle + i)] - last;
            EXPECT_GT(gap, 0.3f - 1e-4f);
            EXPECT_LE(gap, 0.3f + frame);
            last += gap;
        }
        // Five gaps of 0.3 s make 1.5 s, plus at most one frame for each.
        EXPECT_LT(last, start + 1.5f + 5 * frame);
        for (int i = 0; i < 17; ++i) {
            // Lasers are held to a fixed grid instead: volley i belongs at 3.0 + 0.1 * i, so the
            // 17th leaves at 4.6 s and lateness must not build up.
            EXPECT_NEAR(laserTimes[static_cast<std::size_t>(17 * cycle + i)],
                        start + 3.0f + 0.1f * static_cast<float>(i), frame);
        }
    }
}

TEST_F(BossTest, EachBossFiresItsCycleOfPatterns) {
    // What one 3 s stretch of the cycle should contain. The position in the list is the number of
    // the stretch.
    struct Window {
        std::string batch;
        std::set<int> kinds;
        std::set<int> sprites;
        int damage;
        // The two differ only for the wide spiral, which may fall two pairs short of its 120
        // bullets within one stretch.
        int fewest, most; // bullets in the window
    };
    struct Case {
        int level;
        std::vector<Window> windows;
    };
    const std::set<int> rockets{18, 19};
    // The counts are volleys times bullets. A fan gives 5 * 7 = 35, four lasers 17 * 4 = 68 and
    // two lasers 17 * 2 = 34. Three rings of 30 make 90, eight rows of 7 make 56, and 30 spiral
    // steps of 2 make 60.
    const Case cases[] = {
        {1, {{"a", {0}, {1}, 10, 35, 35}, {"a", {10}, {2, 3}, 10, 68, 68}}},
        {2,
         {{"a", rockets, {24}, 18, 18, 18},
          {"a", {10}, {4}, 18, 34, 34},
          {"a", {0}, {1}, 18, 35, 35},
          {"b", {2}, {16}, 10, 116, 120},
          {"a", {10}, {11}, 10, 34, 34}}},
        {3,
         {{"b", {2}, {5}, 10, 6, 6},
          {"a", {10}, {4}, 18, 34, 34},
          {"a", rockets, {24}, 18, 18, 18},
          {"b", {2}, {16}, 10, 60, 60},
          {"a", {2}, {14}, 10, 90, 90},
          {"a", {2}, {3}, 18, 56, 56}}},
        {4,
         {{"a", {10}, {11}, 18, 34, 34},
          {"a", {2}, {6}, 10, 90, 90},
          {"b", {2}, {16}, 10, 60, 60},
          {"b", {2}, {5}, 10, 6, 6},
          {"a", rockets, {24}, 18, 18, 18}}},
        {5,
         {{"b", {2}, {5}, 10, 6, 6},
          {"a", rockets, {24}, 18, 18, 18},
          {"b", {2}, {16}, 10, 60, 60},
          {"a", {2}, {6}, 10, 90, 90},
          {"a", {10}, {4}, 18, 34, 34},
          {"b", {2}, {16}, 10, 116, 120}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "boss " << c.level);
        CGameLayer* layer = startBossLevel(c.level);
        ASSERT_NE(layer, nullptr);
        makeCraftTough(layer);
        CBoss* boss = fightingBoss(layer);
        ASSERT_NE(boss, nullptr);
        // What the first fighting frame fired, then the rest of the first cycle.
        std::vector<Shot> shots = newShots(layer, boss->phaseTimer);
        // One frame less than a full cycle, because the first fighting frame is already recorded
        // and one more would run into the next cycle.
        for (const Shot& shot : recordFight(layer, boss, boss->cycleSeconds() - kDt)) {
            shots.push_back(shot);
        }

        std::map<int, std::vector<Shot>> byWindow;
        for (const Shot& shot : shots) {
            // Homing rockets follow their own three-second rhythm beside the patterns, so they are
            // left out and checked separately.
            if (shot.batch != "air") {
                // Cutting off the fraction gives the stretch: a shot at 7.4 s falls in number 2,
                // which runs from 6 to 9 s.
                byWindow[static_cast<int>(shot.time / 3.0f)].push_back(shot);
            }
        }
        // As many stretches with bullets as listed means that none stayed silent and none was
        // added.
        ASSERT_EQ(byWindow.size(), c.windows.size());
        for (std::size_t w = 0; w < c.windows.size(); ++w) {
            SCOPED_TRACE(testing::Message() << "window " << w);
            const Window& want = c.windows[w];
            const std::vector<Shot>& got = byWindow[static_cast<int>(w)];
            EXPECT_GE(got.size(), static_cast<std::size_t>(want.fewest));
            EXPECT_LE(got.size(), static_cast<std::size_t>(want.most));
            std::set<int> kinds;
            std::set<int> sprites;
            for (const Shot& shot : got) {
                kinds.insert(shot.kind);
                sprites.insert(shot.spriteNo);
                EXPECT_EQ(shot.batch, want.batch);
                EXPECT_EQ(shot.damage, want.damage);
                EXPECT_TRUE(isUnit(shot.direction));
            }
            // Comparing whole sets demands that each listed kind appears, so a scatter with
            // rockets of kind 18 alone would fail.
            EXPECT_EQ(kinds, want.kinds);
            EXPECT_EQ(sprites, want.sprites);
        }
        // Only the last boss launches homing rockets.
        EXPECT_EQ(inBatch(shots, "air").empty(), c.level != 5);
    }
}

TEST_F(BossTest, Boss5LaunchesAHomingRocketEveryThreeSeconds) {
    CGameLayer* layer = startBossLevel(5);
    ASSERT_NE(layer, nullptr);
    makeCraftTough(layer);
    CBoss* boss = fightingBoss(layer);
    ASSERT_NE(boss, nullptr);
    // The first rocket left with the first fighting frame.
    std::vector<Shot> rockets = inBatch(newShots(layer, 0.0f), "air");
    ASSERT_EQ(rockets.size(), 1u);
    // The later rockets are timed from here, as the boss has already fought for part of a frame or
    // more.
    const float start = boss->phaseTimer;
    // Across the restart of the cycle at 18 s as well.
    for (const Shot& shot : inBatch(recordFight(layer, boss, 20.0), "air")) {
        rockets.push_back(shot);
    }
    // One rocket at the start and six more at 3, 6, 9, 12, 15 and 18 s; the next would be due at
    // 21 s, after the recording.
    ASSERT_EQ(rockets.size(), 7u);
    for (std::size_t i = 0; i < rockets.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "rocket " << i);
        const Shot& rocket = rockets[i];
        EXPECT_EQ(rocket.kind, 5);
        EXPECT_EQ(rocket.spriteNo, 0);
        EXPECT_FLOAT_EQ(rocket.speed, 250.0f);
        EXPECT_EQ(rocket.direction, (Vec2{-1, 0}));
        EXPECT_EQ(rocket.damage, 28);
        if (i > 0) {
            // Works past the restart because recordFight adds the finished cycles to the time: the
            // last rocket is expected 18 s after the first.
            EXPECT_NEAR(rocket.time, start + 3.0f * static_cast<float>(i), kDt + 1e-4f);
        }
    }
}

TEST_F(BossTest, LaserVolleysLayOutEachBossesLasers) {
    struct Laser {
        int spriteNo;
        // Offset from the centre of the boss.
        float x;
    };
    struct Case {
        int level;
        int fire; // fire01 or fire05
        std::vector<Laser> lasers;
        float yOffset; // times the boss's height
        int damage;
    };
    const Case cases[] = {
        {1, 1, {{2, -150}, {2, 150}, {3, -80}, {3, 80}}, -0.4f, 10},
        {2, 1, {{4, -20}, {4, 20}}, -0.4f, 18},
        {2, 5, {{11, -60}, {11, 60}}, -0.3f, 10},
        {3, 1, {{4, -30}, {4, 30}}, -0.4f, 18},
        {4, 1, {{11, -55}, {11, 55}}, -0.3f, 18},
        {5, 1, {{4, -50}, {4, 50}}, -0.5f, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "boss " << c.level << " fire0" << c.fire);
        CGameLayer* layer = startBossLevel(c.level);
        ASSERT_NE(layer, nullptr);
        CBoss* boss = heldBoss(layer, {640, 500});
        ASSERT_NE(boss, nullptr);
        auto fire = [&] {
            const float dt = 0.2f; // past any laser interval
            // Level and pattern in one number: 25 is fire05 of boss 2. The casts are needed
            // because the test holds the boss as a CBoss while the calls go to its concrete class.
            switch (c.level * 10 + c.fire) {
            case 11: dynamic_cast<CBoss01*>(boss)->fire01(dt); break;
            case 21: dynamic_cast<CBoss02*>(boss)->fire01(dt); break;
            case 25: dynamic_cast<CBoss02*>(boss)->fire05(dt); break;
            case 31: dynamic_cast<CBoss03*>(boss)->fire01(dt); break;
            case 41: dynamic_cast<CBoss04*>(boss)->fire01(dt); break;
            case 51: dynamic_cast<CBoss05*>(boss)->fire01(dt); break;
            // FAIL returns from the lambda, which works only because the lambda returns nothing.
            default: FAIL() << "no such laser";
            }
        };
        const std::vector<Shot> shots = shotsOf(layer, fire);
        ASSERT_EQ(shots.size(), c.lasers.size());
        // For boss 1 this is 500 - 0.4 * 282 = 387.2.
        const float y = 500.0f + c.yOffset * boss->getContentSize().height;
        for (std::size_t i = 0; i < shots.size(); ++i) {
            EXPECT_EQ(shots[i].kind, 10);
            EXPECT_EQ(shots[i].batch, "a");
            EXPECT_EQ(shots[i].spriteNo, c.lasers[i].spriteNo);
            EXPECT_FLOAT_EQ(shots[i].speed, 600.0f);
            EXPECT_EQ(shots[i].direction, (Vec2{0, -1}));
            EXPECT_EQ(shots[i].damage, c.damage);
            EXPECT_FLOAT_EQ(shots[i].position.x, 640.0f + c.lasers[i].x);
            EXPECT_FLOAT_EQ(shots[i].position.y, y);
        }
        // Seventeen volleys, then the pattern rests until the next cycle.
        for (int volley = 2; volley <= 17; ++volley) {
            // Starts at the second volley, as the one measured above was the first.
            EXPECT_EQ(shotsOf(layer, fire).size(), c.lasers.size());
        }
        EXPECT_TRUE(shotsOf(layer, fire).empty());
        // The slot is one less than the number in the method's name. A count of 0 lets the next
        // cycle begin with a full set.
        EXPECT_EQ(boss->patterns[static_cast<std::size_t>(c.fire - 1)].patternCount, 0);
    }
}

TEST_F(BossTest, FanWallAndRingsSpreadTheirBullets) {
    {
        SCOPED_TRACE("fan");
        CGameLayer* layer = startBossLevel(2);
        ASSERT_NE(layer, nullptr);
        auto* boss = dynamic_cast<CBoss02*>(heldBoss(layer, {640, 500}));
        ASSERT_NE(boss, nullptr);
        // Just over the 0.3 s between volleys, so one call is enough to fire.
        const std::vector<Shot> fan = shotsOf(layer, [&] { boss->fire02(0.31f); });
        ASSERT_EQ(fan.size(), 7u);
        for (std::size_t i = 0; i < fan.size(); ++i) {
            // The x part starts at -2 and grows by 4/7, so the seventh bullet has about 1.43 and
            // not 2: the fan reaches further left than right.
            expectDirection(fan[i].direction, {static_cast<float>(i) * 4.0f / 7.0f - 2.0f, -1});
            // 0.2 * 320 = 64, so the bullets leave at y 436.
            EXPECT_EQ(fan[i].position, (Vec2{640, 500 - 0.2f * 320}));
            EXPECT_FLOAT_EQ(fan[i].speed, 300.0f);
            EXPECT_EQ(fan[i].spriteNo, 1);
        }
        // Not before 0.3 s have passed again; five volleys in all.
        EXPECT_TRUE(shotsOf(layer, [&] { boss->fire02(0.29f); }).empty());
        // The second to fifth volley; the call after the loop would be the sixth and must stay
        // empty.
        for (int volley = 2; volley <= 5; ++volley) {
            EXPECT_EQ(shotsOf(layer, [&] { boss->fire02(0.31f); }).size(), 7u);
        }
        EXPECT_TRUE(shotsOf(layer, [&] { boss->fire02(0.31f); }).empty());
    }
    {
        SCOPED_TRACE("wall");
        CGameLayer* layer = startBossLevel(4);
        ASSERT_NE(layer, nullptr);
        auto* boss = dynamic_cast<CBoss04*>(heldBoss(layer, {640, 500}));
        ASSERT_NE(boss, nullptr);
        // The wall does not wait for an interval, so a single frame's time sets it off.
        const std::vector<Shot> wall = shotsOf(layer, [&] { boss->fire02(kDt); });
        ASSERT_EQ(wall.size(), 56u);
        for (std::size_t n = 0; n < wall.size(); ++n) {
            // The 56 bullets come as eight rows of seven. Bullet 10 is in row 1, column 3, with
            // speed 165 and an x part of 6/7 - 1, about -0.14.
            const auto row = static_cast<float>(n / 7);
            const auto column = static_cast<float>(n % 7);
            // Each row is 15 faster than the one before, from 150 to 255, so the rows draw apart
            // in flight.
            EXPECT_FLOAT_EQ(wall[n].speed, 150.0f + 15.0f * row);
            expectDirection(wall[n].direction, {column * 2.0f / 7.0f - 1.0f, -1});
            EXPECT_EQ(wall[n].spriteNo, 12);
            EXPECT_EQ(wall[n].position, (Vec2{640, 500 - 0.2f * 284}));
        }
        // Once a cycle.
        EXPECT_TRUE(shotsOf(layer, [&] { boss->fire02(kDt); }).empty());
    }
    {
        SCOPED_TRACE("rings");
        CGameLayer* layer = startBossLevel(3);
        ASSERT_NE(layer, nullptr);
        auto* boss = dynamic_cast<CBoss03*>(heldBoss(layer, {640, 500}));
        ASSERT_NE(boss, nullptr);
        const std::vector<Shot> rings = shotsOf(layer, [&] { boss->fire04(kDt); });
        ASSERT_EQ(rings.size(), 90u);
        for (std::size_t n = 0; n < rings.size(); ++n) {
            // Bullets of one ring are 12 degrees apart, and 30 of them close the circle. Bullet 37
            // is number 7 of the second ring: 84 degrees at speed 250.
            const float turn = 12.0f * static_cast<float>(n % 30) * kPi / 180.0f;
            EXPECT_FLOAT_EQ(rings[n].speed, 200.0f + 50.0f * static_cast<float>(n / 30));
            // With the sine as x and the cosine as y the angle starts straight up and grows
            // clockwise.
            expectDirection(rings[n].direction, {std::sin(turn), std::cos(turn)});
            EXPECT_EQ(rings[n].position, (Vec2{640, 500}));
            EXPECT_EQ(rings[n].spriteNo, 14);
        }
        EXPECT_TRUE(shotsOf(layer, [&] { boss->fire04(kDt); }).empty());
    }
}

TEST_F(BossTest, SpiralsTurnStepByStepFromWhereTheirCountStands) {
    {
        SCOPED_TRACE("spiral");
        CGameLayer* layer = startBossLevel(3);
        ASSERT_NE(layer, nullptr);
        auto* boss = dynamic_cast<CBoss03*>(heldBoss(layer, {640, 500}));
        ASSERT_NE(boss, nullptr);
        // Setting the count puts the spiral at its sixth step without firing the first five: 5 *
        // 12 = 60 degrees.
        boss->patterns[5].patternCount = 5;
        const std::vector<Shot> pair = shotsOf(layer, [&] { boss->fire06(0.06f); });
        ASSERT_EQ(pair.size(), 2u);
        // (1, 0) and (-1, 0) turned clockwise by 60 degrees.
        const float turn = 60.0f * kPi / 180.0f;
        expectDirection(pair[0].direction, {std::cos(turn), -std::sin(turn)});
        // The second bullet leaves exactly opposite to the first.
        expectDirection(pair[1].direction, {-std::cos(turn), std::sin(turn)});
        EXPECT_EQ(pair[0].position, (Vec2{640, 500}));
        EXPECT_EQ(pair[0].batch, "b");
        EXPECT_EQ(boss->patterns[5].patternCount, 6);
        // The 30th step ends the spiral for this cycle.
        boss->patterns[5].patternCount = 29;
        EXPECT_EQ(shotsOf(layer, [&] { boss->fire06(0.06f); }).size(), 2u);
        EXPECT_EQ(boss->patterns[5].patternCount, 0);
        EXPECT_TRUE(shotsOf(layer, [&] { boss->fire06(0.06f); }).empty());
    }
    struct Wide {
        int level;
        float y; // below the boss's centre
    };
    for (const Wide& c : {Wide{2, 15}, Wide{5, 30}}) {
        SCOPED_TRACE(testing::Message() << "wide spiral of boss " << c.level);
        CGameLayer* layer = startBossLevel(c.level);
        ASSERT_NE(layer, nullptr);
        CBoss* boss = heldBoss(layer, {640, 500});
        ASSERT_NE(boss, nullptr);
        // fire06 keeps its count in slot 5 and fire02 in slot 1, so the same spiral has a
        // different slot on each boss.
        const std::size_t slot = c.level == 2 ? 5 : 1;
        // The wide spiral turns 18 degrees a step, so a count of 3 stands for the 54 degrees
        // expected below.
        boss->patterns[slot].patternCount = 3;
        auto fire = [&] {
            if (c.level == 2) {
                dynamic_cast<CBoss02*>(boss)->fire06(0.06f);
            } else {
                dynamic_cast<CBoss05*>(boss)->fire02(0.06f);
            }
        };
        const std::vector<Shot> pair = shotsOf(layer, fire);
        ASSERT_EQ(pair.size(), 2u);
        const float turn = 54.0f * kPi / 180.0f;
        expectDirection(pair[0].direction, {std::cos(turn), -std::sin(turn)});
        expectDirection(pair[1].direction, {-std::cos(turn), std::sin(turn)});
        // Unlike the narrow spiral, the two arms start 30 px to the right and left of the centre.
        EXPECT_EQ(pair[0].position, (Vec2{670, 500 - c.y}));
        EXPECT_EQ(pair[1].position, (Vec2{610, 500 - c.y}));
    }
}

TEST_F(BossTest, AnUnfinishedWideSpiralResumesItsCountInTheNextCycle) {
    CGameLayer* layer = startBossLevel(5);
    ASSERT_NE(layer, nullptr);
    makeCraftTough(layer);
    CBoss* boss = fightingBoss(layer);
    ASSERT_NE(boss, nullptr);
    // The wide spiral's window (15 to 18 s) begins with 50 of its 60 steps already taken.
    boss->phaseTimer = 15.0f - kDt / 2;
    // The timer stands half a frame before 15 s, so the next step enters the window and the spiral
    // takes up this count.
    boss->patterns[1].patternCount = 50;
    // One frame short of 3 s ends the recording before the cycle restarts and brings other
    // patterns.
    const std::vector<Shot> shots = recordFight(layer, boss, 3.0 - kDt);
    int spiral = 0;
    for (const Shot& shot : shots) {
        // In this window bullets of batch "b" come from the spiral alone; the homing rocket that
        // is due as well is in "air".
        spiral += shot.batch == "b" ? 1 : 0;
    }
    // The ten steps left fire two bullets each. A count set back to 0 at the window's start would
    // have given far more.
    EXPECT_EQ(spiral, 20);
    // Step 60 ends the pattern and clears the count, so the next cycle starts the spiral from its
    // first step.
    EXPECT_FALSE(boss->patterns[1].patternEnabled);
    EXPECT_EQ(boss->patterns[1].patternCount, 0);
}

TEST_F(BossTest, TheAimedLineStringsOutTowardThePlane) {
    CGameLayer* layer = startBossLevel(3, {200, 150});
    ASSERT_NE(layer, nullptr);
    auto* boss = dynamic_cast<CBoss03*>(heldBoss(layer, {640, 500}));
    ASSERT_NE(boss, nullptr);
    const std::vector<Shot> line = shotsOf(layer, [&] { boss->fire05(kDt); });
    ASSERT_EQ(line.size(), 6u);
    for (std::size_t i = 0; i < line.size(); ++i) {
        // From the boss to the craft: (-440, -350) before scaling.
        expectDirection(line[i].direction, Vec2{200, 150} - Vec2{640, 500});
        // All six leave the same point on the same course with speeds from 300 to 400, and this
        // alone pulls them into a line.
        EXPECT_FLOAT_EQ(line[i].speed, 300.0f + 20.0f * static_cast<float>(i));
        EXPECT_EQ(line[i].position, (Vec2{640, 500}));
        EXPECT_EQ(line[i].spriteNo, 5);
    }
    // Without a plane in the battle it fires nothing.
    boss->patterns[4] = BOSS_PATTERN{};
    // The pattern's state was made fresh just above, because it fires once a cycle and would
    // otherwise stay silent for that reason. Only the missing plane can hold it back now.
    layer->removeChild(layer->getPlayer(), false);
    // Taking the node out of the scene does not clear the layer's own pointer, so that is done by
    // hand.
    layer->player = nullptr;
    EXPECT_TRUE(shotsOf(layer, [&] { boss->fire05(kDt); }).empty());
}

TEST_F(BossTest, RocketScatterLeavesFromUnderBothWings) {
    struct Case {
        int level;
        float spread;
    };
    for (const Case& c : {Case{2, 60}, Case{4, 30}}) {
        SCOPED_TRACE(testing::Message() << "boss " << c.level);
        CGameLayer* layer = startBossLevel(c.level);
        ASSERT_NE(layer, nullptr);
        CBoss* boss = heldBoss(layer, {640, 500});
        ASSERT_NE(boss, nullptr);
        const float y = 500 - 0.2f * boss->getContentSize().height;
        // The starting points are random, so several fixed seeds try the limits, and a failure can
        // be repeated.
        for (long seed : {3L, 77L, 2024L}) {
            srand48(seed);
            const std::vector<Shot> pair = shotsOf(layer, [&] {
                if (c.level == 2) {
                    dynamic_cast<CBoss02*>(boss)->fire03(0.21f);
                } else {
                    dynamic_cast<CBoss04*>(boss)->fire03(0.21f);
                }
            });
            ASSERT_EQ(pair.size(), 2u);
            EXPECT_EQ(pair[0].kind, 18);
            EXPECT_EQ(pair[1].kind, 19);
            // The x position may lie up to 10 px to either side of the wing's point and the y
            // position up to 40 px.
            EXPECT_NEAR(pair[0].position.x, 640 - c.spread, 10.0f);
            EXPECT_NEAR(pair[1].position.x, 640 + c.spread, 10.0f);
            for (const Shot& rocket : pair) {
                EXPECT_NEAR(rocket.position.y, y, 40.0f);
                EXPECT_FLOAT_EQ(rocket.speed, 400.0f);
                EXPECT_EQ(rocket.spriteNo, 24);
            }
        }
    }
}

TEST_F(BossTest, TouchingTheBossDoesNoHarm) {
    CGameLayer* layer = startBossLevel(1);
    ASSERT_NE(layer, nullptr);
    CBoss* boss = heldBoss(layer, {640, 300});
    ASSERT_NE(boss, nullptr);
    CPlayer* craft = layer->getPlayer();
    const int health = craft->stats.health;
    for (int i = 0; i < 60; ++i) {
        // The craft is put back on the boss before each step, so the two overlap for a full second
        // even if something moves the craft.
        craft->setPosition(boss->getPosition());
        step();
    }
    EXPECT_EQ(craft->stats.health, health);
    EXPECT_EQ(craft->state, 2);
    EXPECT_EQ(boss->hp, 10000);
}

TEST_F(BossTest, ThePlaneUnderTheBossShootsItDownAndTheLevelEnds) {
    CGameLayer* layer = startBossLevel(1, {640, 150});
    ASSERT_NE(layer, nullptr);
    makeCraftTough(layer);
    CPlayer* craft = layer->getPlayer();
    // The range parks the craft with its fire held back; a timer of 0 lets it shoot again.
    craft->fireTimer = 0.0f;
    CBoss* boss = callBoss(layer);
    ASSERT_NE(boss, nullptr);
    // The layer drops the boss on its defeat, but hp is still read afterwards.
    engine::RefPtr<CBoss> keep = boss;
    CGlobalData& data = CGlobalData::getSingleton();
    const float chargeBefore = data.superBombCharge;
    float lowestPercent = 100.0f;
    // Runs until the battle leaves state 3, with a limit of 90 s so that a boss that is never
    // beaten ends in a failed check.
    for (int i = 0; i < 60 * 90 && layer->battleState == 3; ++i) {
        step();
        // The lowest value is kept from each step, so the check does not depend on what the gauge
        // shows once the battle is over.
        lowestPercent = std::min(lowestPercent, data.bossHpPercentage);
    }
    EXPECT_EQ(layer->battleState, 4);
    EXPECT_EQ(boss->hp, 0);
    EXPECT_FLOAT_EQ(lowestPercent, 0.0f);
    EXPECT_TRUE(data.isLevelClear);
    // Shots into the boss never charge the bomb gauge.
    EXPECT_FLOAT_EQ(data.superBombCharge, chargeBefore);
}

} // namespace
