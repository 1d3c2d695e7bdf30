/*
 * Checks the life of dropped items: how they drift, bounce, shrink or fall, how the craft pulls
 * them in, what collecting them pays, and what a wreck leaves behind. An item starts in state 1,
 * moving by itself; near a craft it goes to state 2 and flies at it until it is collected, or
 * returns to state 1 if the craft is lost. Tests of pure movement keep the craft out, on a fake
 * battlefield or by marking it lost, because the pull would spoil the expected positions. Random
 * outcomes are fixed by seeding just before the call that draws.
 */
#include "tests/game/objects/FakeBattlefield.h"
#include "tests/game/objects/FiringRangeFixture.h"

#include "engine/audio/NullAudioBackend.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using battle_test::FiringRangeFixture;
using objects_test::FakeBattlefield;
using objects_test::startFakeBattlefield;
using engine::Vec2;

class PropsTest : public FiringRangeFixture {
protected:
    // A battle without a live craft: items only drift and fall.
    CGameLayer* startWithoutCraft() {
        CGameLayer* layer = startRange();
        // A failed start is passed on as null for the caller's own assertion.
        if (layer) {
            // State 5 is that of a lost craft, so items find nobody to fly to.
            layer->getPlayer()->state = 5;
        }
        return layer;
    }
};

TEST_F(PropsTest, PowerItemShrinksEveryTwoSecondsAndGoesAfterTen) {
    // On a battlefield of its own, without a craft: the item only drifts and falls.
    FakeBattlefield* field = startFakeBattlefield(*this);
    ASSERT_NE(field, nullptr);
    // Held by reference because the item leaves the battlefield by itself and is still read
    // afterwards.
    engine::RefPtr<CProps> item = dropItem(field, 2, {640, 300});
    struct Sample {
        double at;
        float scale;
    };
    // The times lie just before and just after the changes, which come every 2 s and take off 0.1:
    // at 1.9 s the scale is still 1.0, at 2.1 s it is 0.9. The last sample, 9.9 s, is the last
    // moment before the item goes.
    const Sample samples[] = {{0.05, 1.0f}, {1.9, 1.0f}, {2.1, 0.9f}, {4.1, 0.8f},
                              {6.1, 0.7f},  {7.9, 0.7f}, {8.1, 0.6f}, {9.9, 0.6f}};
    double now = 0.0;
    for (const Sample& s : samples) {
        // The sample times count from the drop while runSeconds takes a length, so only the
        // difference is run.
        runSeconds(s.at - now);
        now = s.at;
        EXPECT_FLOAT_EQ(item->getScale(), s.scale) << "at " << s.at << " s";
        EXPECT_TRUE(item->isVisible());
        EXPECT_EQ(item->state, 1);
    }
    runSeconds(0.2);
    EXPECT_FALSE(item->isVisible());
    EXPECT_EQ(item->getParent(), nullptr);
}

