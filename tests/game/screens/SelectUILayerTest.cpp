/*
 * Tests the select screen, where the player looks through the planes, buys one and starts a
 * battle. A test prepares the shared game data first, starts the screen through the fixture, and
 * then acts by touch, by remote key or by calling a handler directly. The results are read from
 * the widgets, from the game data and from the log. Planes and levels are indexed from 0, and a
 * plane's state decides what is shown and where the arrows lead. Some tests reset the process-wide
 * state to imitate a restart and then read the saved data again.
 */
#include "tests/game/screens/SelectScreenFixture.h"

#include "Classes/app/ProcessState.h"
#include "Classes/battle/GameLayer.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/director/Director.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/Armature.h"
#include "engine/ui/ArmatureDataManager.h"

#include <regex>
#include <string>

namespace {

using engine::ui::FocusDirection;
using engine::ui::TouchEventType;
using engine::ui::Widget;

class SelectUILayerTest : public SelectScreenFixture {};

// Walks through all planes of a new game and compares prices, locks, labels and key links with the
// data table. It begins with a paused director, which the screen has to set running again.
TEST_F(SelectUILayerTest, AFirstStartShowsPlaneZeroFreeAndTheOthersLockedWithTheirPrices) {
    // A battle left through its stop panel leaves the director paused.
    engine::Director::getInstance().pause();
    SelectUILayer* layer = startSelect();
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(engine::Director::getInstance().isPaused());
    EXPECT_FALSE(log().contains("==NULL"));
    EXPECT_TRUE(audio().hasCall("playBackgroundMusic sounds/UIMusic.ogg loop"));
    EXPECT_EQ(layer->uiLayer->getFocusedWidget(), widget(layer, "Button_BaseCorvaneLab"));
    EXPECT_EQ(layer->levelIndex, 0);

    ASSERT_NE(layer->planePageView, nullptr);
    ASSERT_NE(layer->heroPageView, nullptr);
    EXPECT_EQ(layer->planePageView, widget(layer, "PlanePageView"));
    EXPECT_EQ(layer->heroPageView, widget(layer, "PlanepageViewHero"));
    EXPECT_EQ(layer->planePageView->getTag(), SelectUILayer::kPlanePageViewTag);
    EXPECT_EQ(layer->heroPageView->getTag(), SelectUILayer::kHeroPageViewTag);
    EXPECT_TRUE(layer->planePageView->isTouchEnabled());
    EXPECT_FALSE(layer->heroPageView->isTouchEnabled()) << "the hero view is not swiped";
    ASSERT_EQ(layer->planePageView->getPageCount(), 4u);
    ASSERT_EQ(layer->heroPageView->getPageCount(), 4u);
    for (const char* closed : {"Panel_CoinsInsufficient", "Panel_LevelSelect", "Panel_Setting",
                               "Panel_Unopened", "Panel_Exit"}) {
        EXPECT_FALSE(widget(layer, closed)->isVisible()) << closed;
    }
    EXPECT_TRUE(widget(layer, "Panel_PlaneSelect")->isVisible());
    EXPECT_EQ(labelText(layer, "Label_BaseGoldCoinsShow"), "0");

    // The armature turns behind the hero view at the centre of "Panel_4".
    Widget* heroPanel = widget(layer, "Panel_4");
    ASSERT_NE(heroPanel, nullptr);
    EXPECT_FALSE(heroPanel->isTouchEnabled());
    EXPECT_EQ(layer->heroPageView->getParent(), heroPanel);
    engine::ui::Armature* armature = nullptr;
    // The panel holds the hero view as well as the armature, so the armature is picked out by its
    // type.
    for (engine::Node* child : heroPanel->getChildren()) {
        if (auto* a = dynamic_cast<engine::ui::Armature*>(child)) {
            armature = a;
        }
    }
    ASSERT_NE(armature, nullptr);
    EXPECT_EQ(armature->getArmatureName(), "NewAnimation");
    EXPECT_TRUE(armature->getAnimation()->isPlaying());
    EXPECT_EQ(armature->getPosition().x, heroPanel->getContentSize().width / 2);
    EXPECT_EQ(armature->getPosition().y, heroPanel->getContentSize().height / 2);

    const CGlobalData& data = CGlobalData::getSingleton();
    for (int plane = 0; plane < SelectUILayer::kPlaneCount; ++plane) {
        SCOPED_TRACE(testing::Message() << "plane " << plane);
        if (plane > 0) {
            // Plane 0 is already showing, so its pass does not scroll. Every later pass moves one
            // plane on, which keeps the loop counter and planeIndex equal.
            layer->scrollPlaneToRight(nullptr, TouchEventType::Ended);
        }
        ASSERT_EQ(layer->planeIndex, plane);
        EXPECT_EQ(layer->planePageView->getCurPageIndex(), plane);
        EXPECT_EQ(layer->heroPageView->getCurPageIndex(), plane) << "it follows the arrows";
        // In a new game plane 0 is free and the other three are locked.
        const bool locked = plane > 0;
        EXPECT_EQ(hasLock(layer->planePageView, plane), locked);
        EXPECT_EQ(hasLock(layer->heroPageView, plane), locked);

        Widget* buy = widget(layer, "PlaneBuyButton");
        ASSERT_NE(buy, nullptr);
        EXPECT_EQ(buy->isVisible(), locked);
        EXPECT_EQ(buy->isTouchEnabled(), locked);
        EXPECT_EQ(widget(layer, "Label_PlanePayShow")->isVisible(), locked);
        EXPECT_EQ(widget(layer, "Image_PlanePayBackground")->isVisible(), locked);
        // This is the row as the table holds it, before upgrades, which is why 5 is added to
        // armour and attack below. The speed is read through getDataByKind instead.
        const PLAYER_DATA row = data.planeDataList.at(static_cast<std::size_t>(plane));
        if (locked) {
            EXPECT_GT(row.price, 0);
            EXPECT_EQ(labelText(layer, "Label_PlanePayShow"), std::to_string(row.price));
        }
        // The first-run upgrades add 5 to armour and attack.
        EXPECT_EQ(atlasText(layer, "AtlasLabel_PlaneArmoured"), std::to_string(row.armor + 5));
        EXPECT_EQ(atlasText(layer, "AtlasLabel_PlaneFirePower"), std::to_string(row.attack + 5));
        EXPECT_EQ(atlasText(layer, "AtlasLabel_PlaneMoveSpeed"),
                  std::to_string(data.getDataByKind(PLAYER_KINDS{plane}).speed));
        // The down key has to lead to a button that can be used: the buy button on a locked plane,
        // the play button on an open one.
        const char* below = locked ? "PlaneBuyButton" : "Button_BasePlay";
        EXPECT_EQ(widget(layer, "Button_PlaneLeft")->getFocusNeighbour(FocusDirection::Down),
                  below);
        EXPECT_EQ(widget(layer, "Button_PlaneRight")->getFocusNeighbour(FocusDirection::Down),
                  below);
    }
    // Past the last plane both views stay where they are.
    layer->scrollPlaneToRight(nullptr, TouchEventType::Ended);
    // One more scroll at the end is ignored: the index stays at 3 and does not wrap round to 0.
    EXPECT_EQ(layer->planeIndex, 3);
    EXPECT_EQ(layer->heroPageView->getCurPageIndex(), 3);
}

TEST_F(SelectUILayerTest, PlayStartsABattleOnlyOnAnUnlockedPlaneAndAnUnlockedLevel) {
    struct Case {
        int plane;
        int levelIndex;
        int levelUnlock;
        bool starts;
    };
    // levelUnlock is the highest open level index. Level index 2 starts with levelUnlock 2, while
    // index 1 is refused with levelUnlock 0. Case {3, 0, 4} shows that open levels do not make up
    // for a locked plane.
    const Case cases[] = {
        {0, 0, 0, true}, {1, 0, 0, false}, {3, 0, 4, false}, {0, 1, 0, false}, {0, 2, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "plane " << c.plane << ", level " << c.levelIndex
                                        << ", unlocked to " << c.levelUnlock);
        CGlobalData& data = CGlobalData::getSingleton();
        data.levelUnlock = c.levelUnlock;
        SelectUILayer* layer = startSelect();
        ASSERT_NE(layer, nullptr);
        showPlane(layer, c.plane);
        // Set directly on the layer, so the case does not depend on the level panel.
        layer->levelIndex = c.levelIndex;
        // Pressed as the remote does: the focus on the play button, then enter.
        layer->uiLayer->setFocusedWidget(widget(layer, "Button_BasePlay"));
        audio().clearCalls();
        enterPressed();
        step();
        // The button sounds once in every case, also when the battle is refused.
        EXPECT_EQ(audio().countCalls("playEffect sounds/Button.ogg"), 1u);
        if (c.starts) {
            EXPECT_NE(runningLayerAs<CGameLayer>(), nullptr);
            // Leaving the screen lets go of the files it read.
            EXPECT_FALSE(engine::ui::ArmatureDataManager::getInstance().isFileLoaded(
                "UI/SelectUI/NewAnimation.ExportJson"));
            EXPECT_EQ(data.selectedPlaneId, c.plane);
            // Levels in the game data count from 1, so index 2 starts level 3.
            EXPECT_EQ(data.getCurLevelData().level, c.levelIndex + 1);
        } else {
            // The same layer is still running, so the refused press did not rebuild the screen
            // either.
            EXPECT_EQ(runningLayerAs<SelectUILayer>(), layer);
        }
    }
}

TEST_F(SelectUILayerTest, BuyingWithExactlyThePriceUnlocksThePlaneForGood) {
    CGlobalData& data = CGlobalData::getSingleton();
    const int price = priceOf(1);
    // Exactly the price is the smallest amount that may buy the plane, and it leaves 0.
    data.goldCoins = static_cast<float>(price);
    // The amount is saved before the purchase. If buying did not save the new balance, the restart
    // below would read the full price back and fail.
    data.saveGoldCoins();
    SelectUILayer* layer = startSelect();
    ASSERT_NE(layer, nullptr);
    showPlane(layer, 1);
    EXPECT_EQ(labelText(layer, "Label_BaseGoldCoinsShow"), std::to_string(price));

    audio().clearCalls();
    tapWidget(widget(layer, "PlaneBuyButton"));
    EXPECT_EQ(audio().countCalls("playEffect sounds/Button.ogg"), 0u) << "the shop is silent";
    EXPECT_EQ(data.goldCoins, 0.0f);
    EXPECT_TRUE(data.getUnlockPlaneByIndex(1));
    EXPECT_EQ(labelText(layer, "Label_BaseGoldCoinsShow"), "0");
    EXPECT_FALSE(widget(layer, "PlaneBuyButton")->isVisible());
    EXPECT_FALSE(widget(layer, "PlaneBuyButton")->isTouchEnabled());
    EXPECT_FALSE(widget(layer, "Label_PlanePayShow")->isVisible());
    EXPECT_FALSE(hasLock(layer->planePageView, 1));
    EXPECT_TRUE(hasLock(layer->heroPageView, 1)) << "until the screen is built again";
    EXPECT_TRUE(hasLock(layer->planePageView, 2));
    // The buy button has just been hidden, so the focus cannot stay on it and moves to the left
    // arrow.
    EXPECT_EQ(layer->uiLayer->getFocusedWidget(), widget(layer, "Button_PlaneLeft"));
    // The purchase also has to redirect the down key, which led to the buy button while the plane
    // was locked.
    EXPECT_EQ(widget(layer, "Button_PlaneRight")->getFocusNeighbour(FocusDirection::Down),
              "Button_BasePlay");
    EXPECT_FALSE(widget(layer, "Panel_CoinsInsufficient")->isVisible());

    // A restart reads the purchase back from the same data folder.
    resetProcessWideGameState();
    // Fetched again after the reset, so the checks read what was loaded and not what was held in
    // memory.
    const CGlobalData& restarted = CGlobalData::getSingleton();
    EXPECT_TRUE(restarted.getUnlockPlaneByIndex(1));
    EXPECT_FALSE(restarted.getUnlockPlaneByIndex(2));
    EXPECT_EQ(restarted.goldCoins, 0.0f);
    SelectUILayer* again = startSelect();
    ASSERT_NE(again, nullptr);
    // The lock on the hero view survives the purchase until the screen is rebuilt. After this new
    // start both views have to be free of it.
    EXPECT_FALSE(hasLock(again->planePageView, 1));
    EXPECT_FALSE(hasLock(again->heroPageView, 1));
    showPlane(again, 1);
    EXPECT_FALSE(widget(again, "PlaneBuyButton")->isVisible());
}

TEST_F(SelectUILayerTest, TheCoinCountShowsTheWholeCoinsOfAnySavedAmount) {
    struct Case {
        double saved;
        const char* shown;
    };
    // Coins are held in a float. Just below 2147483648 floats lie 128 apart, so 2147483520 is the
    // largest one that still fits an int, and larger savings are shown as that. Fractions are cut
    // off, not rounded: 41.75 shows 41. A negative amount shows 0.
    const Case cases[] = {
        {41.75, "41"},
        {2147483520.0, "2147483520"},
        {2147483648.0, "2147483520"}, // past what an int holds: the most the game counts
        {1e30, "2147483520"},
        {-7.0, "0"},
    };
    engine::UserDefault& store = engine::UserDefault::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        store.setDoubleForKey("GoldCoins", c.saved);
        // Has to reach the store before the reset, as the game data is read anew from what was
        // saved.
        ASSERT_TRUE(store.flush());
        resetProcessWideGameState();
        SelectUILayer* layer = startSelect();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(labelText(layer, "Label_BaseGoldCoinsShow"), c.shown);
    }
}

