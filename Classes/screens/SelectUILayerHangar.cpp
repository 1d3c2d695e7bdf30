// The hangar: the two plane page views with their locks, the arrows that turn both, the stat
// and price labels of the shown plane, and the coins on show.

#include "Classes/screens/SelectUILayer.h"

#include "Classes/data/GlobalData.h"
#include "Classes/data/Saturating.h"
#include "Classes/screens/LayoutWidgets.h"

#include "engine/base/Log.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"
#include "engine/ui/WidgetLayer.h"

#include <cstdio>
#include <string>

using engine::ui::TextureResType;
using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {

// Above the plane pictures, so the buy button is never hidden behind a page.
constexpr int kBuyButtonZ = 100;
// Measured within the plane panel, which is the button's parent.
constexpr engine::Vec2 kBuyButtonPosition{320.0f, 68.0f};

// A null widget, or one of another type, fails the cast and is skipped, so callers pass lookups in
// unchecked.
void setAtlasNumber(Widget* widget, int value) {
    if (auto* label = dynamic_cast<engine::ui::AtlasLabel*>(widget)) {
        label->setProperty(std::to_string(value), "UI/SelectUI/GUI/labelatlasimg.png", 24, 32, "0");
    }
}

} // namespace

// Builds the hangar for plane 0, the page that planeIndex starts on. The buy button must be named
// and in the panel before init calls planeDataUpdate, which finds it by name.
void SelectUILayer::setUpPlanePanel() {
    planePanel = layoutWidget("Panel_PlaneSelect");
    if (planePanel) {
        planePanel->setVisible(true);
        planePanel->setTouchEnabled(true);
    }
    // The layout's page gives the view its size and later becomes its parent. Without it
    // planePageView stays null, and the code that uses the view checks for that.
    Widget* page = layoutWidget("Page_Plane");
    if (page) {
        planePageView =
            createPlanePages(page->getContentSize(), kPlanePageViewTag, "PlanePageView", false);
    }

    engine::ui::Button* buyButton = engine::ui::Button::create(
        "ShopBuyButton1.png", "ShopBuyButton2.png", "", TextureResType::Plist);
    if (buyButton) {
        buyButton->setPosition(kBuyButtonPosition);
        buyButton->setName(kBuyButtonName);
        wireButton(buyButton, this, &SelectUILayer::onPlaneBuyButtonEvent);
        if (planePanel) {
            planePanel->addChild(buyButton, kBuyButtonZ);
        }
    }
    // The button, the price and its background go together: all three show only while the plane is
    // locked.
    const bool firstUnlocked = CGlobalData::getSingleton().getUnlockPlaneByIndex(0);
    setShown(buyButton, !firstUnlocked, !firstUnlocked);
    if (Widget* priceBack = layoutWidget("Image_PlanePayBackground")) {
        priceBack->setVisible(!firstUnlocked);
    }
    if (Widget* price = layoutWidget("Label_PlanePayShow")) {
        price->setVisible(!firstUnlocked);
    }

    // The kind of event does not matter, because the handler reads the current page from the view
    // each time.
    if (planePageView) {
        planePageView->addEventListener(
            [this](engine::Ref*, engine::ui::PageViewEventType) { planePageViewEvent(); });
        if (page) {
            page->addChild(planePageView);
        }
    }
    // This makes the buy button touchable too, whatever was set above. The planeDataUpdate call
    // that follows in init sets it by the lock again, so that call must stay after this method.
    setChildrenTouchable(planePanel, true);
    wireButton(layoutWidget("Button_PlaneLeft"), this, &SelectUILayer::scrollPlaneToLeft);
    wireButton(layoutWidget("Button_PlaneRight"), this, &SelectUILayer::scrollPlaneToRight);
    wireButton(layoutWidget("Button_BasePlay"), this, &SelectUILayer::PlayGame);
}

// Counts from 0, unlike the picture files, which count from 1: the plane with "plane_3.png" has
// the lock "ImagePlaneLock2".
std::string SelectUILayer::planeLockName(int plane) {
    return "ImagePlaneLock" + std::to_string(plane);
}

