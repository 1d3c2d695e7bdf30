// The title screen's input: a touch, centre or enter lead on to the select screens; back opens
// the panel that asks whether to leave the game, whose buttons close it again or end the game.

#include "Classes/screens/MainUILayer.h"

#include "Classes/screens/LayoutWidgets.h"
#include "Classes/screens/SelectUIScene.h"

#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/ui/WidgetLayer.h"

using engine::ui::TouchEventType;
using engine::ui::Widget;

void CMainUILayer::onTouchesBegan(const std::vector<engine::Touch>& /*touches*/) {
    // Also over the open panel: its buttons take keys only, so a touch means "play".
    goToSelectScreens();
}

void CMainUILayer::onCenterPressed() {
    if (!isPausePanelShown()) {
        goToSelectScreens();
    }
}

void CMainUILayer::onEnterPressed() {
    if (!isPausePanelShown()) {
        goToSelectScreens();
    }
}

void CMainUILayer::onBackPressed() {
    // The widget layer takes the keys while the panel shows, so its arrows and enter work the
    // two buttons and this layer's enter does not lead on underneath.
    if (uiLayer) {
        uiLayer->setKeypadEnabled(true);
    }
    setKeypadEnabled(false);
    setPausePanelShown(true);
}

void CMainUILayer::onButton_PauseContinueCallBack(engine::Ref* /*sender*/, TouchEventType type) {
    if (!::isButtonRelease(audioEngine, type)) {
        return;
    }
    setKeypadEnabled(true);
    if (uiLayer) {
        uiLayer->setKeypadEnabled(false);
        // The next opening starts on "continue" again, so a hasty enter never ends the game.
        // A missing button was reported when the screen was set up.
        if (Widget* continueButton = uiLayer->getWidgetByName("Button_PauseContinue")) {
            uiLayer->setFocusedWidget(continueButton);
        }
    }
    setPausePanelShown(false);
}

void CMainUILayer::Button_PauseExitCallBack(engine::Ref* /*sender*/, TouchEventType type) {
    if (::isButtonRelease(audioEngine, type)) {
        engine::Director::getInstance().end();
    }
}

bool CMainUILayer::isPausePanelShown() const {
    return pausePanel && pausePanel->isVisible();
}

void CMainUILayer::goToSelectScreens() {
    engine::Director::getInstance().replaceScene(SelectUIScene::scene());
}

void CMainUILayer::setPausePanelShown(bool shown) {
    if (!pausePanel) {
        return;
    }
    pausePanel->setVisible(shown);
    pausePanel->setTouchEnabled(shown);
    for (engine::Node* child : pausePanel->getChildren()) {
        if (auto* widget = dynamic_cast<Widget*>(child)) {
            widget->setVisible(shown);
            widget->setTouchEnabled(shown);
        }
    }
}
