// The two small pop-ups: the notice behind the ranking tab (there is no ranking yet), and the
// panel the back key opens to ask whether to leave the game.

#include "Classes/screens/SelectUILayer.h"

#include "Classes/screens/LayoutWidgets.h"

#include "engine/director/Director.h"
#include "engine/ui/WidgetLayer.h"

using engine::ui::TouchEventType;
using engine::ui::Widget;

void SelectUILayer::setUpUnopenedPanel() {
    unopenedPanel = layoutWidget("Panel_Unopened");
    setShown(unopenedPanel, false, false);
    Widget* continueButton = layoutWidget("Button_UnopenedContinue");
    setShown(continueButton, false, false);
    wireButton(continueButton, this, &SelectUILayer::closePanelUnopened);
}

void SelectUILayer::toPanelRankingList(engine::Ref* /*sender*/, TouchEventType type) {
    if (!::isButtonRelease(audioEngine, type)) {
        return;
    }
    setShown(unopenedPanel, true, true);
    setShown(layoutWidget("Button_UnopenedContinue"), true, true);
    focusOn("Button_UnopenedContinue");
}

void SelectUILayer::closePanelUnopened(engine::Ref* /*sender*/, TouchEventType type) {
    if (!::isButtonRelease(audioEngine, type)) {
        return;
    }
    setShown(unopenedPanel, false, false);
    setShown(layoutWidget("Button_UnopenedContinue"), false, false);
    focusOn("Button_BaseCorvaneLab");
}

void SelectUILayer::setUpExitPanel() {
    exitPanel = layoutWidget("Panel_Exit");
    setPanelOpen(exitPanel, false);
    wireButton(layoutWidget("Button_ExitContinue"), this,
               &SelectUILayer::onButton_ExitContinueMenuCallBack);
    wireButton(layoutWidget("Button_Exit"), this, &SelectUILayer::onButton_ExitMenuCallBack);
}

void SelectUILayer::onBackPressed() {
    // A second back while the panel asks changes nothing, least of all the focus to return to.
    if (!exitPanel || exitPanel->isVisible()) {
        return;
    }
    if (uiLayer) {
        exitSavedFocus = uiLayer->getFocusedWidget();
    }
    focusOn("Button_ExitContinue");
    setPanelOpen(exitPanel, true);
}

void SelectUILayer::onButton_ExitContinueMenuCallBack(engine::Ref* /*sender*/,
                                                      TouchEventType type) {
    if (!::isButtonRelease(audioEngine, type)) {
        return;
    }
    if (uiLayer && exitSavedFocus) {
        uiLayer->setFocusedWidget(exitSavedFocus.get());
    }
    setPanelOpen(exitPanel, false);
}

void SelectUILayer::onButton_ExitMenuCallBack(engine::Ref* /*sender*/, TouchEventType type) {
    if (::isButtonRelease(audioEngine, type)) {
        engine::Director::getInstance().end();
    }
}
