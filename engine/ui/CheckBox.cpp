/*
 * Keeps a ticked state that `onTapped` flips and reports to the listener, and draws the box
 * picture with the mark over it while ticked. The box picture gives the widget its size until
 * `setContentSize` is called; after that, loading pictures leaves the size alone.
 */
#include "engine/ui/CheckBox.h"

#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"

namespace engine::ui {

CheckBox* CheckBox::create() {
    return created(new CheckBox(), &CheckBox::init);
}

CheckBox* CheckBox::create(const std::string& box, const std::string& check, TextureResType type) {
    CheckBox* checkBox = create();
    if (checkBox) {
        checkBox->loadTextures(box, check, type);
    }
    return checkBox;
}

bool CheckBox::init() {
    if (!Widget::init()) {
        return false;
    }
    setTouchEnabled(true);
    return true;
}

void CheckBox::loadTextures(const std::string& box, const std::string& check, TextureResType type) {
    boxPicture.load(box, type, getName());
    checkPicture.load(check, type, getName());
    if (!customSize) {
        // The qualified call goes past this class's own `setContentSize`, which would set
        // `customSize` and stop later pictures from changing the size.
        Widget::setContentSize(boxPicture.getSize());
    }
}

void CheckBox::setContentSize(const Size& size) {
    customSize = true;
    Widget::setContentSize(size);
}

void CheckBox::onTapped() {
    selected = !selected;
    if (eventListener) {
        // The listener may release this box or replace `eventListener`, so the box is held and the
        // function copied until the call returns.
        RefPtr<CheckBox> keep(this);
        EventListener listener = eventListener;
        listener(this, selected ? CheckBoxEventType::Selected : CheckBoxEventType::Unselected);
    }
}

void CheckBox::draw(Renderer& renderer, const AffineTransform& nodeToWorld,
                    const Color4B& displayed) {
    const Size& size = getContentSize();
    Color4B look = displayed;
    if (isPressed() || !isEnabled()) {
        // Scales the colour channels by 190/255 and leaves alpha alone: 200 becomes 38000 / 255 =
        // 149.
        look = {static_cast<std::uint8_t>(look.r * 190u / 255),
                static_cast<std::uint8_t>(look.g * 190u / 255),
                static_cast<std::uint8_t>(look.b * 190u / 255), look.a};
    }
    boxPicture.draw(renderer, nodeToWorld, look, size);
    if (selected) {
        checkPicture.draw(renderer, nodeToWorld, look, size);
    }
}

} // namespace engine::ui