// Makes the view but does not attach it; the caller adds it to its parent. The locks follow the
// unlock flags at this moment, so a plane bought later needs its lock taken away separately.
engine::ui::PageView* SelectUILayer::createPlanePages(const engine::Size& size, int tag,
                                                      const char* name, bool hero) {
    engine::ui::PageView* view = engine::ui::PageView::create();
    if (!view) {
        return nullptr;
    }
    view->setContentSize(size);
    view->setTouchEnabled(!hero);
    view->setTag(tag);
    view->setName(name);
    const CGlobalData& data = CGlobalData::getSingleton();
    const engine::Vec2 centre{size.width / 2, size.height / 2};
    for (int plane = 0; plane < kPlaneCount; ++plane) {
        engine::ui::Layout* page = engine::ui::Layout::create();
        if (!page) {
            continue;
        }
        page->setContentSize(size);
        // Plane 0 becomes "Player01.png", a frame from the atlases, in the hero view, and
        // "UI/SelectUI/plane_1.png", a file of its own, in the large one.
        char file[40];
        if (hero) {
            std::snprintf(file, sizeof file, "Player%02d.png", plane + 1);
        } else {
            std::snprintf(file, sizeof file, "UI/SelectUI/plane_%d.png", plane + 1);
        }
        engine::ui::ImageView* picture = engine::ui::ImageView::create(
            file, hero ? TextureResType::Plist : TextureResType::Local);
        if (picture) {
            // The hero frame is placed by its middle, the large picture by its lower left corner
            // on that of the page.
            if (hero) {
                picture->setAnchorPoint(engine::Vec2{0.5f, 0.5f});
                picture->setPosition(centre);
            } else {
                picture->setAnchorPoint(engine::Vec2{0.0f, 0.0f});
                picture->setPosition(engine::Vec2{0.0f, 0.0f});
            }
            page->addChild(picture);
        }
        // A plane's lock has the same name in both views, so a search for it must start from the
        // view that is meant.
        if (!data.getUnlockPlaneByIndex(static_cast<unsigned>(plane))) {
            if (engine::ui::ImageView* lock = addLockPicture(page, centre)) {
                lock->setName(planeLockName(plane));
            }
        }
        view->addPage(page);
    }
    return view;
}

// The pages sit inside the page view, below the panel's direct children, so setPanelOpen does not
// reach them.
void SelectUILayer::setPagesTouchable(engine::ui::PageView* view, bool touchable) {
    if (!view) {
        return;
    }
    for (const auto& page : view->getPages()) {
        page->setTouchEnabled(touchable);
    }
}

void SelectUILayer::toPanelOne(engine::Ref* /*sender*/, TouchEventType type) {
    if (!::isButtonRelease(audioEngine, type)) {
        return;
    }
    // Each panel is switched together with its pages. Changing one without the other would leave
    // the pages of the closed panel taking touches, or those of the open one ignoring them.
    setPanelOpen(planePanel, true);
    setPanelOpen(levelPanel, false);
    setPagesTouchable(planePageView, true);
    setPagesTouchable(levelPageView, false);
}

void SelectUILayer::scrollPlaneToLeft(engine::Ref* /*sender*/, TouchEventType type) {
    if (::isButtonRelease(audioEngine, type)) {
        scrollPlanes(-1);
    }
}

void SelectUILayer::scrollPlaneToRight(engine::Ref* /*sender*/, TouchEventType type) {
    if (::isButtonRelease(audioEngine, type)) {
        scrollPlanes(1);
    }
}

