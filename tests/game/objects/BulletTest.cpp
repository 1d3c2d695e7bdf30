/*
 * Puts real bullets into a battle layer and checks their heading, picture, tint, homing, hits,
 * sparks and removal. A test that needs motion or hits starts a range or boss level, places a
 * bullet with shoot, often at speed 0 so that it stays put, advances frames with step, runFrames
 * or runSeconds, and then reads the bullet and its target. A flying bullet has state 1; a spent
 * one has state 3 and leaves its batch on the following step, so state is checked one step before
 * the parent. Tag 30000 marks an enemy's bullet and 40000 a player's. The gauge, bombs and lives
 * sit in the CGlobalData singleton, outside the layer, so tests that depend on them set them
 * explicitly.
 */
#include "tests/game/objects/BossFixture.h"

#include "engine/scene/ParticleBatchNode.h"
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

using battle_test::BossFixture;
using engine::Vec2;

class BulletTest : public BossFixture {
protected:
    // Sparks are the bullet batch's children that are not bullets.
    static int sparksIn(CGameLayer* layer) {
        // Callers that run several shots in one layer compare this count with one taken before the
        // shot, because a spark from an earlier shot may still be playing.
        int sparks = 0;
        for (engine::Node* child : layer->bulletBatch->getChildren()) {
            if (!dynamic_cast<CBullet*>(child)) {
                ++sparks;
            }
        }
        return sparks;
    }

    // Signed turn from one rotation to another by the shorter way, positive for clockwise. From
    // 359 to 1 the difference is -358, which fmod leaves alone and the second branch lifts to 2.
    static float angleDelta(float from, float to) {
        float d = std::fmod(to - from, 360.0f);
        if (d > 180.0f) {
            d -= 360.0f;
        } else if (d < -180.0f) {
            d += 360.0f;
        }
        return d;
    }
};

// Headings are degrees clockwise from straight up. They are compared without wrapping, so the
// range matters too: directions with a downward part give 90 to 270, the others -90 to 90. That is
// why down-left is 225 and not -135, while left is -90. For (0.2, -1) the arctangent of 0.2 is
// 11.3099, taken off 180.
TEST_F(BulletTest, HeadingFacesTheDirection) {
    struct Case {
        Vec2 direction;
        float heading;
    };
    const Case cases[] = {{{0, 1}, 0},     {{0, -1}, 180}, {{1, -1}, 135},
                          {{-1, -1}, 225}, {{1, 0}, 90},   {{-1, 0}, -90},
                          {{1, 1}, 45},    {{-1, 1}, -45}, {{0.2f, -1}, 180 - 11.3099f}};
    CGameLayer* layer = startRange();
    ASSERT_NE(layer, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << c.direction.x << "," << c.direction.y);
        EXPECT_NEAR(CBullet::headingOf(c.direction), c.heading, 1e-3f);
        // Plain bullets, lasers and track rockets turn to their heading; rockets do not.
        for (int kind : {0, 10, 5}) {
            // The record's kind stays 0 while the third argument varies, so it is the picture kind
            // that is shown to turn the sprite here.
            engine::RefPtr<CBullet> b =
                CBullet::createBullet(40000, record(0, 1, 900, c.direction), BULLET_KINDS{kind});
            EXPECT_NEAR(b->getRotation(), c.heading, 1e-3f) << "picture kind " << kind;
        }
        engine::RefPtr<CBullet> rocket =
            CBullet::createBullet(40000, record(18, 24, 600, c.direction), BULLET_KINDS{18});
        EXPECT_EQ(rocket->getRotation(), 0.0f);
    }
    // A zero direction has no angle; the heading must still be a plain 0 and not the result of a
    // division by zero.
    EXPECT_EQ(CBullet::headingOf(Vec2{0, 0}), 0.0f);
}

