// The hangar's two actions: buying the shown plane with gold coins (or opening the panel that
// says there are too few), and starting a battle on an unlocked plane and level.

#include "Classes/screens/SelectUILayer.h"

#include "Classes/data/GlobalData.h"
#include "Classes/screens/BattleStart.h"
#include "Classes/screens/LayoutWidgets.h"

#include "engine/director/Director.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"
#include "engine/ui/WidgetLayer.h"

#include <string>

using engine::ui::TouchEventType;
using engine::ui::Widget;

void SelectUILayer::onPlaneBuyButtonEvent(engine::Ref* /*sender*/, TouchEventType type) {
    // The shop's button has its own feel: no click, it acts on release only.
    if (type != TouchEventType::Ended) {
        return;
    }
    constexpr const char* kBuy = "void SelectUILayer::onPlaneBuyButtonEvent()";
    CGlobalData& data = CGlobalData::getSingleton();
    const int price = data.getDataByKind(PLAYER_KINDS{planeIndex}).price;
    if (data.goldCoins >= static_cast<float>(price)) {
        data.unlockPlane(static_cast<unsigned>(planeIndex));
        data.goldCoins -= static_cast<float>(price);
        data.saveGoldCoins();
        setShown(layoutWidget("PlaneBuyButton", kBuy), false, false);
        // The hero view keeps its lock until the screen is built again.
        if (planePageView) {
            if (engine::ui::Layout* page = planePageView->getPage(planeIndex)) {
                if (engine::Node* lock =
                        page->getChildByName("ImagePlaneLock" + std::to_string(planeIndex))) {
                    lock->removeFromParent();
                }
            }
        }
        linkPlaneArrowsDown("Button_BasePlay");
        focusOn("Button_PlaneLeft", kBuy);
    } else {
        setPanelShown(layoutWidget("Panel_CoinsInsufficient", kBuy), true);
        if (uiLayer) {
            coinsSavedFocus = uiLayer->getFocusedWidget();
        }
        focusOn("Button_CoinsInsReturn", kBuy);
    }
    planeDataUpdate();
    updateGoldCoinsShow(0);
}

void SelectUILayer::onButton_CoinsInsReturnMenuCallBack(engine::Ref* /*sender*/,
                                                        TouchEventType type) {
    if (!::isButtonRelease(audioEngine, type)) {
        return;
    }
    setPanelShown(layoutWidget("Panel_CoinsInsufficient",
                               "void SelectUILayer::onButton_CoinsInsReturnMenuCallBack()"),
                  false);
    if (uiLayer && coinsSavedFocus) {
        uiLayer->setFocusedWidget(coinsSavedFocus.get());
    }
}

void SelectUILayer::PlayGame(engine::Ref* /*sender*/, TouchEventType type) {
    if (!::isButtonRelease(audioEngine, type)) {
        return;
    }
    CGlobalData& data = CGlobalData::getSingleton();
    if (!data.getUnlockPlaneByIndex(static_cast<unsigned>(planeIndex)) ||
        levelIndex > data.levelUnlock) {
        return;
    }
    data.setSelectedPlayerID(static_cast<unsigned>(planeIndex));
    data.setLevelID(static_cast<unsigned>(levelIndex));
    engine::Director::getInstance().replaceScene(createBattleScene());
}
