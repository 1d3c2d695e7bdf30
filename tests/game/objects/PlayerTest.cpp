/*
 * Runs whole battles through the fixture and checks the player's craft from its entry flight to
 * its loss. Most tests call startQuietBattle, which leaves the craft below the screen in state 1,
 * then waitForActivePlayer, after which it is in state 2 and hits count. They then write the
 * craft's fields directly, call one method or advance some frames, and read the result from the
 * same fields. A loss takes the craft to state 5 and, after some seconds, to state 6. Lives and
 * the level-clear flag live in the CGlobalData singleton, so tests set the ones they depend on.
 */
#include "tests/game/battle/BattleFixture.h"

#include "engine/scene/Sprite.h"

#include <climits>
#include <cmath>
#include <functional>

namespace {

using battle_test::BattleFixture;

class PlayerTest : public BattleFixture {};

TEST_F(PlayerTest, EntersFromBelowAndBecomesActive) {
    CGameLayer* layer = startQuietBattle();
    ASSERT_NE(layer, nullptr);
    CPlayer* player = layer->getPlayer();
    EXPECT_EQ(player->state, 1);
    EXPECT_LT(player->getPositionY(), 0.0f);
    EXPECT_EQ(player->getContentSize(), (engine::Size{136, 129}));
    ASSERT_FALSE(player->bodySprites.empty());
    // The middle sprite is the level pose, and leaning moves the index up or down from it. With 5
    // sprites, 5 / 2 gives index 2.
    EXPECT_EQ(player->frameIndex, player->bodySprites.size() / 2);
    int visible = 0;
    for (engine::Sprite* body : player->bodySprites) {
        visible += body->isVisible() ? 1 : 0;
    }
    // Each body sprite is one pose of the same craft, so exactly one may show at a time.
    EXPECT_EQ(visible, 1);

    waitForActivePlayer(layer);
    EXPECT_EQ(player->state, 2);
    EXPECT_EQ(player->getPosition(), (engine::Vec2{640, 144}));
    // The target must arrive with the craft: a target left elsewhere would make it lean and fly
    // off without any input.
    EXPECT_EQ(player->getTargetPoint(), player->getPosition());
    EXPECT_FLOAT_EQ(player->getHPPercentage(), 1.0f);
}

TEST_F(PlayerTest, HitBoxIsThirtyPixelsAroundTheCentre) {
    CGameLayer* layer = startQuietBattle();
    ASSERT_NE(layer, nullptr);
    CPlayer* player = waitForActivePlayer(layer);
    player->setPosition(300, 200);
    // The box is centred on the craft and far smaller than its 136 x 129 picture: half of 30 is
    // 15, so it starts at 300 - 15 = 285 and 200 - 15 = 185.
    const engine::Rect box = player->boundingBox();
    EXPECT_FLOAT_EQ(box.getMinX(), 285.0f);
    EXPECT_FLOAT_EQ(box.getMinY(), 185.0f);
    EXPECT_FLOAT_EQ(box.size.width, 30.0f);
    EXPECT_FLOAT_EQ(box.size.height, 30.0f);
}

// The craft keeps its hit box between the enemy bullets that test it; whatever changes the box
// must show at the next test.
TEST_F(PlayerTest, TheHitBoxFollowsEveryMoveAndEveryChangeOfItsSize) {
    struct Case {
        const char* name;
        std::function<void(CPlayer&)> change;
        engine::Rect box;
    };
    // About 21.2, so the upright box around the square turned by 45 degrees is about 42.4 wide,
    // not 30.
    const float turned = 15.0f * std::sqrt(2.0f); // half the diagonal of the box
    const Case cases[] = {
        {"moved", [](CPlayer& p) { p.setPosition(500, 300); }, {485, 285, 30, 30}},
        {"wider hit box", [](CPlayer& p) { p.setHitSize(60, 30); }, {270, 185, 60, 30}},
        {"lower hit box", [](CPlayer& p) { p.setHitSize(30, 10); }, {285, 195, 30, 10}},
        {"scaled", [](CPlayer& p) { p.setScale(2); }, {270, 170, 60, 60}},
        {"turned",
         [](CPlayer& p) { p.setRotation(45); },
         {300 - turned, 200 - turned, 2 * turned, 2 * turned}},
        {"anchored at its corner",
         [](CPlayer& p) {
             // The hit box stays on the middle of the picture, not on the anchor. With the corner
             // at (300, 200) the middle is at 300 + 68 = 368 and 200 + 64.5 = 264.5, and taking
             // off 15 each way gives 353 and 249.5.
             p.setAnchorPoint({0, 0});
         },
         {353, 249.5f, 30, 30}},
    };
    CGameLayer* layer = startQuietBattle();
    ASSERT_NE(layer, nullptr);
    CPlayer* player = waitForActivePlayer(layer);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one craft, so each property a case may change is put back first.
        player->setPosition(300, 200);
        player->setScale(1);
        player->setRotation(0);
        player->setAnchorPoint({0.5f, 0.5f});
        player->setHitSize(30, 30);
        // This read also matters for the test itself: it makes the craft work out and keep the old
        // box, so a change that fails to renew it shows in the next read.
        ASSERT_EQ(player->boundingBox(), (engine::Rect{285, 185, 30, 30}));
        c.change(*player);
        const engine::Rect box = player->boundingBox();
        EXPECT_NEAR(box.getMinX(), c.box.getMinX(), 1e-3f);
        EXPECT_NEAR(box.getMinY(), c.box.getMinY(), 1e-3f);
        EXPECT_NEAR(box.size.width, c.box.size.width, 1e-3f);
        EXPECT_NEAR(box.size.height, c.box.size.height, 1e-3f);
        // The edges the enemy bullets test are those of the same box, to the bit.
        const HitEdges edges = player->hitEdges();
        EXPECT_EQ(edges.minX, box.getMinX());
        EXPECT_EQ(edges.minY, box.getMinY());
        EXPECT_EQ(edges.maxX, box.getMaxX());
        EXPECT_EQ(edges.maxY, box.getMaxY());
    }
}