// The picture comes from the sprite number and the third argument of createBullet, the motion from
// the record. Number 99 has no frames of its own, so every kind tried with it must show the
// Bullet22 picture while keeping its own kind.
TEST_F(BulletTest, PictureByKindAndTheDefaultFallback) {
    CGameLayer* layer = startRange();
    ASSERT_NE(layer, nullptr);
    auto& cache = engine::SpriteFrameCache::getInstance();
    struct Case {
        int spriteNo, kind;
        const char* frame;
        Vec2 anchor;
    };
    const Case cases[] = {
        {5, 0, "Bullet05_01.png", {0.5f, 0.5f}}, // the engine's default anchor is the middle
        {2, 10, "Bullet02_01.png", {0.5f, 0.5f}},  {24, 18, "Bullet24_01.png", {0.5f, 0.5f}},
        {99, 0, "Bullet22_01.png", {0.5f, 0.5f}},  {99, 5, "Bullet22_01.png", {0.5f, 0.5f}},
        {99, 18, "Bullet22_01.png", {0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "picture " << c.spriteNo << " kind " << c.kind);
        engine::RefPtr<CBullet> b = CBullet::createBullet(
            40000, record(c.kind, c.spriteNo, 900, {0, 1}), BULLET_KINDS{c.kind});
        // Makes sure the expected frame is loaded, so that the next check compares with a real
        // picture.
        ASSERT_NE(cache.getSpriteFrameByName(c.frame), nullptr);
        EXPECT_TRUE(b->isFrameDisplayed(cache.getSpriteFrameByName(c.frame)));
        EXPECT_EQ(b->state, 1);
        EXPECT_EQ(b->kind, BULLET_KINDS{c.kind}); // the motion stays the record's
    }
    // Every plain bullet and the default picture blink; a laser does not.
    engine::RefPtr<CBullet> plain =
        CBullet::createBullet(40000, record(0, 1, 900, {0, 1}), BULLET_KINDS{0});
    engine::RefPtr<CBullet> laser =
        CBullet::createBullet(40000, record(0, 2, 900, {0, 1}), BULLET_KINDS{10});
    EXPECT_TRUE(plain->blinks());
    EXPECT_FALSE(laser->blinks());
    // The glow runs only once the bullet is in the tree and frames pass. After 0.15 s the first
    // fade of 0.1 s is over and the opacity is at its low end, well under 255.
    layer->addBulletBatch(plain.get());
    runSeconds(0.15);
    EXPECT_LT(plain->getOpacity(), 255);
}

// The tint must follow the tag alone. The first and fourth cases share kind 10 and picture 2 and
// differ only in who fired, yet only the enemy's one is coloured.
TEST_F(BulletTest, EnemyFireIsTintedAndThePlayersIsNot) {
    CGameLayer* layer = startRange();
    ASSERT_NE(layer, nullptr);
    struct Case {
        int tag, kind, spriteNo;
        engine::Color3B colour;
    };
    const Case cases[] = {
        {CBullet::kEnemyBulletTag, 10, 2, CBullet::kEnemyTint}, // a laser the player also fires
        {CBullet::kEnemyBulletTag, 0, 1, CBullet::kEnemyTint},
        {CBullet::kEnemyBulletTag, 5, 99, CBullet::kEnemyTint}, // the default picture
        {CBullet::kPlayerBulletTag, 10, 2, engine::Color3B::white()},
        {CBullet::kPlayerBulletTag, 18, 24, engine::Color3B::white()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tag " << c.tag << " kind " << c.kind);
        engine::RefPtr<CBullet> b = CBullet::createBullet(
            c.tag, record(c.kind, c.spriteNo, 100, {0, -1}), BULLET_KINDS{c.kind});
        EXPECT_EQ(b->getColor(), c.colour);
    }
}

TEST_F(BulletTest, ABattleWithoutTheBulletPicturesLogsEachMissingFrameOnce) {
    // Started without the atlas the select screen loads: every bullet misses its picture, and
    // the battle goes on with the log telling each missing name once.
    CGameLayer* layer = startBattle();
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(waitForActivePlayer(layer)->state, 2);
    // Holds addresses, not references. A removed bullet's address may be used again by a later
    // one, so the size can fall short of the number of bullets fired but never exceed it.
    std::unordered_set<const engine::Node*> bullets;
    for (int frame = 0; frame < 180; ++frame) {
        step();
        for (engine::Node* child : layer->bulletBatch->getChildren()) {
            if (dynamic_cast<CBullet*>(child)) {
                bullets.insert(child);
            }
        }
    }
    // Several bullets must have missed their picture; with a single one, a log that repeats itself
    // for every bullet would look the same as one that reports once.
    ASSERT_GT(bullets.size(), 5u) << "the craft was meant to keep firing";

    // Counts whole log lines, so two different missing frames are two entries and only an exact
    // repeat raises a count above 1.
    std::map<std::string, int> missing;
    for (const std::string& line : log().lines()) {
        if (line.starts_with("Sprite: frame '")) {
            ++missing[line];
        }
    }
    // Without any entry the loop below would check nothing and pass.
    ASSERT_FALSE(missing.empty());
    for (const auto& [line, times] : missing) {
        EXPECT_EQ(times, 1) << line;
    }
    EXPECT_TRUE(std::any_of(missing.begin(), missing.end(), [](const auto& entry) {
        return entry.first.find("Bullet") != std::string::npos &&
               entry.first.ends_with("is missing; the sprite stays empty");
    }));
}

// Both sides fire in the same direction here, so the flip can only come from the tag and not from
// the way the rocket flies.
TEST_F(BulletTest, OnlyEnemyRocketsAreFlipped) {
    CGameLayer* layer = startRange();
    ASSERT_NE(layer, nullptr);
    for (int tag : {30000, 40000}) {
        for (int kind : {18, 19}) {
            engine::RefPtr<CBullet> rocket =
                CBullet::createBullet(tag, record(kind, 24, 600, {0, 1}), BULLET_KINDS{kind});
            EXPECT_EQ(rocket->isFlipY(), tag == 30000) << "tag " << tag << " kind " << kind;
        }
    }
}

// The trail is a child of the layer's particle batch, not of the rocket, so it neither moves nor
// goes with the rocket by itself: the rocket has to copy its position to it and take it out of the
// tree. The rocket also grows, from half size at launch to full size by 2.1 s.
TEST_F(BulletTest, TrackRocketTrailsSmokeAndTakesItAway) {
    CGameLayer* layer = startRange();
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->particleBatchNode, nullptr);
    engine::RefPtr<CBullet> rocket =
        shoot(layer, 30000, record(5, 11, 200, {0, -1}), 5, Vec2{900, 600});
    ASSERT_NE(rocket->trail, nullptr);
    EXPECT_EQ(rocket->trail->getParent(), layer->particleBatchNode);
    EXPECT_EQ(rocket->getScale(), 0.5f);
    runSeconds(0.5);
    EXPECT_EQ(rocket->trail->getPosition(), rocket->getPosition());
    EXPECT_GT(rocket->trail->getParticleCount(), 0u);
    runSeconds(1.6);
    EXPECT_FLOAT_EQ(rocket->getScale(), 1.0f);

    // A reference of the test's own keeps the trail readable after the rocket and the batch have
    // let go of it.
    engine::RefPtr<engine::ParticleSystem> trail = rocket->trail;
    rocket->removeSelf();
    step();
    EXPECT_EQ(rocket->getParent(), nullptr);
    EXPECT_EQ(trail->getParent(), nullptr);
}

// The rocket has speed 0, so it turns on the spot and the geometry stays the same for all 300
// frames. The fast rate is 120 degrees a second, 2 a frame; after 4 s, or 240 frames, it drops to
// 6 a second, 0.1 a frame.
TEST_F(BulletTest, HomingTurnsFastForFourSecondsThenSlowly) {
    CGameLayer* layer = startRange();
    ASSERT_NE(layer, nullptr);
    CPlayer* craft = layer->getPlayer();
    const Vec2 at{640, 360};
    engine::RefPtr<CBullet> rocket = shoot(layer, 30000, record(5, 11, 0, {0, 1}), 5, at);
    // The craft keeps itself 170 degrees clockwise of the rocket's nose, so the rocket turns
    // clockwise at its full rate every frame.
    for (int frame = 1; frame <= 300; ++frame) {
        // 170 degrees is far more than one frame's turn, so the rocket never catches up, and it
        // stays short of 180, where the shorter way round would flip to the other side.
        const float nose = rocket->getRotation() + 170.0f;
        const float radians = nose / 57.29578f;
        // With 0 pointing up and angles running clockwise, x takes the sine and y the cosine. In
        // the first frame the nose is at 0, so the craft goes 170 degrees round, about (35, -197)
        // from the rocket.
        craft->setPosition(at + Vec2{std::sin(radians), std::cos(radians)} * 200.0f);
        const float before = rocket->getRotation();
        step();
        // The rocket turns through more than a full circle in this test, so a plain subtraction
        // would fail if its rotation wraps.
        const float turned = angleDelta(before, rocket->getRotation());
        // Frames 239 to 241 are left unchecked: the 4 s are a sum of float frame times and may be
        // reached a frame early or late.
        if (frame <= 238) {
            ASSERT_NEAR(turned, 120.0f / 60.0f, 1e-3f) << "frame " << frame;
        } else if (frame >= 242) {
            ASSERT_NEAR(turned, 6.0f / 60.0f, 1e-3f) << "frame " << frame;
        }
        // The direction of travel follows the nose.
        const float r = rocket->getRotation() / 57.29578f;
        ASSERT_NEAR(rocket->direction.x, std::sin(r), 1e-4f);
        ASSERT_NEAR(rocket->direction.y, std::cos(r), 1e-4f);
    }
    EXPECT_EQ(rocket->targetTag, 20000);
}

TEST_F(BulletTest, HomingFindsTheNextCraftAndFliesStraightWithoutOne) {
    CGameLayer* layer = startRange();
    ASSERT_NE(layer, nullptr);
    CGlobalData::getSingleton().lifeNum = 3; // a spare craft to come
    // The reference keeps the lost craft in memory, so the spare one cannot get the same address
    // and the pointer comparisons below stay meaningful.
    engine::RefPtr<CPlayer> first = layer->getPlayer();
    first->setPosition(200, 150);
    engine::RefPtr<CBullet> rocket = shoot(layer, 30000, record(5, 11, 0, {1, 0}), 5, {900, 500});
    // The rocket picks its target in its own update, not when it is made, so a frame has to pass
    // first.
    step();
    ASSERT_EQ(rocket->target.get(), first.get());

    first->underAttack(1000000);
    ASSERT_TRUE(first->isDead());
    step();
    EXPECT_EQ(rocket->target, nullptr);
    EXPECT_EQ(rocket->targetTag, 0);
    const float heading = rocket->getRotation();
    const Vec2 direction = rocket->direction;
    int frames = 0;
    // The limit ends the loop if no spare craft ever comes; the assertion after the loop then
    // reports it.
    for (; frames < 300; ++frames) {
        step();
        // This is tested before the heading because the rocket retargets in the same frame the new
        // craft appears and may already have begun to turn.
        if (layer->getPlayer() != first.get()) {
            break; // the spare craft is in: the rocket has already taken it
        }
        EXPECT_EQ(rocket->getRotation(), heading);
        EXPECT_EQ(rocket->direction, direction);
    }
    // Makes sure the stretch without a craft lasted long enough for the straight flight to have
    // really been checked.
    EXPECT_GT(frames, 10); // the explosion took its time
    ASSERT_NE(layer->getPlayer(), first.get());
    EXPECT_EQ(rocket->target.get(), layer->getPlayer());
    EXPECT_EQ(rocket->targetTag, 20000);
}

// Homing needs both the enemy tag and the motion kind 5; the picture plays no part. The player's
// rocket keeps heading 0 and climbs 60 a second for 0.5 s, from 300 to 330, while the enemy's,
// with the missing picture 99, still turns.
TEST_F(BulletTest, PlayerTrackRocketsAndUnknownPicturesKeepTheirMotion) {
    CGameLayer* layer = startRange();
    ASSERT_NE(layer, nullptr);
    // Only the enemies' rockets chase; a player's kind 5 flies straight.
    engine::RefPtr<CBullet> own = shoot(layer, 40000, record(5, 11, 60, {0, 1}), 5, {640, 300});
    // A picture number without frames still homes on the craft.
    engine::RefPtr<CBullet> stray = shoot(layer, 30000, record(5, 99, 0, {0, 1}), 5, {640, 500});
    runSeconds(0.5);
    EXPECT_EQ(own->getRotation(), 0.0f);
    EXPECT_NEAR(own->getPositionY(), 330.0f, 0.1f);
    EXPECT_EQ(stray->targetTag, 20000);
    EXPECT_NE(stray->getRotation(), 0.0f);
}

// Kind 18 slides left and kind 19 right at 80 a second, without climbing: 20 after 0.25 s, 40
// after 0.5 s. Only then does the speed of 600 apply.
TEST_F(BulletTest, SideRocketsSlideForHalfASecondThenFlyOn) {
    CGameLayer* layer = startRange();
    ASSERT_NE(layer, nullptr);
    for (int kind : {18, 19}) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        const float side = kind == 18 ? -1.0f : 1.0f;
        engine::RefPtr<CBullet> rocket =
            shoot(layer, 40000, record(kind, 24, 600, {0, 1}), kind, {640, 200});
        runSeconds(0.25);
        EXPECT_NEAR(rocket->getPositionX(), 640 + side * 20, 0.01f);
        EXPECT_NEAR(rocket->getPositionY(), 200, 0.01f);
        runSeconds(0.25);
        // The slide ends after 30 or 31 frames (float time), then the rocket climbs straight.
        const float slideEnd = rocket->getPositionX();
        // One extra frame of sliding is 80 / 60, about 1.33, which the tolerance of 1.5 allows.
        EXPECT_NEAR(slideEnd, 640 + side * 40, 1.5f);
        runSeconds(0.5);
        EXPECT_NEAR(rocket->getPositionX(), slideEnd, 1.4f);
        // Half a second at 600 gives 300. If the slide takes one frame more, the climb is 10
        // shorter, hence a tolerance of 11.
        EXPECT_NEAR(rocket->getPositionY(), 200 + 300, 11.0f);
        EXPECT_GE(rocket->dropTimer, 0.5f);
        rocket->removeSelf();
    }
}

