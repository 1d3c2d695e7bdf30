// Buying in the hangar: the shown plane for its price in gold coins, or, with too few coins,
// the panel that says so and gives the focus back when it closes.

#include "Classes/screens/SelectUILayer.h"

#include "Classes/data/GlobalData.h"
#include "Classes/screens/LayoutWidgets.h"

#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"
#include "engine/ui/WidgetLayer.h"

using engine::ui::TouchEventType;
using engine::ui::Widget;

void SelectUILayer::setUpCoinsPanel() {
    setPanelShown(layoutWidget("Panel_CoinsInsufficient"), false);
    wireButton(layoutWidget("Button_CoinsInsReturn"), this,
               &SelectUILayer::onButton_CoinsInsReturnMenuCallBack);
}

void SelectUILayer::onPlaneBuyButtonEvent(engine::Ref* /*sender*/, TouchEventType type) {
    // The shop's button has its own feel: no click, it acts on release only.
    if (type != TouchEventType::Ended) {
        return;
    }
    CGlobalData& data = CGlobalData::getSingleton();
    const int price = data.getDataByKind(PLAYER_KINDS{planeIndex}).price;
    if (data.goldCoins >= static_cast<float>(price)) {
        data.unlockPlane(static_cast<unsigned>(planeIndex));
        data.goldCoins -= static_cast<float>(price);
        data.saveGoldCoins();
        setShown(layoutWidget(kBuyButtonName), false, false);
        // The hero view keeps its lock until the screen is built again.
        if (planePageView) {
            if (engine::ui::Layout* page = planePageView->getPage(planeIndex)) {
                if (engine::Node* lock = page->getChildByName(planeLockName(planeIndex))) {
                    lock->removeFromParent();
                }
            }
        }
        linkPlaneArrowsDown("Button_BasePlay");
        focusOn("Button_PlaneLeft");
    } else {
        setPanelShown(layoutWidget("Panel_CoinsInsufficient"), true);
        if (uiLayer) {
            coinsSavedFocus = uiLayer->getFocusedWidget();
        }
        focusOn("Button_CoinsInsReturn");
    }
    planeDataUpdate();
    updateGoldCoinsShow(0);
}

void SelectUILayer::onButton_CoinsInsReturnMenuCallBack(engine::Ref* /*sender*/,
                                                        TouchEventType type) {
    if (!::isButtonRelease(audioEngine, type)) {
        return;
    }
    setPanelShown(layoutWidget("Panel_CoinsInsufficient"), false);
    if (uiLayer && coinsSavedFocus) {
        uiLayer->setFocusedWidget(coinsSavedFocus.get());
    }
}