TEST_F(PlayerTest, DamageRule) {
    struct Case {
        int damage, armor, health, healthAfter, stateAfter;
    };
    // Damage above armour * 1.3 costs damage - armour, anything else costs 30 percent of the
    // damage. Against armour 5 the limit is 6.5, so 10 costs 5; against armour 8 it is 10.4, so 10
    // costs only 3.
    const Case cases[] = {
        {10, 5, 100, 95, 2}, // above armour plus 30 percent: armour comes off
        {10, 8, 100, 97, 2}, // within it: 30 percent, truncated
        {3, 5, 100, 100, 2}, // 0.9 truncates to nothing
        {20, 0, 20, 0, 2},   // exactly 0 still flies
        {20, 0, 19, 0, 5},   // below 0 is lost, and health shows 0
        // Figures far out of range (a damaged plane table) hold at the ends of an int instead
        // of wrapping round: the craft is lost, not made all but unkillable.
        {8, 5, INT_MIN, 0, 5},
        {13, INT_MIN, 100, 0, 5},
    };
    CGameLayer* layer = startQuietBattle();
    ASSERT_NE(layer, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.damage << " vs armour " << c.armor);
        // Fetched anew for each case, because after a loss the battle has a different craft and
        // the old pointer must not be used.
        CPlayer* player = waitForActivePlayer(layer);
        ASSERT_EQ(player->state, 2);
        CGlobalData::getSingleton().lifeNum = 1; // a lost craft is replaced
        player->stats.armor = c.armor;
        player->stats.health = c.health;
        player->underAttack(c.damage);
        EXPECT_EQ(player->stats.health, c.healthAfter);
        EXPECT_EQ(player->state, c.stateAfter);
        // The flash starts even when the hit costs no health, as in the third case.
        EXPECT_FALSE(player->isNormalColour);
        // Four seconds leave time for the flash to end or for the next craft to come in before the
        // following case.
        runFrames(240);
    }
}

TEST_F(PlayerTest, ZeroHealthDiesOnTheNextRealLoss) {
    CGameLayer* layer = startQuietBattle();
    ASSERT_NE(layer, nullptr);
    CPlayer* player = waitForActivePlayer(layer);
    player->stats.armor = 0;
    player->stats.health = 10;
    player->underAttack(10);
    EXPECT_EQ(player->state, 2);
    player->underAttack(1); // 1 is above 0 + 0.3: a loss of 1
    EXPECT_EQ(player->state, 5);
    EXPECT_TRUE(player->isDead());
    // The loss takes effect within the call: actions are stopped and every pose is hidden before
    // another frame runs. State 6 follows only later.
    EXPECT_EQ(player->getNumberOfRunningActions(), 0u);
    for (engine::Sprite* body : player->bodySprites) {
        EXPECT_FALSE(body->isVisible());
    }
    runSeconds(3.0);
    EXPECT_EQ(player->state, 6);
}

TEST_F(PlayerTest, HitsOutsideTheActiveStateChangeNothing) {
    CGameLayer* layer = startQuietBattle();
    ASSERT_NE(layer, nullptr);
    CPlayer* player = layer->getPlayer();
    const int health = player->stats.health;

    ASSERT_EQ(player->state, 1);
    player->underAttack(50);
    EXPECT_EQ(player->stats.health, health) << "during the entry flight";
    EXPECT_TRUE(player->isNormalColour);

    waitForActivePlayer(layer);
    // The craft is still in state 2 here, so the flag alone has to turn the hit away.
    CGlobalData::getSingleton().isLevelClear = true;
    player->underAttack(50);
    EXPECT_EQ(player->stats.health, health) << "after the boss is down";
    EXPECT_TRUE(player->isNormalColour);

    // Cleared again so that the next hit can be refused only because of the auto-fly.
    CGlobalData::getSingleton().isLevelClear = false;
    player->setAutoFly();
    player->underAttack(50);
    EXPECT_EQ(player->stats.health, health) << "during the auto-fly";
    EXPECT_TRUE(player->isNormalColour);
}