// A hit on an air enemy comes only after the overlap has lasted a randomly drawn delay, so several
// seeds are tried. Whatever the draw, the hit must land within four frames, take the record's
// damage of 3 once and leave one spark.
TEST_F(BulletTest, AStayingBulletHitsAnAirEnemyWithinFourFrames) {
    CGameLayer* layer = startRange();
    ASSERT_NE(layer, nullptr);
    CGlobalData& data = CGlobalData::getSingleton();
    for (long seed : {1L, 7L, 42L, 1234L, 99991L}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        srand48(seed);
        engine::RefPtr<CEnemy> enemy = hangEnemy(layer, {640, 400});
        const int hp = enemy->hp;
        const int sparks = sparksIn(layer);
        engine::RefPtr<CBullet> b = shoot(layer, 40000, record(0, 1, 0, {0, 1}, 3), 0, {640, 400});
        int frames = 0;
        // The limit of 10 lets a bullet that never hits fail the check below instead of hanging
        // the test.
        while (b->state == 1 && frames < 10) {
            step();
            ++frames;
        }
        EXPECT_LE(frames, 4);
        EXPECT_EQ(enemy->hp, hp - 3);
        EXPECT_EQ(sparksIn(layer), sparks + 1);
        step();
        EXPECT_EQ(b->getParent(), nullptr);
        enemy->finishCallback();
    }
    EXPECT_GT(data.superBombCharge, 0.0f);
}