TEST_F(SelectUILayerTest, TooFewCoinsOpenTheCoinsPanelAndItsReturnRestoresTheFocus) {
    struct Case {
        const char* how;
        bool byKeys; // the remote walks down to the buy button; else a touch while elsewhere
        const char* earlierFocus;
    };
    // A touch leaves the remote's focus on the right arrow, while the keys have to walk onto the
    // buy button first. The panel must return to whichever it was, so the two cases expect
    // different widgets.
    for (const Case& c :
         {Case{"touch", false, "Button_PlaneRight"}, Case{"keys", true, "PlaneBuyButton"}}) {
        SCOPED_TRACE(c.how);
        CGlobalData& data = CGlobalData::getSingleton();
        // One coin short of the price, the largest whole amount that must be refused.
        const float coins = static_cast<float>(priceOf(2) - 1);
        data.goldCoins = coins;
        SelectUILayer* layer = startSelect();
        ASSERT_NE(layer, nullptr);
        showPlane(layer, 2);
        layer->uiLayer->setFocusedWidget(widget(layer, "Button_PlaneRight"));
        if (c.byKeys) {
            // Code 8 moves the focus down. Plane 2 is locked, so the right arrow's neighbour below
            // is the buy button.
            arrowPressed(8);
            step();
            ASSERT_EQ(layer->uiLayer->getFocusedWidget(), widget(layer, "PlaneBuyButton"));
            enterPressed();
            step();
        } else {
            tapWidget(widget(layer, "PlaneBuyButton"));
        }
        Widget* panel = widget(layer, "Panel_CoinsInsufficient");
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->isVisible());
        EXPECT_TRUE(panel->isTouchEnabled());
        for (engine::Node* child : panel->getChildren()) {
            if (auto* w = dynamic_cast<Widget*>(child)) {
                EXPECT_TRUE(w->isVisible()) << w->getName();
                EXPECT_TRUE(w->isTouchEnabled()) << w->getName();
            }
        }
        // Opening the panel moves the focus to its return button, so the next enter closes it.
        EXPECT_EQ(layer->uiLayer->getFocusedWidget(), widget(layer, "Button_CoinsInsReturn"));
        // A refused purchase takes no coins, and the plane stays locked.
        EXPECT_EQ(data.goldCoins, coins);
        EXPECT_FALSE(data.getUnlockPlaneByIndex(2));
        EXPECT_TRUE(hasLock(layer->planePageView, 2));

        enterPressed();
        step();
        EXPECT_FALSE(panel->isVisible());
        EXPECT_FALSE(panel->isTouchEnabled());
        for (engine::Node* child : panel->getChildren()) {
            if (auto* w = dynamic_cast<Widget*>(child)) {
                EXPECT_FALSE(w->isVisible()) << w->getName();
            }
        }
        // The focus goes back to where it was before the panel opened, not to a fixed button.
        EXPECT_EQ(layer->uiLayer->getFocusedWidget(), widget(layer, c.earlierFocus));
        EXPECT_EQ(data.goldCoins, coins);
    }
}