TEST_F(PlayerTest, SecondHitInTheFlashKeepsTheNormalColour) {
    CGameLayer* layer = startQuietBattle();
    ASSERT_NE(layer, nullptr);
    CPlayer* player = waitForActivePlayer(layer);
    // Enough health for both hits, since a lost craft would hide its sprites instead of flashing.
    player->stats.health = 1000;
    const engine::Color3B normal = player->bodySprites.front()->getColor();
    player->underAttack(10);
    EXPECT_EQ(player->bodySprites.front()->getColor(), engine::Color3B::red());
    runFrames(3);
    player->underAttack(10);
    // The second hit lands while the sprites are red. If it saved their current colour, red would
    // become the normal colour and the craft would stay red.
    EXPECT_EQ(player->savedColour, normal);
    runFrames(8);
    EXPECT_TRUE(player->isNormalColour);
    for (engine::Sprite* body : player->bodySprites) {
        EXPECT_EQ(body->getColor(), normal);
    }
}

TEST_F(PlayerTest, BankingStepsTowardTheTarget) {
    CGameLayer* layer = startQuietBattle();
    ASSERT_NE(layer, nullptr);
    CPlayer* player = waitForActivePlayer(layer);
    const auto n = static_cast<unsigned>(player->bodySprites.size());
    ASSERT_GE(n, 2u);
    struct Case {
        unsigned from;
        float dx;
        unsigned to;
    };
    // The sign of dx moves the index one step and the ends hold it. With no sideways movement it
    // goes one step back toward the middle. For 5 sprites the rows read 2 to 3, 4 to 4, 2 to 1, 0
    // to 0, 0 to 1, 4 to 3 and 2 to 2.
    const Case cases[] = {
        {n / 2, 5.0f, n / 2 + 1},
        {n - 1, 5.0f, n - 1},
        {n / 2, -5.0f, n / 2 - 1},
        {0, -5.0f, 0},
        {0, 0.0f, 1},
        {n - 1, 0.0f, n - 2},
        {n / 2, 0.0f, n / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " by " << c.dx);
        player->frameIndex = c.from;
        player->setFlyingAttitude(c.dx);
        EXPECT_EQ(player->frameIndex, c.to);
        EXPECT_TRUE(player->bodySprites[c.to]->isVisible());
    }

    // A target to the right leans the craft one step per 0.1 s.
    player->frameIndex = n / 2;
    // Starting the timer at 0 makes the number of steps exact: 19 frames are about 0.317 s, which
    // holds the steps at 0.1, 0.2 and 0.3 s.
    player->attitudeTimer = 0.0f;
    player->setTargetPoint(player->getPosition() + engine::Vec2{300, 0});
    runFrames(19);
    EXPECT_EQ(player->frameIndex, std::min(n - 1, n / 2 + 3));
}

TEST_F(PlayerTest, ActiveCraftStaysOnTheScreen) {
    CGameLayer* layer = startQuietBattle();
    ASSERT_NE(layer, nullptr);
    CPlayer* player = waitForActivePlayer(layer);
    player->setPosition(-50, 5000);
    step();
    // Half the picture is kept inside the 1280 x 720 screen: 136 / 2 = 68 on the left and 720 -
    // 64.5 = 655.5 at the top. One frame is enough to bring the craft back.
    EXPECT_EQ(player->getPosition(), (engine::Vec2{68.0f, 655.5f}));
    player->setPosition(2000, -10);
    step();
    EXPECT_EQ(player->getPosition(), (engine::Vec2{1212.0f, 64.5f}));
}

TEST_F(PlayerTest, AddPowerHoldsAPowerItemAtLevelTwo) {
    CGameLayer* layer = startQuietBattle();
    ASSERT_NE(layer, nullptr);
    CPlayer* player = waitForActivePlayer(layer);
    player->addPower();
    EXPECT_TRUE(player->heldItems.empty());
    // Any value but 0 would do; it makes the restart of the timer by the second call visible.
    player->powerTimer = 4.0f;
    player->addPower();
    EXPECT_EQ(player->powerLevel, 2);
    ASSERT_EQ(player->heldItems.size(), 1u);
    EXPECT_EQ(player->heldItems.front(), 2);
    EXPECT_FLOAT_EQ(player->powerTimer, 0.0f);
    player->setAutoFly();
    EXPECT_TRUE(player->heldItems.empty()) << "the level end takes the power-ups away";
}

} // namespace