TEST_F(BulletTest, ABulletThatLeavesBeforeItsDelayDoesNotHit) {
    CGameLayer* layer = startRange();
    ASSERT_NE(layer, nullptr);
    engine::RefPtr<CEnemy> enemy = hangEnemy(layer, {640, 400});
    const int hp = enemy->hp;
    engine::RefPtr<CBullet> b = shoot(layer, 40000, record(0, 1, 0, {0, 1}), 0, {640, 400});
    // A delay of at least 0.03 s: one frame of overlap is not enough.
    seedNextRandom(true, 0.5);
    // The delay is drawn during this step, when the overlap is first seen, so the random value has
    // to be prepared after the bullet is made and just before the frame. One frame is about 0.017
    // s, short of 0.03.
    step();
    EXPECT_EQ(enemy->hp, hp);
    EXPECT_EQ(b->state, 1);
    // Shows that the overlap was noticed and is being timed; otherwise the missing hit would prove
    // nothing about the delay.
    EXPECT_GT(b->hitTimer, 0.0f);
    b->setPosition(640, 200);
    runSeconds(0.5);
    EXPECT_EQ(enemy->hp, hp);
    EXPECT_EQ(b->state, 1);
    EXPECT_EQ(sparksIn(layer), 0);
}

TEST_F(BulletTest, BulletsOnlyHitHittableEnemies) {
    CGameLayer* layer = startRange();
    ASSERT_NE(layer, nullptr);
    // In the top band an enemy cannot be hit; enemy bullets never test enemies.
    engine::RefPtr<CEnemy> high = hangEnemy(layer, {640, 690});
    engine::RefPtr<CEnemy> low = hangEnemy(layer, {300, 400});
    // One value serves for both enemies, which hangEnemy is expected to make with equal health.
    const int hp = high->hp;
    engine::RefPtr<CBullet> mine = shoot(layer, 40000, record(0, 1, 0, {0, 1}), 0, {640, 690});
    engine::RefPtr<CBullet> theirs = shoot(layer, 30000, record(2, 21, 0, {0, -1}), 3, {300, 400});
    // 0.2 s is 12 frames, three times what a bullet needs at most to hit an air enemy, so a delay
    // cannot explain the missing hits.
    runSeconds(0.2);
    EXPECT_EQ(high->hp, hp);
    EXPECT_EQ(low->hp, hp);
    EXPECT_EQ(mine->state, 1);
    EXPECT_EQ(theirs->state, 1);
}

