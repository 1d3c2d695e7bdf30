/*
 * Drives a running battle into its stop and resurrection panels and checks the battle state, the
 * director's pause, the key focus and the coins on the way in and out. A test starts a battle with
 * startRange, opens a panel by key, by button callback or by losing the last craft, then reads the
 * layer, its widget layer and the CGlobalData singleton. An open panel shows as battleState 9
 * (stop) or 10 (resurrection), and the state to go back to is kept beside it. The pause belongs to
 * the director and not to the battle, so loops that can end on an open panel resume it before the
 * next round.
 */
#include "tests/game/objects/FiringRangeFixture.h"

#include "Classes/screens/SelectUILayer.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/base/FileUtils.h"
#include "engine/director/Director.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetLayer.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using battle_test::FiringRangeFixture;
using engine::ui::TouchEventType;
using engine::ui::Widget;

class BattlePanelsTest : public FiringRangeFixture {
protected:
    // Open means both visible and accepting touches. A panel that cannot be found also reads as
    // closed, so a false result alone does not prove that the widget exists.
    static bool isOpen(CGameLayer* layer, const char* panel) {
        const Widget* w = widget(layer, panel);
        return w && w->isVisible() && w->isTouchEnabled();
    }
    // The craft is lost with no life left: the resurrection panel opens.
    void loseTheLastCraft(CGameLayer* layer) {
        // With no life in store the layer cannot send in a replacement, so the loss leads to state
        // 10.
        CGlobalData::getSingleton().lifeNum = 0;
        layer->getPlayer()->underAttack(1000000);
        // Gives up silently after 300 steps, about 5 s of play, so the caller has to check
        // battleState or something that follows from it.
        for (int i = 0; i < 300 && layer->battleState != 10; ++i) {
            step();
        }
    }
    static bool paused() { return engine::Director::getInstance().isPaused(); }
};

TEST_F(BattlePanelsTest, TheLayoutStartsWithEveryPanelClosed) {
    CGameLayer* layer = startRange();
    ASSERT_NE(layer, nullptr);
    for (const char* panel : {"Panel_Stop", "Panel_Rresurgence", "Panel_Statistics"}) {
        SCOPED_TRACE(panel);
        ASSERT_NE(widget(layer, panel), nullptr);
        EXPECT_FALSE(widget(layer, panel)->isVisible());
        EXPECT_FALSE(widget(layer, panel)->isTouchEnabled());
        // Hiding the panel is not enough: its direct child widgets must refuse touches themselves.
        // Children that are not widgets are skipped.
        for (engine::Node* child : widget(layer, panel)->getChildren()) {
            if (auto* w = dynamic_cast<Widget*>(child)) {
                EXPECT_FALSE(w->isTouchEnabled()) << w->getName();
            }
        }
    }
    // The focus already rests on the stop panel's return button while the panel is closed, so the
    // first Enter after opening it means "return".
    EXPECT_EQ(layer->uiLayer->getFocusedWidget(), widget(layer, "Button_StopReturn"));
}

TEST_F(BattlePanelsTest, BackOpensAndClosesTheStopPanelOverThePausedBattle) {
    CGameLayer* layer = startRange();
    ASSERT_NE(layer, nullptr);
    // An arrow is held first so that the back key has a flag to clear.
    arrowPressed(5);
    backPressed();
    EXPECT_EQ(layer->battleState, 9);
    EXPECT_EQ(layer->stopReturnState, 2);
    EXPECT_TRUE(isOpen(layer, "Panel_Stop"));
    EXPECT_TRUE(paused());
    EXPECT_FALSE(layer->arrowHeld[0]) << "the back key lets go of the arrows";
    // The clock is compared exactly, without a tolerance, because a halted battle must not add
    // even one frame to it.
    const float clock = layer->levelClock;
    runFrames(30);
    EXPECT_EQ(layer->levelClock, clock) << "nothing moves behind the panel";

    backPressed();
    EXPECT_EQ(layer->battleState, 2);
    EXPECT_FALSE(isOpen(layer, "Panel_Stop"));
    EXPECT_FALSE(paused());

    // The stop button opens it too; its return button closes it.
    layer->onButton_BaseStopMenuCallBack(nullptr, TouchEventType::Began);
    EXPECT_EQ(layer->battleState, 2) << "buttons act on the touch up";
    layer->onButton_BaseStopMenuCallBack(nullptr, TouchEventType::Ended);
    EXPECT_EQ(layer->battleState, 9);
    layer->onStopReturnCallBack(nullptr, TouchEventType::Ended);
    EXPECT_EQ(layer->battleState, 2);
    EXPECT_FALSE(paused());
}