TEST_F(PropsTest, PowerItemBouncesOffEveryEdge) {
    CGameLayer* layer = startWithoutCraft();
    ASSERT_NE(layer, nullptr);
    struct Case {
        const char* edge;
        Vec2 from, velocity;
        // The overshoot is mirrored back inside and that axis of the velocity turns round. On the
        // right, 1270 + 22.5 = 1292.5 is 12.5 past 1280, which gives 1267.5. At the top the limit
        // is 720 - 60 = 660, so 672.5 becomes 647.5.
        Vec2 to, bounced;
    };
    // One move of 0.1 s is 22.5 px on each axis; the top edge is 60 px below the screen's.
    const Case cases[] = {
        {"right", {1270, 300}, {0.75f, 0.75f}, {1267.5f, 322.5f}, {-0.75f, 0.75f}},
        {"left", {10, 300}, {-0.75f, -0.75f}, {12.5f, 277.5f}, {0.75f, -0.75f}},
        {"top", {600, 650}, {0.75f, 0.75f}, {622.5f, 647.5f}, {0.75f, -0.75f}},
        {"bottom", {600, 10}, {-0.75f, -0.75f}, {577.5f, 12.5f}, {-0.75f, 0.75f}},
        {"none", {600, 300}, {0.75f, -0.75f}, {622.5f, 277.5f}, {0.75f, -0.75f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edge);
        engine::RefPtr<CProps> item = dropItem(layer, 2, c.from);
        // Replaces the random starting direction, so the path is known.
        item->velocity = c.velocity;
        // Called directly with a step of 0.1 s; no frame runs, so nothing else moves the item in
        // between.
        item->moveLogic(0.1f);
        EXPECT_NEAR(item->getPositionX(), c.to.x, 1e-3f);
        EXPECT_NEAR(item->getPositionY(), c.to.y, 1e-3f);
        EXPECT_EQ(item->velocity, c.bounced);
        item->removeFromParent();
    }
    // The drift starts diagonal, each axis either way.
    engine::RefPtr<CProps> item = dropItem(layer, 2, {640, 300});
    EXPECT_EQ(std::abs(item->velocity.x), 0.75f);
    EXPECT_EQ(std::abs(item->velocity.y), 0.75f);
}

TEST_F(PropsTest, GemIsThrownUpAndFallsOffTheBottom) {
    // On a battlefield of its own, without a craft: the item only drifts and falls.
    FakeBattlefield* field = startFakeBattlefield(*this);
    ASSERT_NE(field, nullptr);
    engine::RefPtr<CProps> gem = dropItem(field, 11, {500, 300});
    const float vy = gem->velocity.y;
    // The speed counts downward, so a gem thrown up has a negative one, between 350 and 550 px/s
    // upward.
    EXPECT_GE(-vy, 350.0f);
    EXPECT_LT(-vy, 550.0f);
    EXPECT_EQ(gem->velocity.x, 0.0f);
    for (int frame = 1; frame <= 60; ++frame) {
        step();
        // The gem's own age goes into the formula, so the check does not depend on whether the
        // first frame already counted.
        const float age = gem->age;
        // A fall with 981 px/s² from the starting speed. With vy = -400 at 0.5 s the bracket is
        // -200 + 122.6 = -77.4, so the gem is at about 377.4, above its start.
        ASSERT_NEAR(gem->getPositionY(), 300 - (age * vy + 490.5f * age * age), 1e-2f);
        ASSERT_EQ(gem->getPositionX(), 500.0f);
    }
    // Up first, then down past the start.
    runSeconds(3.0);
    // Even the fastest throw is gone by now: after 4 s it would be at 300 + 2200 - 7848, far below
    // the bottom edge.
    EXPECT_EQ(gem->getParent(), nullptr);
}

TEST_F(PropsTest, RandomGemKindsAreEvenlySplit) {
    CGameLayer* layer = startWithoutCraft();
    ASSERT_NE(layer, nullptr);
    struct Case {
        bool high;
        double threshold;
        int kind;
    };
    // One draw picks the kind: the lowest third stays 11, the middle third becomes 12 and the top
    // third 13.
    const Case cases[] = {{false, 1.0 / 3, 11}, {true, 0.34, 12}, {true, 2.0 / 3 + 0.01, 13}};
    for (const Case& c : cases) {
        seedNextRandom(c.high, c.threshold);
        // The helper holds the draw to one side of a threshold only, while the middle third needs
        // both a lower and an upper bound, so a fitting seed is searched for here.
        if (c.kind == 12) {
            // A value between a third and two thirds.
            for (long seed = 1; seed < 100000; ++seed) {
                srand48(seed);
                const double r = CGlobalData::randomUnit();
                if (r >= 0.34 && r < 0.66) {
                    // Looking at the draw used it up. Seeding again with the same number makes
                    // createItem get that same value.
                    srand48(seed);
                    break;
                }
            }
        }
        engine::RefPtr<CProps> gem = CProps::createItem(ITEM_KINDS{11});
        EXPECT_EQ(gem->kind, ITEM_KINDS{c.kind});
    }
    // Kinds other than 11 are kept as they are.
    EXPECT_EQ(CProps::createItem(ITEM_KINDS{12})->kind, ITEM_KINDS{12});
    EXPECT_EQ(CProps::createItem(ITEM_KINDS{2})->kind, ITEM_KINDS{2});
}

TEST_F(PropsTest, GemsAreWorthTheirCoins) {
    struct Case {
        int kind;
        float coins;
    };
    // Kind 11 pays the sum of three amounts, 0.0283 coins, kind 13 pays 0.025 and kind 12 pays
    // 0.02. A purse of 10 coins therefore ends at 10.025 after a kind 13 gem.
    const Case cases[] = {{11, 0.0033f + 0.005f + 0.02f}, {12, 0.02f}, {13, 0.005f + 0.02f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind);
        CGameLayer* layer = startRange();
        ASSERT_NE(layer, nullptr);
        CGlobalData& data = CGlobalData::getSingleton();
        data.runOn = false; // gems pay whatever the option
        data.goldCoins = 10.0f;
        CPlayer* craft = layer->getPlayer();
        seedNextRandom(false, 1.0 / 3); // a kind-11 drop stays 11
        engine::RefPtr<CProps> gem = dropItem(layer, c.kind, craft->getPosition());
        ASSERT_EQ(gem->kind, ITEM_KINDS{c.kind});
        step();
        EXPECT_NEAR(data.goldCoins, 10.0f + c.coins, 1e-5f);
        EXPECT_EQ(craft->powerLevel, 0);
    }
}

TEST_F(PropsTest, ItemsNearTheCraftArePulledInEvenDuringItsEntry) {
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("bullet/Bullet.plist",
                                                                    "bullet/Bullet.png");
    CGameLayer* layer = startQuietBattle();
    ASSERT_NE(layer, nullptr);
    CPlayer* craft = layer->getPlayer();
    // The state is tested too, so that the loop ends even if the craft becomes active before it
    // reaches this height.
    while (craft->getPositionY() < 60.0f && craft->state == 1) {
        step();
    }
    ASSERT_EQ(craft->state, 1); // still flying in
    // 190 px to the side is near enough to be pulled; the other gem, 300 px above, is not.
    const Vec2 at = craft->getPosition() + Vec2{190, 0};
    engine::RefPtr<CProps> far = dropItem(layer, 12, craft->getPosition() + Vec2{0, 300});
    engine::RefPtr<CProps> near = dropItem(layer, 12, at);
    step();
    EXPECT_EQ(near->state, 2);
    EXPECT_EQ(near->target.get(), craft);
    EXPECT_EQ(far->state, 1);
    const Vec2 before = near->getPosition();
    step();
    // 1000 px/s toward the craft.
    EXPECT_NEAR(near->getPosition().distance(before), 1000.0f / 60.0f, 0.01f);
    int frames = 0;
    // At about 16.7 px a frame the 190 px take some 12 frames. The limit of 30 keeps a gem that
    // never arrives from hanging the test.
    while (near->getParent() && frames++ < 30) {
        step();
    }
    EXPECT_EQ(near->getParent(), nullptr);
    EXPECT_EQ(craft->state, 1);
    EXPECT_EQ(audio().countCalls("playEffect sounds/GetItem.ogg"), 1u);
}

TEST_F(PropsTest, APulledItemGoesBackToDriftingWhenTheCraftDies) {
    CGameLayer* layer = startRange();
    ASSERT_NE(layer, nullptr);
    CPlayer* craft = layer->getPlayer();
    // 100 px on both axes is about 141 px away: inside the pull, but too far to be collected in
    // the first frame.
    engine::RefPtr<CProps> item = dropItem(layer, 2, craft->getPosition() + Vec2{100, 100});
    step();
    ASSERT_EQ(item->state, 2);
    craft->underAttack(1000000);
    step();
    EXPECT_EQ(item->state, 1);
    // Nothing collects it now: it drifts on.
    EXPECT_NE(item->getParent(), nullptr);
    const Vec2 before = item->getPosition();
    step();
    // The drift is 0.75 * 300 = 225 px/s on each axis, about 318 px/s along the diagonal or 5.3 px
    // a frame. The pull would have moved the item 16.7 px.
    EXPECT_NEAR(item->getPosition().distance(before), 0.75f * std::sqrt(2.0f) * 300.0f / 60.0f,
                0.01f);
}

TEST_F(PropsTest, AQuickSecondPickUpStopsTheFirstSound) {
    CGameLayer* layer = startRange();
    ASSERT_NE(layer, nullptr);
    CPlayer* craft = layer->getPlayer();
    CGlobalData& data = CGlobalData::getSingleton();
    // No earlier sound is on record, so the first pick-up has nothing to stop and the list below
    // starts with its own sound.
    data.itemSoundId = 0;
    audio().clearCalls();
    dropItem(layer, 12, craft->getPosition());
    step();
    const int first = data.itemSoundId;
    ASSERT_GT(first, 0);
    dropItem(layer, 13, craft->getPosition());
    step();
    const int second = data.itemSoundId;
    EXPECT_NE(second, first);
    std::vector<std::string> sounds;
    for (const std::string& call : audio().calls()) {
        // Every stop is kept, not just the expected one, so a wrong or extra stop would show. The
        // rfind from position 0 tests for a prefix.
        if (call.find("GetItem") != std::string::npos || call.rfind("stopEffect", 0) == 0) {
            sounds.push_back(call);
        }
    }
    EXPECT_EQ(sounds, (std::vector<std::string>{"playEffect sounds/GetItem.ogg",
                                                "stopEffect " + std::to_string(first),
                                                "playEffect sounds/GetItem.ogg"}));
}

TEST_F(PropsTest, ItemsAnimateThroughTheirKindsFrames) {
    CGameLayer* layer = startWithoutCraft();
    ASSERT_NE(layer, nullptr);
    auto& cache = engine::SpriteFrameCache::getInstance();
    struct Case {
        int kind;
        const char* second;
    };
    const Case cases[] = {{2, "Item0102.png"}, {12, "Item0902.png"}, {13, "Item1002.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind);
        engine::RefPtr<CProps> item = dropItem(layer, c.kind, {640, 500});
        EXPECT_EQ(item->state, 1);
        // Checked first, because a missing frame would make the comparison below meaningless.
        ASSERT_NE(cache.getSpriteFrameByName(c.second), nullptr);
        runSeconds(0.15);
        EXPECT_TRUE(item->isFrameDisplayed(cache.getSpriteFrameByName(c.second)));
        item->removeFromParent();
    }
}

TEST_F(PropsTest, WrecksDropAPowerItemWhenOneIsDueAndAFewGems) {
    struct Case {
        float sinceLastDrop;
        bool powerDue;
    };
    // Level 1 waits 2.5 s between power items.
    const Case cases[] = {{3.0f, true}, {2.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "since last drop " << c.sinceLastDrop);
        CGameLayer* layer = startWithoutCraft();
        ASSERT_NE(layer, nullptr);
        CGlobalData& data = CGlobalData::getSingleton();
        data.gameClock = 100.0f;
        // The wait is measured on the game clock: 100 - 97 = 3 s is over the 2.5 s and an item is
        // due, 100 - 98 = 2 s is not.
        data.lastDropTime = 100.0f - c.sinceLastDrop;
        engine::RefPtr<CEnemy> enemy = hangEnemy(layer, {640, 400});
        // Taken while the enemy is still whole, as the measure of where its items may land.
        const engine::Rect box = enemy->boundingBox();
        // Leaves the batch empty, so that what is counted below comes from this wreck alone.
        layer->itemBatch->removeAllChildren();
        seedNextRandom(false, 0.6); // the drop's chance comes out in favour
        enemy->removeSelf();
        EXPECT_EQ(enemy->state, 4);
        int power = 0;
        int gems = 0;
        for (engine::Node* child : layer->itemBatch->getChildren()) {
            auto* item = dynamic_cast<CProps*>(child);
            ASSERT_NE(item, nullptr);
            if (item->kind == ITEM_KINDS{2}) {
                ++power;
                // The power item appears at the exact middle of the wreck, while gems are
                // scattered anywhere inside its box.
                EXPECT_EQ(item->getPosition(), (Vec2{box.getMidX(), box.getMidY()}));
            } else {
                ++gems;
                EXPECT_TRUE(item->isGem());
                EXPECT_TRUE(box.containsPoint(item->getPosition()));
            }
        }
        EXPECT_EQ(power, c.powerDue ? 1 : 0);
        // The number of gems is random and may be none, so only the upper limit is tested.
        EXPECT_LE(gems, 4);
        // A power item sets the time of the last drop to the current clock and so starts the next
        // wait. Without one the old time must stay, or the wait would grow with every wreck.
        EXPECT_EQ(data.lastDropTime, c.powerDue ? 100.0f : 100.0f - c.sinceLastDrop);
    }
}

} // namespace
