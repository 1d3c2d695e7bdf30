/*
 * Follows the power item's effect on the craft, from pick-up to the end of the level or the loss
 * of the craft. Power items raise powerLevel to at most 2, and reaching 2 puts kind 2 in heldItems
 * and starts powerTimer; when ten seconds pass without another, the level falls to 1 and the list
 * empties. Tests either hand kinds straight to the craft or drop an item on it and step the
 * battle, so that collection is covered too.
 */
#include "tests/game/objects/FiringRangeFixture.h"

#include "engine/audio/NullAudioBackend.h"

#include <vector>

namespace {

using battle_test::FiringRangeFixture;
using engine::Vec2;

class PowerItemTest : public FiringRangeFixture {
protected:
    // The batch can hold other nodes, so the cast picks out the items. The pointers are not owned
    // and serve only while the items stay in the batch.
    static std::vector<CProps*> items(CGameLayer* layer) {
        std::vector<CProps*> out;
        for (engine::Node* child : layer->itemBatch->getChildren()) {
            if (auto* item = dynamic_cast<CProps*>(child)) {
                out.push_back(item);
            }
        }
        return out;
    }
};

TEST_F(PowerItemTest, ThreeItemsASecondApartHoldLevelTwoForTenSecondsAfterTheLast) {
    CGameLayer* layer = startRange();
    ASSERT_NE(layer, nullptr);
    // With this option off a power item changes nothing, and the value sits in shared data, so it
    // is set here, not assumed.
    CGlobalData::getSingleton().runOn = true;
    CPlayer* craft = layer->getPlayer();
    ASSERT_EQ(craft->powerLevel, 0);

    // The third pick-up cannot raise the level further; what it does is restart the ten seconds.
    const int expectedLevel[] = {1, 2, 2};
    for (int pick = 0; pick < 3; ++pick) {
        craft->addItemKind(ITEM_KINDS{2});
        EXPECT_EQ(craft->powerLevel, expectedLevel[pick]) << "pick-up " << pick + 1;
        // Kind 2 is held only while the level is 2.
        EXPECT_EQ(craft->isExistItem(ITEM_KINDS{2}), pick > 0);
        EXPECT_EQ(craft->heldItems.size(), pick > 0 ? 1u : 0u);
        runSeconds(1.0);
    }
    // One second has passed since the third; nine more and it still holds.
    runSeconds(8.9);
    // 1.0 + 8.9 = 9.9 s after the last pick-up, just short of the limit. The next 0.2 s go past
    // it, to 10.1 s.
    EXPECT_EQ(craft->powerLevel, 2);
    runSeconds(0.2);
    EXPECT_EQ(craft->powerLevel, 1);
    EXPECT_TRUE(craft->heldItems.empty());
    // It stays at 1; the next power item raises it again and restarts the 10 s.
    runSeconds(12.0);
    EXPECT_EQ(craft->powerLevel, 1);
    craft->addItemKind(ITEM_KINDS{2});
    EXPECT_EQ(craft->powerLevel, 2);
    EXPECT_EQ(craft->powerTimer, 0.0f);
}

TEST_F(PowerItemTest, WithRunOffThePowerItemIsCollectedButChangesNothing) {
    struct Case {
        bool runOn;
        int level;
    };
    for (const Case c : {Case{false, 0}, Case{true, 1}}) {
        SCOPED_TRACE(testing::Message() << "runOn " << c.runOn);
        CGameLayer* layer = startRange();
        ASSERT_NE(layer, nullptr);
        CGlobalData::getSingleton().runOn = c.runOn;
        CPlayer* craft = layer->getPlayer();
        // Each case counts its own pick-up sound, so calls from the battle's start and from the
        // case before are dropped.
        audio().clearCalls();
        // The reference keeps the item alive after the battle has let go of it, so its parent can
        // still be asked for.
        engine::RefPtr<CProps> item = dropItem(layer, 2, craft->getPosition());
        step();
        step();
        EXPECT_EQ(item->getParent(), nullptr);
        EXPECT_EQ(audio().countCalls("playEffect sounds/GetItem.ogg"), 1u);
        EXPECT_EQ(craft->powerLevel, c.level);
    }
}

TEST_F(PowerItemTest, LevelEndTakesTheHeldPowerAway) {
    CGameLayer* layer = startRange();
    ASSERT_NE(layer, nullptr);
    CPlayer* craft = layer->getPlayer();
    craft->addItem(ITEM_KINDS{2});
    craft->addItem(ITEM_KINDS{2});
    ASSERT_EQ(craft->powerLevel, 2);
    layer->setLevelEnd();
    EXPECT_EQ(craft->state, 3);
    // The level end costs one level, not all of them: 2 becomes 1.
    EXPECT_EQ(craft->powerLevel, 1);
    EXPECT_TRUE(craft->heldItems.empty());
}

TEST_F(PowerItemTest, HeldItemListUpkeep) {
    CGameLayer* layer = startRange();
    ASSERT_NE(layer, nullptr);
    CPlayer* craft = layer->getPlayer();
    // Kind 0 is listed twice to show that one removal takes out only the first match and keeps the
    // order of the rest.
    craft->heldItems = {ITEM_KINDS{5}, ITEM_KINDS{0}, ITEM_KINDS{2}, ITEM_KINDS{0}};
    craft->removeItemIndex(ITEM_KINDS{0});
    EXPECT_EQ(craft->heldItems,
              (std::vector<ITEM_KINDS>{ITEM_KINDS{5}, ITEM_KINDS{2}, ITEM_KINDS{0}}));
    craft->removeItemIndex(ITEM_KINDS{7}); // not held: nothing
    EXPECT_EQ(craft->heldItems.size(), 3u);
    // Ending a kind's effect leaves the list alone; only the power item changes the level.
    craft->powerLevel = 2;
    craft->removeItemByKind(ITEM_KINDS{5});
    EXPECT_EQ(craft->powerLevel, 2);
    // This takes the level from 2 to 1 without touching the list, so a caller that also wants the
    // entry gone has to call removeItemIndex as well.
    craft->removeItemByKind(ITEM_KINDS{2});
    EXPECT_EQ(craft->powerLevel, 1);
    EXPECT_EQ(craft->heldItems.size(), 3u);
    // Items other than power do nothing when handed to the craft.
    craft->addItem(ITEM_KINDS{12});
    EXPECT_EQ(craft->powerLevel, 1);
}

TEST_F(PowerItemTest, ALostCraftDropsItsPowerAndOneMore) {
    for (int level : {0, 2}) {
        SCOPED_TRACE(testing::Message() << "power level " << level);
        CGameLayer* layer = startRange();
        ASSERT_NE(layer, nullptr);
        CPlayer* craft = layer->getPlayer();
        // Each power item adds one level, so the loop count is the level the craft has when it is
        // lost.
        for (int i = 0; i < level; ++i) {
            craft->addItem(ITEM_KINDS{2});
        }
        craft->setPosition(700, 300);
        // Far more damage than the craft's health, so one hit loses it. The items are dropped
        // within this call; no frame is run before they are counted.
        craft->underAttack(1000000);
        ASSERT_TRUE(craft->isDead());
        const std::vector<CProps*> dropped = items(layer);
        // One item falls in any case and a second for the held power, which exists only at level
        // 2.
        ASSERT_EQ(dropped.size(), level == 2 ? 2u : 1u);
        for (const CProps* item : dropped) {
            EXPECT_EQ(item->kind, ITEM_KINDS{2});
            EXPECT_EQ(item->startPoint, (Vec2{700, 300}));
        }
    }
}

} // namespace