TEST_F(BulletTest, AirEnemyHitsChargeTheGaugeOnlyWithoutAStoredBomb) {
    struct Case {
        int bombs;
        float before, after;
    };
    // A hit adds 0.15. From 99.9 that would make 100.05, which is held at 100. With a bomb in
    // store the gauge stays at 10.
    const Case cases[] = {{0, 0.0f, 0.15f}, {0, 99.9f, 100.0f}, {1, 10.0f, 10.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "bombs " << c.bombs << " charge " << c.before);
        CGameLayer* layer = startRange();
        ASSERT_NE(layer, nullptr);
        CGlobalData& data = CGlobalData::getSingleton();
        data.superBombNum = c.bombs;
        data.superBombCharge = c.before;
        engine::RefPtr<CEnemy> enemy = hangEnemy(layer, {640, 400});
        engine::RefPtr<CBullet> b = shoot(layer, 40000, record(0, 1, 0, {0, 1}), 0, {640, 400});
        // One frame more than the longest delay against an air enemy. The test's reference keeps
        // the bullet readable even if it has already left the batch.
        runFrames(5);
        EXPECT_EQ(b->state, 3);
        EXPECT_FLOAT_EQ(data.superBombCharge, c.after);
        enemy->finishCallback();
    }
}

TEST_F(BulletTest, EnemyBulletsHitTheCraftThroughItsSmallBox) {
    struct Case {
        Vec2 offset;
        bool hits;
    };
    // Offsets of 40 sideways and 45 upward must miss, which keeps the box that counts for hits
    // close around the middle of the craft.
    const Case cases[] = {{{0, 0}, true}, {{40, 0}, false}, {{0, 45}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset.x << "," << c.offset.y);
        CGameLayer* layer = startRange();
        ASSERT_NE(layer, nullptr);
        CPlayer* craft = layer->getPlayer();
        const int health = craft->stats.health;
        engine::RefPtr<CBullet> b =
            shoot(layer, 30000, record(2, 21, 0, {0, -1}, 20), 3, craft->getPosition() + c.offset);
        // One frame is enough: unlike hits on enemies, a hit on the craft waits for no delay, and
        // it leaves no spark.
        step();
        EXPECT_EQ(b->state == 3, c.hits);
        EXPECT_EQ(craft->stats.health < health, c.hits);
        EXPECT_EQ(sparksIn(layer), 0);
    }
}

// Every enemy bullet sees the craft as it is at its own turn in the frame: whatever happens to
// the craft between two bullets of the same frame (it moves, it is lost, it stops taking hits,
// the first bullet's own hit finishes it) is what the second bullet finds.
TEST_F(BulletTest, EachEnemyBulletSeesTheCraftAsItIsAtItsTurnInTheFrame) {
    // Flies means the bullet is not spent. The other two are spent bullets, told apart by whether
    // the craft's health fell.
    enum class Outcome { Flies, SpentHarmlessly, Hurts };
    using Change = void (*)(CPlayer&);
    struct Case {
        const char* name;
        bool firstAway, secondAway; // over the craft, or beside it where it may move
        bool fragile;               // no health left: the next hit finishes the craft
        Change between;
        Outcome first, second;
    };
    // Being static, it can be used in moveAway without a capture; only a lambda without captures
    // converts to the function pointer type Change.
    static constexpr Vec2 kAway{200, 0};
    const Change moveAway = [](CPlayer& c) { c.setPosition(c.getPosition() + kAway); };
    const Change nothing = [](CPlayer&) {};
    using enum Outcome;
    // In the last case the first bullet counts as harmless although it finishes the craft: health
    // is already 0 and cannot be seen to fall. The loss is checked separately with isDead, and the
    // second bullet then finds no craft to hit.
    const Case cases[] = {
        {"moves under the second", false, true, false, moveAway, Hurts, Hurts},
        {"moves out from under the second", true, false, false, moveAway, Flies, Flies},
        {"grows its hit box under the second", true, true, false,
         [](CPlayer& c) { c.setHitSize(400, 400); }, Flies, Hurts},
        {"is lost", false, false, false, [](CPlayer& c) { c.state = 5; }, Hurts, Flies},
        {"flies itself out, taking no hits", false, false, false,
         [](CPlayer& c) { c.setAutoFly(); }, Hurts, SpentHarmlessly},
        {"is finished by the first", false, false, true, nothing, SpentHarmlessly, Flies},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGameLayer* layer = startRange();
        ASSERT_NE(layer, nullptr);
        CPlayer* craft = layer->getPlayer();
        if (c.fragile) {
            craft->stats.health = 0;
        }
        const Vec2 at = craft->getPosition();
        const int healthBefore = craft->stats.health;
        int healthBetween = healthBefore;
        const auto fire = [&](bool away) {
            return shoot(layer, CBullet::kEnemyBulletTag, record(2, 21, 0, {0, -1}, 20), 3,
                         away ? at + kAway : at);
        };
        // The timers run in the order they were made: the first bullet, the change, the second.
        engine::RefPtr<CBullet> first = fire(c.firstAway);
        // This node's timer stands between those of the two bullets, so making or scheduling it
        // earlier or later would change which bullets see the craft changed.
        engine::Node* change = engine::Node::create();
        layer->addChild(change);
        change->schedule(
            [&](float) {
                // Read after the first bullet's turn and before the change, so that each bullet's
                // damage can be judged on its own.
                healthBetween = craft->stats.health;
                c.between(*craft);
                // The callback holds references to this pass's local variables, so it must not run
                // again after the single step below.
                change->unschedule("between");
            },
            "between");
        engine::RefPtr<CBullet> second = fire(c.secondAway);
        step();
        const auto outcome = [](const CBullet& bullet, int before, int after) {
            return bullet.state != 3 ? Flies : after < before ? Hurts : SpentHarmlessly;
        };
        EXPECT_EQ(outcome(*first, healthBefore, healthBetween), c.first);
        EXPECT_EQ(outcome(*second, healthBetween, craft->stats.health), c.second);
        if (c.fragile) {
            EXPECT_TRUE(craft->isDead());
        }
    }
}

