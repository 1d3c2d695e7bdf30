/*
 * Turns touches into presses of the menu's child items. A touch that begins on an item makes that
 * item the tracked one until the touch ends or is cancelled, the menu is disabled or it leaves the
 * scene. Moving off the item and back only toggles its selected look; it is activated only if the
 * touch ends on it. releaseItem() is the one way out of tracking.
 */
#include "engine/scene/Menu.h"

#include "engine/base/Create.h"

#include <utility>

namespace engine {

namespace {

// Hidden anywhere up the tree means not on screen, so not touchable.
bool shownInTree(const Node& node) {
    for (const Node* n = &node; n; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return true;
}

} // namespace

Menu* Menu::create() {
    return create(std::vector<MenuItemSprite*>{});
}

Menu* Menu::create(const std::vector<MenuItemSprite*>& items) {
    return created(new Menu(), [&](Menu* menu) { return menu->initWithItems(items); });
}

Menu* Menu::createWithItem(MenuItemSprite* item) {
    return create(std::vector<MenuItemSprite*>{item});
}

bool Menu::init() {
    if (!Layer::init()) {
        return false;
    }
    const Size& area = getContentSize();
    // With the anchor at (0, 0) this puts the menu's origin mid-area: an 800 x 480 area gives
    // (400, 240), and an item at (0, 0) sits there.
    setPosition(Vec2{area.width * 0.5f, area.height * 0.5f});
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    return true;
}

bool Menu::initWithItems(const std::vector<MenuItemSprite*>& items) {
    if (!init()) {
        return false;
    }
    for (MenuItemSprite* item : items) {
        addChild(item);
    }
    return true;
}

void Menu::setEnabled(bool e) {
    enabled = e;
    if (!enabled) {
        releaseItem();
    }
}

bool Menu::takesTouch(const MenuItemSprite& item, Vec2 worldPoint) const {
    // Checked again on moves and at the end, because an item can be removed, disabled or hidden
    // while it is held.
    if (item.getParent() != this || !item.isEnabled() || !shownInTree(item)) {
        return false;
    }
    const Size& size = item.getContentSize();
    // Testing in the item's own space lets the plain rectangle hold for a moved, scaled or rotated
    // item.
    return Rect{0.0f, 0.0f, size.width, size.height}.containsPoint(
        item.convertToNodeSpace(worldPoint));
}

MenuItemSprite* Menu::itemAt(Vec2 worldPoint) const {
    if (!enabled) {
        return nullptr;
    }
    // The topmost first: children are kept in drawing order, so the last drawn wins an overlap.
    const std::vector<Node*>& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItemSprite*>(*it);
        if (item && takesTouch(*item, worldPoint)) {
            return item;
        }
    }
    return nullptr;
}

bool Menu::onTouchBegan(const Touch& touch) {
    MenuItemSprite* item = itemAt(touch.location);
    if (!item) {
        return false;
    }
    // A second finger on an item is claimed but otherwise ignored, so the first keeps its item.
    if (tracking) {
        return true;
    }
    tracking = true;
    trackedTouch = touch.id;
    trackedItem = item;
    item->select();
    return true;
}

void Menu::onTouchMoved(const Touch& touch) {
    if (!tracking || touch.id != trackedTouch) {
        return;
    }
    const bool on = takesTouch(*trackedItem, touch.location);
    if (on && !trackedItem->isSelected()) {
        trackedItem->select();
    } else if (!on && trackedItem->isSelected()) {
        trackedItem->unselect();
    }
}

void Menu::onTouchEnded(const Touch& touch) {
    if (!tracking || touch.id != trackedTouch) {
        return;
    }
    // These references keep the menu and the item alive through activate(), even if it leads to
    // their removal from the scene.
    RefPtr<Menu> keepMenu(this);
    RefPtr<MenuItemSprite> item = trackedItem;
    const bool on = enabled && takesTouch(*item, touch.location);
    // Tracking ends before activation, so code run by activate() finds the menu idle and the item
    // unselected.
    releaseItem();
    if (on) {
        item->activate();
    }
}

void Menu::onTouchCancelled(const Touch& touch) {
    if (tracking && touch.id == trackedTouch) {
        releaseItem();
    }
}

void Menu::onExit() {
    releaseItem();
    Layer::onExit();
}

void Menu::releaseItem() {
    if (!tracking) {
        return;
    }
    // Cleared before unselect(), so a nested call returns at once.
    tracking = false;
    RefPtr<MenuItemSprite> item = std::move(trackedItem);
    trackedItem = nullptr;
    item->unselect();
}

} // namespace engine
