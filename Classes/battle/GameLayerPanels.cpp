// The battle's widget layout and its two in-battle panels: the stop panel (stop button and back
// key) and the resurrection panel that opens when the last craft is lost. While either is open
// the director is paused and only the widget layer acts.

#include "Classes/battle/GameLayer.h"

#include "Classes/data/GlobalData.h"
#include "Classes/data/Saturating.h"
#include "Classes/screens/LayoutWidgets.h"
#include "Classes/screens/SelectUIScene.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/WidgetLayer.h"

#include <algorithm>
#include <string>

using engine::ui::TouchEventType;
using engine::ui::Widget;

// Visibility and touch are switched together, so a closed panel leaves no invisible buttons that
// react. Touch is set on the panel and its direct children only; widgets nested deeper keep their
// own setting. A null panel is ignored, so a look-up result can be passed straight in.
void CGameLayer::setPanelOpen(Widget* panel, bool open) {
    if (!panel) {
        return;
    }
    panel->setVisible(open);
    panel->setTouchEnabled(open);
    for (engine::Node* child : panel->getChildren()) {
        if (auto* widget = dynamic_cast<Widget*>(child)) {
            widget->setTouchEnabled(open);
        }
    }
}

void CGameLayer::setLabelText(Widget* widget, const std::string& text) {
    // The cast gives null for a missing widget as well as for one that is not a label, so both
    // cases leave everything unchanged.
    if (auto* label = dynamic_cast<engine::ui::Label*>(widget)) {
        label->setText(text);
    }
}

// The first revival costs 20, the second 40, and any other count, 0 included, costs 80. The
// panel's price text and the purchase both call this with resurgenceCount, so they agree as long
// as the count stays the same in between.
int CGameLayer::resurgencePrice(int count) {
    switch (count) {
    case 1:
        return 20;
    case 2:
        return 40;
    default:
        return 80;
    }
}

// The caller's location is passed along so that the look-up works under the name of the function
// that asked, not of this wrapper.
Widget* CGameLayer::layoutWidget(const char* name, engine::SourceLocation caller) const {
    return findLayoutWidget(uiLayer, name, caller.function_name(), "p", caller);
}

// Has to run before any panel can open, because the other methods find their widgets by name in
// uiLayer each time instead of keeping pointers.
void CGameLayer::loadLayout() {
    if (!uiLayer) {
        return;
    }
    Widget* root =
        engine::ui::LayoutReader::getInstance().widgetFromFile("UI/GameUI/statistics_1.ExportJson");
    // Without the layout no button is wired and the method ends here; the battle itself is not
    // stopped.
    if (!root) {
        ENGINE_ASSERT_LOG("bool CGameLayer::init(void) pUILayout==NULL");
        return;
    }
    root->setTouchEnabled(false);
    // The root must be in the layer before the look-ups below, which search uiLayer.
    uiLayer->addWidget(root);

    Widget* stopButton = layoutWidget("Button_BaseStop");
    if (stopButton) {
        // The stop button is switched on by itself, while the panel buttons get their touch from
        // setPanelOpen() when their panel opens.
        stopButton->setTouchEnabled(true);
    }
    wireButton(stopButton, this, &CGameLayer::onButton_BaseStopMenuCallBack);
    wireButton(layoutWidget("Button_StopReturn"), this, &CGameLayer::onStopReturnCallBack);
    wireButton(layoutWidget("Button_StopMainMenu"), this, &CGameLayer::onStopMainMenuCallBack);
    wireButton(layoutWidget("Button_Resurgence"), this, &CGameLayer::onButton_ResurgenceCallBack);
    wireButton(layoutWidget("Button_ResurgenceMain"), this,
               &CGameLayer::onButton_ResurgenceMainCallBack);
    wireButton(layoutWidget("Button_StatisticsMainMenu"), this,
               &CGameLayer::onButton_StatisticsMainMenuCallBack);
    wireButton(layoutWidget("Button_StatisticsReplay"), this,
               &CGameLayer::onButton_StatisticsReplayCallBack);
    wireButton(layoutWidget("Button_StatisticsNextLevel"), this,
               &CGameLayer::onButton_StatisticsNextLevelCallBack);

    // Done last, so the battle begins with all three panels hidden and untouchable. The doubled r
    // in "Panel_Rresurgence" is the name used by every look-up of that panel here, so it must be
    // changed everywhere or nowhere.
    for (const char* panel : {"Panel_Stop", "Panel_Rresurgence", "Panel_Statistics"}) {
        setPanelOpen(layoutWidget(panel), false);
    }
}

void CGameLayer::setPanelFocusChain() {
    if (!uiLayer) {
        return;
    }
    using engine::ui::FocusDirection;
    // The look-ups report a missing widget under this function's name, not the lambda's.
    const engine::SourceLocation here = engine::SourceLocation::current();
    auto pair = [this, here](const char* left, const char* right) {
        Widget* a = layoutWidget(left, here);
        Widget* b = layoutWidget(right, here);
        // The link is made in both directions or not at all. If the replay button were missing,
        // the main menu and next level buttons would have no link to each other.
        if (a && b) {
            a->setFocusNeighbour(FocusDirection::Right, b);
            b->setFocusNeighbour(FocusDirection::Left, a);
        }
    };
    pair("Button_StopReturn", "Button_StopMainMenu");
    pair("Button_StatisticsMainMenu", "Button_StatisticsReplay");
    pair("Button_StatisticsReplay", "Button_StatisticsNextLevel");
    pair("Button_Resurgence", "Button_ResurgenceMain");
    if (Widget* first = layoutWidget("Button_StopReturn")) {
        uiLayer->setFocusedWidget(first);
    }
}