// A lost craft's replacement comes within the frame (in the battle's own update); the bullets
// after it aim at the new craft, the ones before it at the old one.
TEST_F(BulletTest, BulletsAfterTheCraftIsReplacedInTheFrameFindTheNewOne) {
    CGameLayer* layer = startRange();
    ASSERT_NE(layer, nullptr);
    // Keeps the old craft alive after it is taken out of the layer, so its health can still be
    // read at the end.
    engine::RefPtr<CPlayer> old = layer->getPlayer();
    const Vec2 oldAt = old->getPosition(), newAt = oldAt + Vec2{200, 0};
    const auto fire = [&](Vec2 at) {
        return shoot(layer, CBullet::kEnemyBulletTag, record(2, 21, 0, {0, -1}, 20), 3, at);
    };
    // One bullet over each place before the change and one over each after it. Of the first two
    // only the one at the old place may hit, of the last two only the one at the new place.
    engine::RefPtr<CBullet> atOldBefore = fire(oldAt), atNewBefore = fire(newAt);
    engine::RefPtr<CPlayer> replacement;
    engine::Node* change = engine::Node::create();
    layer->addChild(change);
    change->schedule(
        [&](float) {
            layer->removeChild(old.get(), true);
            replacement = CPlayer::createPlayer(PLAYER_KINDS{0});
            replacement->setPosition(newAt);
            replacement->activatePlayer();
            layer->player = replacement;
            layer->addChild(replacement.get());
            change->unschedule("replace");
        },
        "replace");
    engine::RefPtr<CBullet> atOldAfter = fire(oldAt), atNewAfter = fire(newAt);
    const int oldHealth = old->stats.health;
    step();
    ASSERT_EQ(layer->getPlayer(), replacement.get());
    EXPECT_EQ(atOldBefore->state, 3);
    EXPECT_EQ(atNewBefore->state, 1);
    EXPECT_EQ(atOldAfter->state, 1);
    EXPECT_EQ(atNewAfter->state, 3);
    EXPECT_LT(old->stats.health, oldHealth);
    // The replacement starts from its base health, so anything below it is the damage of the one
    // bullet that hit it.
    EXPECT_LT(replacement->stats.health, replacement->baseStats.health);
}

// A bullet is gone once its centre is more than its own full width or height beyond an edge of the
// 1280 by 720 screen. The cases stand one unit on either side of that limit.
TEST_F(BulletTest, OffScreenBulletsGoAFrameLaterWithoutASpark) {
    CGameLayer* layer = startRange();
    ASSERT_NE(layer, nullptr);
    engine::RefPtr<CBullet> probe =
        CBullet::createBullet(40000, record(0, 1, 0, {0, 1}), BULLET_KINDS{0});
    const engine::Size size = probe->getContentSize();
    struct Case {
        Vec2 at;
        bool leaves;
    };
    const Case cases[] = {
        {{640, 720 + size.height + 1}, true},  {{640, -size.height - 1}, true},
        {{-size.width - 1, 300}, true},        {{1280 + size.width + 1, 300}, true},
        {{640, 720 + size.height - 1}, false}, {{-size.width + 1, 300}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.at.x << "," << c.at.y);
        engine::RefPtr<CBullet> b = shoot(layer, 40000, record(0, 1, 0, {0, 1}), 0, c.at);
        // After this step the bullet is only marked as spent and still has its parent; the next
        // step takes it out.
        step();
        EXPECT_EQ(b->state == 3, c.leaves);
        EXPECT_NE(b->getParent(), nullptr);
        step();
        EXPECT_EQ(b->getParent() == nullptr, c.leaves);
        EXPECT_EQ(sparksIn(layer), 0);
        // Clears away the bullets that were meant to stay, so that they are not there for the next
        // case.
        b->removeSelf();
        step();
    }
}

