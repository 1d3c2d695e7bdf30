/*
 * Draws a panel's own box in layers: the background colour, then the background picture stretched
 * to the content size, then the border inside the edges. Both flat colours go through `shade`,
 * while the picture is handed the displayed colour as it is.
 */
#include "engine/ui/Layout.h"

#include "engine/base/Create.h"
#include "engine/ui/Shapes.h"

namespace engine::ui {

namespace {

// The colour's own alpha times the displayed opacity, its colour times the displayed tint.
Color4B shade(const Color4B& color, const Color4B& displayed) {
    auto mul = [](std::uint8_t a, std::uint8_t b) {
        // Adding 127 rounds to the nearest value instead of down: 100 and 130 give 13127 / 255 =
        // 51, where 13000 / 255 would give 50.
        return static_cast<std::uint8_t>((static_cast<unsigned>(a) * b + 127) / 255);
    };
    return {mul(color.r, displayed.r), mul(color.g, displayed.g), mul(color.b, displayed.b),
            mul(color.a, displayed.a)};
}

} // namespace

Layout* Layout::create() {
    return created(new Layout(), &Layout::init);
}

bool Layout::init() {
    if (!Widget::init()) {
        return false;
    }
    setAnchorPoint({0.0f, 0.0f});
    return true;
}

bool Layout::setBackgroundImage(const std::string& imageName, TextureResType type) {
    return backgroundImage.load(imageName, type, getName());
}

void Layout::setBorder(const Color4B& color, float width) {
    borderColor = color;
    // A negative or NaN width becomes 0, which `draw` takes as no border.
    borderWidth = width > 0.0f ? width : 0.0f;
}

void Layout::draw(Renderer& renderer, const AffineTransform& nodeToWorld,
                  const Color4B& displayed) {
    const Size& size = getContentSize();
    const Rect box{0, 0, size.width, size.height};
    if (backgroundColor) {
        fillRect(renderer, nodeToWorld, box, shade(*backgroundColor, displayed));
    }
    backgroundImage.draw(renderer, nodeToWorld, displayed, size);
    if (borderWidth > 0.0f) {
        strokeRectInside(renderer, nodeToWorld, box, borderWidth, shade(borderColor, displayed));
    }
}

} // namespace engine::ui
