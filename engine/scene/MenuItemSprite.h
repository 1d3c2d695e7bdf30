#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <functional>

namespace engine {

// A button made of pictures, for a Menu (engine/scene/Menu.h): the normal picture, the selected
// one while a finger is held on it, the disabled one while it is disabled. A missing selected or
// disabled picture (null) shows the normal one in its place.
//
// The pictures become the item's children, placed with their lower-left corner on the item's
// origin; the item's content size is the normal picture's and its anchor starts at the centre,
// so its position is where the middle of the button stands. A missing normal picture logs a line
// and gives an item of no size, which nothing can touch; a picture that already stands in
// another node is not used (a log line).
class MenuItemSprite : public Node {
public:
    using Callback = std::function<void(Node* sender)>;

    static MenuItemSprite* create(Sprite* normal, Sprite* selected, Sprite* disabled,
                                  Callback callback);
    bool initWithSprites(Sprite* normal, Sprite* selected, Sprite* disabled, Callback callback);

    // A disabled item shows its disabled picture, is not selected and does not activate.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled; }

    // The menu selects the item while a touch is held on it; selecting a disabled item does
    // nothing.
    void select();
    void unselect();
    bool isSelected() const { return selected; }

    // Calls the callback with the item as sender, when enabled. The item stays alive through the
    // call, so the callback may remove it (or its whole menu).
    void activate();
    void setCallback(Callback cb) { callback = std::move(cb); }

    Sprite* getNormalImage() const { return normalImage.get(); }
    Sprite* getSelectedImage() const { return selectedImage.get(); }
    Sprite* getDisabledImage() const { return disabledImage.get(); }
    // The picture shown now, or null when there is none to show.
    Sprite* getShownImage() const;

protected:
    MenuItemSprite();

private:
    // Makes the picture a child; null when it cannot be one.
    Sprite* takeImage(Sprite* image);
    void updateShownImage();

    RefPtr<Sprite> normalImage;
    RefPtr<Sprite> selectedImage;
    RefPtr<Sprite> disabledImage;
    Callback callback;
    bool enabled = true;
    bool selected = false;
};

} // namespace engine