TEST_F(BulletTest, SparksPlayTheirFramesAndGo) {
    CGameLayer* layer = startRange();
    ASSERT_NE(layer, nullptr);
    auto& cache = engine::SpriteFrameCache::getInstance();
    for (int kind : {0, 2}) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        engine::RefPtr<CBullet> b =
            shoot(layer, 40000, record(kind, 1, 0, {0, 1}), 0, Vec2{500, 300});
        b->Explode(BULLET_KINDS{kind});
        ASSERT_EQ(sparksIn(layer), 1);
        engine::Sprite* spark = nullptr;
        for (engine::Node* child : layer->bulletBatch->getChildren()) {
            if (!dynamic_cast<CBullet*>(child)) {
                // Only the one spark asserted above can reach this cast; the children that are not
                // bullets are taken to be sprites.
                spark = static_cast<engine::Sprite*>(child);
            }
        }
        ASSERT_NE(spark, nullptr);
        // The spark sits at the middle of the bullet's top edge, half its height above the centre.
        EXPECT_EQ(spark->getPosition(), (Vec2{500, 300 + b->getContentSize().height / 2}));
        EXPECT_FLOAT_EQ(spark->getScale(), 0.3f);
        // Three frames are 0.05 s, past the first picture's 0.035 s and before the third one's
        // start at 0.07 s. Two frames, 0.033 s, would still show the first.
        step();
        step();
        step();
        const char* second = kind == 0 ? "hit0102.png" : "hit0202.png";
        EXPECT_TRUE(spark->isFrameDisplayed(cache.getSpriteFrameByName(second)));
        // Seven frames of 0.035 s.
        runSeconds(0.3);
        // The whole animation takes 7 times 0.035, or 0.245 s, so it has ended by now and the
        // spark must have removed itself.
        EXPECT_EQ(sparksIn(layer), 0);
        b->removeSelf();
        step();
    }
}

TEST_F(BulletTest, AttackingEnemiesFireOneFanDownward) {
    struct Case {
        int level, weapon;
        std::vector<float> dx; // before normalising (dx, -1)
    };
    // The fan depends on level and weapon: five shots in one case, two in the other. A dx of -0.4
    // gives the direction (-0.371, -0.928) once normalised.
    const Case cases[] = {{1, 2, {-0.4f, -0.2f, 0.0f, 0.2f, 0.4f}}, {3, 3, {-0.2f, 0.2f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " weapon " << c.weapon);
        CGameLayer* layer = startRange(c.level);
        ASSERT_NE(layer, nullptr);
        engine::RefPtr<CEnemy> enemy = hangEnemy(layer, {640, 500});
        enemy->weapon = ENEMY_WEAPON{c.weapon};
        enemy->attackCallback();
        // Puts the timer past the interval, so the enemy fires in the very next step and the test
        // need not wait.
        enemy->fireTimer = enemy->fireInterval + 0.5f;
        step();
        std::vector<CBullet*> fan;
        for (engine::Node* child : layer->aBulletBatch->getChildren()) {
            if (auto* b = dynamic_cast<CBullet*>(child); b && b->getTag() == 30000) {
                fan.push_back(b);
            }
        }
        ASSERT_EQ(fan.size(), c.dx.size());
        const engine::Rect box = enemy->boundingBox();
        // Relies on the batch keeping the shots in the order they were fired, from the leftmost dx
        // to the rightmost.
        for (std::size_t i = 0; i < fan.size(); ++i) {
            const CBullet* b = fan[i];
            const Vec2 dir = Vec2{c.dx[i], -1}.normalized();
            EXPECT_NEAR(b->direction.x, dir.x, 1e-5f);
            EXPECT_NEAR(b->direction.y, dir.y, 1e-5f);
            EXPECT_EQ(b->kind, BULLET_KINDS{2});
            EXPECT_EQ(b->spriteNo, 21);
            EXPECT_EQ(b->speed, 400.0f);
            // Each level above the first adds 2 to the enemy's own damage: nothing at level 1, 4
            // at level 3.
            EXPECT_EQ(b->damage, enemy->damage + 2 * c.level - 2);
            // From the middle of the enemy, already one step along.
            EXPECT_NEAR(b->getPositionX(), box.getMidX(), 400.0f / 60.0f);
            EXPECT_NEAR(b->getPositionY(), box.getMidY(), 400.0f / 60.0f);
        }
        // Later firings of the same pause do not fire again.
        enemy->fireTimer = enemy->fireInterval + 0.5f;
        step();
        // The second firing is counted but adds no bullets, so the count below must still equal
        // the size of the first fan.
        EXPECT_EQ(enemy->shotCount, 2);
        std::size_t count = 0;
        for (engine::Node* child : layer->aBulletBatch->getChildren()) {
            count += child->getTag() == 30000 ? 1 : 0;
        }
        EXPECT_EQ(count, fan.size());
    }
}

} // namespace