// ---------------------------------------------------------------------------------------------
// Stop panel

void CGameLayer::onButton_BaseStopMenuCallBack(engine::Ref* /*sender*/, TouchEventType type) {
    if (::isButtonRelease(audioEngine, type)) {
        openStopPanel(false);
    }
}

// The back key toggles the stop panel: it closes it in state 9 and otherwise asks to open it,
// which openStopPanel() refuses in states 8 and 10.
void CGameLayer::onBackPressed() {
    if (battleState == 9) {
        closeStopPanel();
        return;
    }
    openStopPanel(true);
}

void CGameLayer::openStopPanel(bool byBackKey) {
    // The statistics and the resurrection panel keep the screen; a second stop does nothing.
    if (battleState == 8 || battleState == 9 || battleState == 10) {
        return;
    }
    // The back key belongs to the key controls, so held arrows are dropped here; otherwise the
    // craft could go on moving by them once the battle resumes.
    if (byBackKey) {
        moveInfClean();
    }
    if (uiLayer) {
        uiLayer->setVisible(true);
    }
    // Saved before the state is overwritten. From state 3 this stores 3 and sets 9, and closing
    // puts 3 back. The guard above keeps 9 itself from being stored, which would make the panel
    // impossible to leave.
    stopReturnState = battleState;
    battleState = 9;
    setPanelOpen(layoutWidget("Panel_Stop"), true);
    // Paired with the resume() in closeStopPanel(), so each way back into the battle has to go
    // through that method.
    engine::Director::getInstance().pause();
    if (Widget* button = layoutWidget("Button_StopReturn"); button && uiLayer) {
        // In state 9 the enter key goes to the widget layer, so focusing the return button lets
        // one press continue the battle.
        uiLayer->setFocusedWidget(button);
    }
}

void CGameLayer::onStopReturnCallBack(engine::Ref* /*sender*/, TouchEventType type) {
    if (::isButtonRelease(audioEngine, type)) {
        closeStopPanel();
    }
}

void CGameLayer::closeStopPanel() {
    // A call while the panel is not open must not restore an old stopReturnState or resume a
    // director that something else has paused.
    if (battleState != 9) {
        return;
    }
    battleState = stopReturnState;
    if (uiLayer) {
        uiLayer->setVisible(true);
    }
    setPanelOpen(layoutWidget("Panel_Stop"), false);
    engine::Director::getInstance().resume();
}

void CGameLayer::onStopMainMenuCallBack(engine::Ref* /*sender*/, TouchEventType type) {
    if (::isButtonRelease(audioEngine, type)) {
        leaveForTheSelectScreens();
    }
}

// Shared exit of the stop and resurrection panels. Reloading the coins replaces the balance in
// memory before the select screen is built.
void CGameLayer::leaveForTheSelectScreens() {
    // Coins picked up in a battle that is left are not kept.
    CGlobalData::getSingleton().loadGoldCoins();
    engine::Director::getInstance().replaceScene(SelectUIScene::scene());
}

// ---------------------------------------------------------------------------------------------
// Resurrection panel

void CGameLayer::Resurgence() {
    // Arrows held when the craft was lost are dropped, so that the new craft does not start out
    // moving by itself.
    moveInfClean();
    // Kept apart from stopReturnState and read before state 10 is set; a successful purchase
    // restores it.
    resurgenceReturnState = battleState;
    battleState = 10;
    Widget* panel = layoutWidget("Panel_Rresurgence");
    if (uiLayer) {
        if (Widget* button = layoutWidget("Button_Resurgence")) {
            uiLayer->setFocusedWidget(button);
        }
        uiLayer->setVisible(true);
    }
    setPanelOpen(panel, true);
    const CGlobalData& data = CGlobalData::getSingleton();
    setLabelText(layoutWidget("Label_ResurgenceCoinsShow"),
                 std::to_string(truncToInt(data.goldCoins)));
    setLabelText(layoutWidget("Label_ResurgencePayShow"),
                 std::to_string(resurgencePrice(resurgenceCount)));
}

void CGameLayer::onButton_ResurgenceCallBack(engine::Ref* /*sender*/, TouchEventType type) {
    // The state test makes a purchase count once: the first one leaves state 10, so a further
    // release of the button takes no more coins.
    if (!::isButtonRelease(audioEngine, type) || battleState != 10) {
        return;
    }
    CGlobalData& data = CGlobalData::getSingleton();
    const int price = resurgencePrice(resurgenceCount);
    // Too few coins: the panel stays until the player leaves.
    if (data.goldCoins < static_cast<float>(price)) {
        return;
    }
    // Lives are capped at 9; from 0 the purchase gives 1. With 50 coins and a price of 20, 30
    // coins remain.
    data.lifeNum = std::min(data.lifeNum + 1, 9);
    data.goldCoins -= static_cast<float>(price);
    // Saved right after paying, so that the loadGoldCoins() of a later exit does not bring back
    // the balance from before the purchase.
    data.saveGoldCoins();
    engine::Director::getInstance().resume();
    setPanelOpen(layoutWidget("Panel_Rresurgence"), false);
    // The next upkeep finds the lost craft and the bought life and sends in a new craft.
    battleState = resurgenceReturnState;
}

void CGameLayer::onButton_ResurgenceMainCallBack(engine::Ref* /*sender*/, TouchEventType type) {
    if (::isButtonRelease(audioEngine, type)) {
        leaveForTheSelectScreens();
    }
}