TEST_F(BattlePanelsTest, TheStopPanelStaysShutOverTheOtherPanels) {
    CGameLayer* layer = startRange();
    ASSERT_NE(layer, nullptr);
    for (int state : {8, 10}) {
        SCOPED_TRACE(state);
        // The state is forced without opening a panel, so the director still runs and a pause seen
        // below could only come from the back key or the stop button.
        layer->battleState = state;
        backPressed();
        layer->onButton_BaseStopMenuCallBack(nullptr, TouchEventType::Ended);
        EXPECT_EQ(layer->battleState, state);
        EXPECT_FALSE(isOpen(layer, "Panel_Stop"));
        EXPECT_FALSE(paused());
    }
}

// The battle layer takes every key and hands the panel's keys to the widget layer: one press,
// one move of the focus, one press of a button.
TEST_F(BattlePanelsTest, EachKeyActsOnceOnAnOpenPanel) {
    CGameLayer* layer = startRange();
    ASSERT_NE(layer, nullptr);
    backPressed();
    ASSERT_EQ(layer->uiLayer->getFocusedWidget(), widget(layer, "Button_StopReturn"));
    arrowPressed(7);
    EXPECT_EQ(layer->uiLayer->getFocusedWidget(), widget(layer, "Button_StopMainMenu"));
    arrowPressed(5);
    EXPECT_EQ(layer->uiLayer->getFocusedWidget(), widget(layer, "Button_StopReturn"));
    // Code 9 is the release that belongs to press code 5; both use slot 0 of the arrow arrays.
    arrowReleased(9);
    EXPECT_TRUE(layer->arrowReleased[0]) << "releases are recorded behind a panel too";

    // Enter presses "return" once: the panel closes and does not open again.
    const int opened = static_cast<int>(audio().countCalls("playEffect sounds/Button.ogg"));
    enterPressed();
    EXPECT_EQ(layer->battleState, 2);
    EXPECT_FALSE(paused());
    EXPECT_EQ(static_cast<int>(audio().countCalls("playEffect sounds/Button.ogg")), opened + 1);
}

TEST_F(BattlePanelsTest, LeavingByEitherMainMenuButtonDropsTheBattlesCoins) {
    struct Case {
        const char* name;
        // Both callbacks share one signature, so a member pointer lets the same loop body press
        // either button.
        void (CGameLayer::*button)(engine::Ref*, TouchEventType);
        bool fromResurrection;
    };
    for (const Case& c :
         {Case{"stop", &CGameLayer::onStopMainMenuCallBack, false},
          Case{"resurrection", &CGameLayer::onButton_ResurgenceMainCallBack, true}}) {
        SCOPED_TRACE(c.name);
        CGlobalData& data = CGlobalData::getSingleton();
        data.goldCoins = 30.0f;
        // Puts 30 on record. The 55 set later is not saved, so finding 30 after the button shows
        // that the battle's gain of 25 was dropped.
        data.saveGoldCoins();
        CGameLayer* layer = startRange();
        ASSERT_NE(layer, nullptr);
        data.goldCoins = 55.0f; // gathered in this battle
        if (c.fromResurrection) {
            loseTheLastCraft(layer);
        } else {
            backPressed();
        }
        (layer->*c.button)(nullptr, TouchEventType::Ended);
        EXPECT_EQ(data.goldCoins, 30.0f);
        // The scene change needs a step before the select screen is the running layer.
        step();
        EXPECT_NE(runningLayerAs<SelectUILayer>(), nullptr);
        engine::Director::getInstance().resume();
    }
}

TEST_F(BattlePanelsTest, TheLastCraftLostOpensTheResurrectionPanelOnce) {
    CGameLayer* layer = startRange();
    ASSERT_NE(layer, nullptr);
    loseTheLastCraft(layer);
    ASSERT_EQ(layer->battleState, 10);
    EXPECT_EQ(layer->resurgenceReturnState, 2);
    EXPECT_TRUE(isOpen(layer, "Panel_Rresurgence"));
    EXPECT_TRUE(paused());
    EXPECT_EQ(layer->resurgenceCount, 1);
    EXPECT_FALSE(layer->bombItem->isEnabled());
    EXPECT_EQ(layer->uiLayer->getFocusedWidget(), widget(layer, "Button_Resurgence"));

    // Back from the background the director runs again, but the panel is still the answer
    // wanted: no second resurrection is counted, nothing pauses again behind it.
    host().enterBackground();
    host().enterForeground();
    runFrames(30);
    EXPECT_EQ(layer->resurgenceCount, 1);
    EXPECT_EQ(layer->battleState, 10);
}