namespace {

TEST_F(BulletTest, HideBulletClearsEveryEnemyBatchAndSparesThePlayersShots) {
    CGameLayer* layer = startRange();
    ASSERT_NE(layer, nullptr);
    // Speed 0 keeps the shots on the screen, so only hideBullet can be the reason they go.
    const BULLET_DATA still = record(0, 1, 0, {0, -1});
    std::vector<engine::RefPtr<CBullet>> enemyShots;
    // The three add methods share one signature, so a member pointer runs the same check on each
    // batch, with three shots in each.
    for (auto add : {&CGameLayer::addABulletBatch, &CGameLayer::addBBulletBatch,
                     &CGameLayer::addAirBulletBatch}) {
        for (int i = 0; i < 3; ++i) {
            engine::RefPtr<CBullet> b = CBullet::createBullet(30000, still, BULLET_KINDS{0});
            b->setPosition(Vec2{400.0f + 40.0f * i, 600});
            (layer->*add)(b.get());
            enemyShots.push_back(b);
        }
    }
    engine::RefPtr<CBullet> mine = shoot(layer, 40000, record(0, 1, 0, {0, 1}), 0, {900, 600});
    engine::RefPtr<CProps> item = dropItem(layer, 2, {900, 400});

    layer->hideBullet();
    step();
    step();
    for (const auto& b : enemyShots) {
        EXPECT_EQ(b->getParent(), nullptr);
    }
    EXPECT_NE(mine->getParent(), nullptr);
    EXPECT_NE(item->getParent(), nullptr);
    EXPECT_EQ(sparksIn(layer), 0) << "cleared bullets leave without a spark";
}

TEST_F(BulletTest, AStayingBulletHitsTheBossWithinItsLongerDelayWithoutChargingTheGauge) {
    CGameLayer* layer = startBossLevel(2);
    ASSERT_NE(layer, nullptr);
    CBoss* boss = heldBoss(layer, {640, 500});
    ASSERT_NE(boss, nullptr);
    CGlobalData& data = CGlobalData::getSingleton();
    // No bomb may be in store here, since a stored bomb alone would keep the gauge still and hide
    // whether a hit on the boss charges it.
    data.superBombNum = 0;
    data.superBombCharge = 20.0f;
    int longest = 0;
    for (long seed : {1L, 7L, 42L, 1234L, 99991L, 31337L}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        srand48(seed);
        const int hp = boss->hp;
        const int sparks = sparksIn(layer);
        engine::RefPtr<CBullet> b = shoot(layer, 40000, record(0, 1, 0, {0, 1}, 7), 0, {640, 500});
        int frames = 0;
        // The limit of 30 is well above the 13 frames allowed, so a late hit shows up as a wrong
        // count and a missing one still ends the loop.
        while (b->state == 1 && frames < 30) {
            step();
            ++frames;
        }
        // The overlap time passes 0.2 s, above any delay, on the 13th frame.
        EXPECT_LE(frames, 13);
        longest = std::max(longest, frames);
        EXPECT_EQ(boss->hp, hp - 7);
        EXPECT_EQ(sparksIn(layer), sparks + 1);
        step();
        EXPECT_EQ(b->getParent(), nullptr);
        runSeconds(0.3); // the spark goes
    }
    // Some delays run past the four frames that always reach an air enemy.
    EXPECT_GT(longest, 4);
    EXPECT_FLOAT_EQ(data.superBombCharge, 20.0f);
}

TEST_F(BulletTest, TheBossIsHitOnlyInsideItsHitBoxWhileItFights) {
    CGameLayer* layer = startBossLevel(1);
    ASSERT_NE(layer, nullptr);
    CBoss* boss = callBoss(layer);
    ASSERT_NE(boss, nullptr);
    // Holds the boss for the whole test, so its state and health can be read even after it has
    // been beaten.
    engine::RefPtr<CBoss> keep = boss;
    auto shotAt = [&](Vec2 at, int tag = 40000) {
        return shoot(layer, tag, record(0, 1, 0, {0, 1}, 7), 0, at);
    };
    // Entering (held on the screen for the test): bullets pass through.
    boss->stopAllActions();
    // The entrance is stopped by hand but the boss is not yet fighting, so the bullet overlaps it
    // for 30 frames, more than twice the longest delay, without a hit.
    boss->setPosition(640, 450);
    engine::RefPtr<CBullet> early = shotAt({640, 450});
    runSeconds(0.5);
    EXPECT_EQ(early->state, 1);
    EXPECT_EQ(boss->hp, 10000);
    early->removeSelf();

    holdFighting(boss, {640, 450});
    // On the hull but outside the hit box, and enemy bullets: no hit.
    const float side = 74 + 1 + 12; // beyond the box by more than the bullet's half width
    // The shot stands 87 to the side of the boss's centre, at x 727.
    engine::RefPtr<CBullet> wide = shotAt({640 + side, 450});
    engine::RefPtr<CBullet> theirs = shotAt({640, 450}, 30000);
    runSeconds(0.5);
    EXPECT_EQ(wide->state, 1);
    EXPECT_EQ(theirs->state, 1);
    EXPECT_EQ(boss->hp, 10000);
    wide->removeSelf();
    theirs->removeSelf();

    // Exploding: bullets pass through again.
    boss->underAttack(10001);
    // 10001 damage against 10000 health starts the explosion, state 12. The health stops at 0
    // instead of going negative, as the last check shows.
    ASSERT_EQ(boss->state, 12);
    engine::RefPtr<CBullet> late = shotAt({640, 450});
    runSeconds(0.5);
    EXPECT_EQ(late->state, 1);
    EXPECT_EQ(boss->hp, 0);
}

} // namespace
