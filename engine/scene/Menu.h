#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItemSprite.h"

#include <vector>

namespace engine {

// A full-screen layer of buttons (MenuItemSprite children).
//
// It covers the design area like any layer, but its origin is the centre of that area: the menu
// stands at (W / 2, H / 2) with anchor (0, 0), so its items are placed relative to the screen
// centre (an item at (W / 2 - w / 2 - 100, h / 2 - H / 2) has its right side 100 px left of the
// screen's right edge and its bottom on the bottom edge).
//
// While enabled it takes touches one by one, at its touch priority (0 unless set, as for any
// layer). A touch that begins on an enabled item, shown with the menu and all its parents, is
// claimed and selects that item; a touch that begins anywhere else is left to the layers below.
// The claimed touch works that one item only: moving off unselects it, moving back selects it
// again, ending on it activates it, ending elsewhere or a cancel does nothing, so a finger that
// slides from one button onto another fires neither. While one finger works an item, another
// that begins on an item is held (so it does not fall through to the battle below) and ignored.
// Items are hit in their own space, over their content box.
class Menu : public Layer {
public:
    static Menu* create();
    static Menu* create(const std::vector<MenuItemSprite*>& items);
    static Menu* createWithItem(MenuItemSprite* item);

    bool init() override;
    bool initWithItems(const std::vector<MenuItemSprite*>& items);

    // A disabled menu claims no touch; disabling it lets go of the item a touch is working.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled; }

    // The item a touch at this design-screen point would select, or null.
    MenuItemSprite* itemAt(Vec2 worldPoint) const;

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;

    void onExit() override;

protected:
    Menu() = default;

private:
    // Whether a touch at `worldPoint` is on `item` and the item can take it now.
    bool takesTouch(const MenuItemSprite& item, Vec2 worldPoint) const;
    // Forgets the touch that works an item, showing the item unselected again.
    void releaseItem();

    bool enabled = true;
    bool tracking = false;
    int trackedTouch = 0;
    RefPtr<MenuItemSprite> trackedItem;
};

} // namespace engine