TEST_F(SelectUILayerTest, AMissingWidgetIsReportedAndTheScreenGoesOn) {
    SelectUILayer* layer = startSelect();
    ASSERT_NE(layer, nullptr);
    Widget* buy = widget(layer, "PlaneBuyButton");
    ASSERT_NE(buy, nullptr);
    // Taken out after the screen was built, so the start succeeds and the next look-up by name
    // finds nothing. The pointer is not used again after this.
    buy->removeFromParent();
    showPlane(layer, 1);
    EXPECT_TRUE(log().contains("void SelectUILayer::planeDataUpdate() PlaneBuyButton==NULL"));
    // The update goes on past the missing button and still writes the price.
    EXPECT_EQ(labelText(layer, "Label_PlanePayShow"), std::to_string(priceOf(1)));
}

TEST_F(SelectUILayerTest, AMissingWidgetIsReportedUnderTheOperationThatNeededIt) {
    // Look-ups made through a helper (the focus, the arrows' links) name the helper's caller,
    // with its own file, not the helper.
    struct Case {
        const char* removed;
        const char* operation;
        const char* file;
        // The lambdas in the table capture nothing, so they convert to this plain function
        // pointer. Anything they need has to come in through the layer.
        void (*act)(SelectUILayer*);
    };
    const Case cases[] = {
        {"Panel_4", "scrollPlanes", "SelectUILayerHangar.cpp",
         [](SelectUILayer* layer) { layer->scrollPlaneToRight(nullptr, TouchEventType::Ended); }},
        {"Button_PlaneLeft", "planeDataUpdate", "SelectUILayerHangar.cpp",
         [](SelectUILayer* layer) { layer->scrollPlaneToRight(nullptr, TouchEventType::Ended); }},
        {"Button_SettingClose", "openPanelSetting", "SelectUILayerSettings.cpp",
         [](SelectUILayer* layer) { layer->openPanelSetting(nullptr, TouchEventType::Ended); }},
        {"Button_ExitContinue", "onBackPressed", "SelectUILayerPanels.cpp",
         [](SelectUILayer* layer) { layer->onBackPressed(); }},
        {"Button_CoinsInsReturn", "onPlaneBuyButtonEvent", "SelectUILayerPurchase.cpp",
         [](SelectUILayer* layer) {
             // The purchase needs a locked plane on show. A new game has no coins, so buying plane
             // 1 is refused and the coins panel opens, which then looks for its missing return
             // button.
             showPlane(layer, 1);
             layer->onPlaneBuyButtonEvent(nullptr, TouchEventType::Ended);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removed);
        SelectUILayer* layer = startSelect();
        ASSERT_NE(layer, nullptr);
        Widget* removed = widget(layer, c.removed);
        ASSERT_NE(removed, nullptr);
        removed->removeFromParent();
        // Cleared after the removal and before the action, so that messages from building the
        // screen cannot satisfy the checks.
        log().clear();
        c.act(layer);

        // The return type before the class name is optional and the parameter list is left open.
        // For instance, "Assert failed: void SelectUILayer::onBackPressed()
        // Button_ExitContinue==NULL" matches, while the same text naming a helper does not.
        const std::regex message(
            "^Assert failed: ([A-Za-z_][\\w:*&<> ]* )?SelectUILayer::" + std::string(c.operation) +
            "\\([^()]*\\) " + c.removed + "==NULL$");
        const std::string place = std::string("Classes/screens/") + c.file + ":";
        const std::string ending = std::string(" ") + c.removed + "==NULL";
        bool reported = false;
        bool placed = false;
        // The message and the place may stand on different lines, so each has its own flag, and
        // both must be raised by the end.
        for (const std::string& line : log().lines()) {
            reported = reported || std::regex_match(line, message);
            // The text between the file name's colon and the widget's name is not checked, so
            // moving code within its file does not break the test.
            placed = placed || (line.starts_with("E/cirrus: ") &&
                                line.find(place) != std::string::npos && line.ends_with(ending));
        }
        EXPECT_TRUE(reported) << "no message naming " << c.operation;
        EXPECT_TRUE(placed) << "no error log line at " << place;
    }
}

// Drags the large picture view by touch instead of using the arrows. The selected plane and its
// price have to follow, while the hero view stays behind on plane 0.
TEST_F(SelectUILayerTest, ASwipeTurnsTheLargePicturesAloneAndRefreshesTheHangar) {
    SelectUILayer* layer = startSelect();
    ASSERT_NE(layer, nullptr);
    engine::ui::PageView* view = layer->planePageView;
    ASSERT_NE(view, nullptr);
    const engine::Size size = view->getContentSize();
    // Touches are given in screen coordinates, so the middle of the view is converted first.
    const engine::Vec2 centre =
        view->convertToWorldSpace(engine::Vec2{size.width / 2, size.height / 2});
    touchBegan(0, centre);
    step();
    for (int i = 1; i <= 10; ++i) {
        // Ten moves of 5% of the width add up to half the view. On a view 800 wide that is 40 a
        // step, ending 400 to the left of where the finger went down.
        touchMoved(0, engine::Vec2{centre.x - size.width * 0.05f * i, centre.y});
        step();
    }
    touchEnded(0, engine::Vec2{centre.x - size.width * 0.5f, centre.y});
    // Half a second for the page to finish turning before the index is read.
    runFrames(30);
    EXPECT_EQ(view->getCurPageIndex(), 1);
    EXPECT_EQ(layer->planeIndex, 1);
    EXPECT_EQ(layer->heroPageView->getCurPageIndex(), 0) << "the hero view follows arrows only";
    EXPECT_TRUE(widget(layer, "PlaneBuyButton")->isVisible());
    EXPECT_EQ(labelText(layer, "Label_PlanePayShow"), std::to_string(priceOf(1)));
}

} // namespace
