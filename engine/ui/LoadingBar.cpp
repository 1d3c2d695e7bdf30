/*
 * Draws a picture cut to a percentage of the widget's width, taking the widget's size from the
 * picture until a caller sets one through setContentSize.
 */
#include "engine/ui/LoadingBar.h"

#include "engine/base/Create.h"

namespace engine::ui {

LoadingBar* LoadingBar::create() {
    return created(new LoadingBar(), &LoadingBar::init);
}

LoadingBar* LoadingBar::create(const std::string& name, int percent, TextureResType type) {
    LoadingBar* bar = create();
    if (bar) {
        bar->loadTexture(name, type);
        bar->setPercent(percent);
    }
    return bar;
}

void LoadingBar::loadTexture(const std::string& name, TextureResType type) {
    bar.load(name, type, getName());
    if (!customSize) {
        // Calling the base version leaves customSize false, so a picture loaded later can still
        // resize the bar.
        Widget::setContentSize(bar.getSize());
    }
}

void LoadingBar::setPercent(int value) {
    if (value >= 0 && value <= 100) {
        percent = value;
    }
}

void LoadingBar::setContentSize(const Size& size) {
    customSize = true;
    Widget::setContentSize(size);
}

void LoadingBar::draw(Renderer& renderer, const AffineTransform& nodeToWorld,
                      const Color4B& displayed) {
    const Size& size = getContentSize();
    const float shown = size.width * static_cast<float>(percent) / 100.0f;
    if (direction == LoadingBarDirection::Left) {
        bar.drawPart(renderer, nodeToWorld, displayed, size, 0.0f, shown);
    } else {
        // Growing from the right keeps the right edge fixed: width 200 at 30 percent gives shown =
        // 60, drawn from x 140 to 200.
        bar.drawPart(renderer, nodeToWorld, displayed, size, size.width - shown, size.width);
    }
}

} // namespace engine::ui