// The one path for both arrows: it turns the large view, then the hero view, and refreshes the
// labels last, once planeIndex is up to date.
void SelectUILayer::scrollPlanes(int step) {
    // Both views are found where they were put, so a view that failed to build is skipped.
    if (Widget* page = layoutWidget("Page_Plane")) {
        if (auto* view =
                dynamic_cast<engine::ui::PageView*>(page->getChildByTag(kPlanePageViewTag))) {
            // The index is read back from the view, not worked out as planeIndex plus step: on the
            // last plane, 3, a step right asks for page 4, and planeIndex takes the page the view
            // then reports.
            view->scrollToPage(view->getCurPageIndex() + step);
            planeIndex = view->getCurPageIndex();
        }
    }
    if (Widget* panel = layoutWidget("Panel_4")) {
        // The step counts from this view's own page, which a swipe on the large pictures does not
        // move.
        if (auto* view =
                dynamic_cast<engine::ui::PageView*>(panel->getChildByTag(kHeroPageViewTag))) {
            view->scrollToPage(view->getCurPageIndex() + step);
        }
    }
    planeDataUpdate();
}

// Covers the swipes, which do not pass through scrollPlanes. Running it more than once for a
// single turn does no harm, since planeDataUpdate sets everything afresh from planeIndex.
void SelectUILayer::planePageViewEvent() {
    if (planePageView) {
        planeIndex = planePageView->getCurPageIndex();
    }
    planeDataUpdate();
}

// Everything shown follows from planeIndex, which serves both as the plane's kind and as its place
// in the unlock flags. It must therefore stay within 0 to 3, and the pages must keep the order of
// the kinds.
void SelectUILayer::planeDataUpdate() {
    const CGlobalData& data = CGlobalData::getSingleton();
    const PLAYER_DATA d = data.getDataByKind(PLAYER_KINDS{planeIndex});
    setAtlasNumber(layoutWidget("AtlasLabel_PlaneArmoured"), d.armor);
    setAtlasNumber(layoutWidget("AtlasLabel_PlaneFirePower"), d.attack);
    setAtlasNumber(layoutWidget("AtlasLabel_PlaneMoveSpeed"), d.speed);

    Widget* buyButton = layoutWidget(kBuyButtonName);
    Widget* priceBack = layoutWidget("Image_PlanePayBackground");
    Widget* price = layoutWidget("Label_PlanePayShow");
    const bool unlocked = data.getUnlockPlaneByIndex(static_cast<unsigned>(planeIndex));
    setShown(buyButton, !unlocked, !unlocked);
    if (priceBack) {
        priceBack->setVisible(!unlocked);
    }
    if (price) {
        price->setVisible(!unlocked);
    }
    // The price label keeps its old text here, which does not show because the label has just been
    // hidden.
    if (unlocked) {
        linkPlaneArrowsDown("Button_BasePlay");
        return;
    }
    if (auto* label = dynamic_cast<engine::ui::Label*>(price)) {
        label->setText(std::to_string(d.price));
    }
    // For a locked plane the way down runs from either arrow to the buy button and on to play; the
    // way up from the buy button leads to the left arrow.
    linkPlaneArrowsDown(kBuyButtonName);
    if (buyButton) {
        using engine::ui::FocusDirection;
        buyButton->setFocusNeighbour(FocusDirection::Down, "Button_BasePlay");
        buyButton->setFocusNeighbour(FocusDirection::Up, "Button_PlaneLeft");
    }
}

// Both arrows get the same target, replacing the one set for the plane shown before.
void SelectUILayer::linkPlaneArrowsDown(const char* below, engine::SourceLocation caller) {
    for (const char* arrow : {"Button_PlaneLeft", "Button_PlaneRight"}) {
        if (Widget* button = layoutWidget(arrow, caller)) {
            button->setFocusNeighbour(engine::ui::FocusDirection::Down, below);
        }
    }
}

// Written to work as a timer callback as well as a direct call: it ends by dropping the timer of
// its own name, so a scheduled update runs once. Whoever schedules it must use that same name as
// the key.
void SelectUILayer::updateGoldCoinsShow(float /*dt*/) {
    if (Widget* widget = layoutWidget("Label_BaseGoldCoinsShow")) {
        if (auto* label = dynamic_cast<engine::ui::Label*>(widget)) {
            label->setText(std::to_string(truncToInt(CGlobalData::getSingleton().goldCoins)));
        }
    }
    engine::logInfo("unschedule");
    unschedule("updateGoldCoinsShow");
}
