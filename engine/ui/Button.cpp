/*
 * Draws a touchable widget from a normal, a pressed and a disabled picture, with a centred title
 * on top. The widget's state picks the picture at each draw, and the normal one, darkened, stands
 * in for a pressed or disabled one that isn't loaded. The size follows the normal picture until
 * setContentSize() fixes it; resetSizeToPicture() undoes that. The title is held here and drawn by
 * draw(), not added as a child.
 */
#include "engine/ui/Button.h"

#include "engine/base/Create.h"
#include "engine/scene/Label.h"

namespace engine::ui {

namespace {

constexpr float kDefaultTitleSize = 28.0f;

std::uint8_t scaleChannel(std::uint8_t value, unsigned numerator) {
    // The product is worked out in unsigned, so it may pass 255 before the division, which rounds
    // down: 200 with 140 gives 28000 / 255 = 109.
    return static_cast<std::uint8_t>(value * numerator / 255);
}

// The look of a button held down without a pressed picture, or disabled without its picture.
Color4B darker(const Color4B& c, unsigned by) {
    // Alpha is kept, so the button gets darker but no more see-through.
    return {scaleChannel(c.r, by), scaleChannel(c.g, by), scaleChannel(c.b, by), c.a};
}

Color4B tinted(const Color4B& displayed, const Color3B& tint) {
    return {static_cast<std::uint8_t>(unsigned{displayed.r} * tint.r / 255),
            static_cast<std::uint8_t>(unsigned{displayed.g} * tint.g / 255),
            static_cast<std::uint8_t>(unsigned{displayed.b} * tint.b / 255), displayed.a};
}

} // namespace

Button* Button::create() {
    return created(new Button(), &Button::init);
}

Button* Button::create(const std::string& normal, const std::string& pressed,
                       const std::string& disabled, TextureResType type) {
    Button* button = create();
    if (button) {
        button->loadTextures(normal, pressed, disabled, type);
    }
    return button;
}

bool Button::init() {
    if (!Widget::init()) {
        return false;
    }
    setTouchEnabled(true);
    title = engine::Label::create();
    title->setFontSize(kDefaultTitleSize);
    title->setBold(true);
    title->setShadowEnabled(true);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled, TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) {
    normalPicture.load(name, type, getName());
    adaptSize();
}

// Doesn't call adaptSize(): the normal picture alone sets the size, and draw() passes that same
// size to this one.
void Button::loadTexturePressed(const std::string& name, TextureResType type) {
    pressedPicture.load(name, type, getName());
}

void Button::loadTextureDisabled(const std::string& name, TextureResType type) {
    disabledPicture.load(name, type, getName());
}

void Button::setTitleText(const std::string& text) {
    title->setString(text);
}

const std::string& Button::getTitleText() const {
    return title->getString();
}

void Button::setTitleFontSize(float size) {
    title->setFontSize(size);
}

float Button::getTitleFontSize() const {
    return title->getFontSize();
}

// The flag keeps a normal picture loaded later from changing the size. adaptSize() calls the
// Widget version directly, because going through this one would set the flag.
void Button::setContentSize(const Size& size) {
    customSize = true;
    Widget::setContentSize(size);
}

void Button::resetSizeToPicture() {
    customSize = false;
    adaptSize();
}

void Button::adaptSize() {
    if (!customSize) {
        Widget::setContentSize(normalPicture.getSize());
    }
}

void Button::draw(Renderer& renderer, const AffineTransform& nodeToWorld,
                  const Color4B& displayed) {
    const Size& size = getContentSize();
    // Tested before the pressed state, so a button disabled while held down shows its disabled
    // look.
    if (!isEnabled()) {
        if (disabledPicture.isLoaded()) {
            disabledPicture.draw(renderer, nodeToWorld, displayed, size);
        } else {
            normalPicture.draw(renderer, nodeToWorld, darker(displayed, 140), size);
        }
    } else if (isPressed()) {
        if (pressedPicture.isLoaded()) {
            pressedPicture.draw(renderer, nodeToWorld, displayed, size);
        } else {
            normalPicture.draw(renderer, nodeToWorld, darker(displayed, 190), size);
        }
    } else {
        normalPicture.draw(renderer, nodeToWorld, displayed, size);
    }

    if (!title->getString().empty()) {
        const Size& text = title->getContentSize();
        AffineTransform centre;
        // Half the space left over: a title 120 wide on a button 200 wide starts at 40. A title
        // wider than the button gets a negative offset and sticks out equally on both sides.
        centre.tx = (size.width - text.width) * 0.5f;
        centre.ty = (size.height - text.height) * 0.5f;
        Color4B look = tinted(displayed, titleColor);
        if (!isEnabled()) {
            // Darkens the already tinted colour, so a channel at 255 drops to 170; a pressed
            // button's title isn't dimmed.
            look = darker(look, 170);
        }
        title->draw(renderer, nodeToWorld * centre, look);
    }
}

} // namespace engine::ui
