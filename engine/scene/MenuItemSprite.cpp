/*
 * Switches a button between up to three child pictures according to its enabled and selected
 * flags. Initialisation adopts the pictures as children and takes the button's size from the
 * normal one. The state changes set a flag first and then refresh visibility, which leaves at most
 * one picture showing. Activation depends on the enabled flag and the callback, not on the
 * selected flag.
 */
#include "engine/scene/MenuItemSprite.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"

#include <utility>

namespace engine {

MenuItemSprite::MenuItemSprite() {
    setAnchorPoint(Vec2{0.5f, 0.5f});
}

MenuItemSprite* MenuItemSprite::create(Sprite* normal, Sprite* selected, Sprite* disabled,
                                       Callback callback) {
    return created(new MenuItemSprite(), [&](MenuItemSprite* item) {
        return item->initWithSprites(normal, selected, disabled, std::move(callback));
    });
}

bool MenuItemSprite::initWithSprites(Sprite* normal, Sprite* selectedPicture,
                                     Sprite* disabledPicture, Callback cb) {
    if (!Node::init()) {
        return false;
    }
    if (!normal) {
        log("MenuItemSprite: no normal picture; the item has no size and cannot be touched");
    }
    normalImage = takeImage(normal);
    selectedImage = takeImage(selectedPicture);
    disabledImage = takeImage(disabledPicture);
    callback = std::move(cb);
    setContentSize(normalImage ? normalImage->getContentSize() : Size{});
    updateShownImage();
    return true;
}

Sprite* MenuItemSprite::takeImage(Sprite* image) {
    // The same sprite may stand for two states; it is a child once.
    if (!image || image->getParent() == this) {
        // Both states then hold the same pointer, and updateShownImage compares pointers, so the
        // shared sprite stays visible in either state.
        return image;
    }
    if (image->getParent()) {
        // Showing and hiding it would change a picture that belongs to someone else.
        log("MenuItemSprite: a picture already stands in another node; the item does not use it");
        return nullptr;
    }
    image->setAnchorPoint(Vec2{0.0f, 0.0f});
    image->setPosition(Vec2{0.0f, 0.0f});
    addChild(image);
    return image;
}

void MenuItemSprite::setEnabled(bool e) {
    enabled = e;
    if (!enabled) {
        // Without this, an item disabled under a finger would come back showing its selected
        // picture when enabled again.
        selected = false;
    }
    updateShownImage();
}

void MenuItemSprite::select() {
    if (enabled) {
        selected = true;
        updateShownImage();
    }
}

void MenuItemSprite::unselect() {
    selected = false;
    updateShownImage();
}

void MenuItemSprite::activate() {
    if (!enabled || !callback) {
        return;
    }
    // The callback may drop the last other reference to the item; this one keeps `this` valid
    // until the call returns.
    RefPtr<MenuItemSprite> keep(this);
    // A copy: the callback may replace itself (setCallback) while it runs.
    Callback call = callback;
    call(this);
}

Sprite* MenuItemSprite::getShownImage() const {
    if (!enabled && disabledImage) {
        return disabledImage.get();
    }
    // A disabled item without a disabled picture falls past both tests to the normal one.
    if (enabled && selected && selectedImage) {
        return selectedImage.get();
    }
    return normalImage.get();
}

void MenuItemSprite::updateShownImage() {
    Sprite* shown = getShownImage();
    for (Sprite* image : {normalImage.get(), selectedImage.get(), disabledImage.get()}) {
        if (image) {
            image->setVisible(image == shown);
        }
    }
}

} // namespace engine