TEST_F(BattlePanelsTest, AResurrectionCostsWhatThePanelShows) {
    struct Case {
        int count;
        float coins;
        int price;
        bool revives;
    };
    // The price doubles from 20 to 40 to 80 and is still 80 at count 7. Having exactly 40 coins
    // for a price of 40 is enough, while 79 for 80 is refused.
    const Case cases[] = {
        {1, 25.5f, 20, true},  {1, 19.0f, 20, false}, {2, 40.0f, 40, true},
        {3, 100.0f, 80, true}, {7, 79.0f, 80, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "count " << c.count << ", coins " << c.coins);
        CGameLayer* layer = startRange();
        ASSERT_NE(layer, nullptr);
        // Opening the panel raises the count by one, so it starts one below the count under test.
        layer->resurgenceCount = c.count - 1;
        CGlobalData& data = CGlobalData::getSingleton();
        data.goldCoins = c.coins;
        loseTheLastCraft(layer);
        ASSERT_EQ(layer->resurgenceCount, c.count);
        EXPECT_EQ(labelText(layer, "Label_ResurgencePayShow"), std::to_string(c.price));
        // The label drops the fraction: 25.5 coins show as 25, yet paying 20 leaves 5.5.
        EXPECT_EQ(labelText(layer, "Label_ResurgenceCoinsShow"),
                  std::to_string(static_cast<int>(c.coins)));

        layer->onButton_ResurgenceCallBack(nullptr, TouchEventType::Ended);
        if (c.revives) {
            EXPECT_EQ(data.goldCoins, c.coins - static_cast<float>(c.price));
            EXPECT_EQ(data.lifeNum, 1);
            EXPECT_EQ(layer->battleState, 2);
            EXPECT_FALSE(paused());
            EXPECT_FALSE(isOpen(layer, "Panel_Rresurgence"));
            step();
            EXPECT_EQ(data.lifeNum, 0) << "the bought life flies the new craft";
            EXPECT_EQ(layer->getPlayer()->state, 1);
        } else {
            // A refused purchase must take nothing and leave the panel open over the paused
            // battle.
            EXPECT_EQ(data.goldCoins, c.coins);
            EXPECT_EQ(layer->battleState, 10);
            EXPECT_TRUE(paused());
            EXPECT_TRUE(isOpen(layer, "Panel_Rresurgence"));
        }
        engine::Director::getInstance().resume();
    }
}

TEST_F(BattlePanelsTest, AMissingWidgetIsReportedAndTheBattleGoesOn) {
    CGameLayer* layer = startRange();
    ASSERT_NE(layer, nullptr);
    widget(layer, "Panel_Rresurgence")->removeFromParent(true);
    loseTheLastCraft(layer);
    // The state changes even though the panel cannot be shown; the log names the function and the
    // widget it looked for.
    EXPECT_EQ(layer->battleState, 10);
    EXPECT_TRUE(log().contains("void CGameLayer::Resurgence() pPanel_Rresurgence==NULL"));
}

// The panels' buttons are looked up in pairs to chain their focus; a layout without them
// reports each one under the function that wanted it.
TEST_F(BattlePanelsTest, ALayoutWithoutThePanelButtonsNamesTheFocusChainInItsMessages) {
    const std::filesystem::path override = dataFolder() / "assets";
    std::filesystem::create_directories(override / "UI/GameUI");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the reader opens it.
    std::ofstream(override / "UI/GameUI/statistics_1.ExportJson")
        << R"({"kind": "layout", "version": 1,
               "root": {"type": "Panel", "name": "Panel_Root", "size": [1280, 720]}})";
    engine::FileUtils::getInstance().addSearchPath(override.string(), true);
    // Drops layouts read earlier, or the replacement file might not be read. The second purge
    // keeps the stripped layout from reaching later battles.
    engine::ui::LayoutReader::getInstance().purge();

    CGameLayer* layer = startRange();
    engine::ui::LayoutReader::getInstance().purge();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(log().contains("void CGameLayer::setPanelFocusChain() pButton_StopReturn==NULL"));
    EXPECT_TRUE(
        log().contains("void CGameLayer::setPanelFocusChain() pButton_StatisticsNextLevel==NULL"));
    // A function name taken inside a lambda would name the lambda instead of setPanelFocusChain.
    EXPECT_FALSE(log().contains("lambda"));
}

} // namespace
