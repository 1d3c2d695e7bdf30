/*
 * Wraps a LabelAtlas in a widget: text goes to the atlas, whose size is then copied to the widget,
 * and drawing passes straight through to it. init() has to come first, since setStringValue() and
 * draw() use the atlas unchecked.
 */
#include "engine/ui/AtlasLabel.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"

namespace engine::ui {

AtlasLabel* AtlasLabel::create() {
    return created(new AtlasLabel(), &AtlasLabel::init);
}

bool AtlasLabel::init() {
    if (!Widget::init()) {
        return false;
    }
    atlas = LabelAtlas::create();
    return atlas != nullptr;
}

void AtlasLabel::setProperty(const std::string& text, const std::string& charMapFile, int itemWidth,
                             int itemHeight, const std::string& firstChar) {
    if (firstChar.empty()) {
        log("AtlasLabel '%s': the first character of '%s' is missing", getName().c_str(),
            charMapFile.c_str());
        return;
    }
    // The replacement is made aside and swapped in only if it exists, so a failed call keeps the
    // old atlas and size. Through unsigned char, a first byte above 127 doesn't turn negative.
    LabelAtlas* replacement = LabelAtlas::create(text, charMapFile, itemWidth, itemHeight,
                                                 static_cast<unsigned char>(firstChar.front()));
    if (!replacement) {
        return;
    }
    atlas = replacement;
    Widget::setContentSize(atlas->getContentSize());
}

void AtlasLabel::setStringValue(const std::string& text) {
    atlas->setString(text);
    Widget::setContentSize(atlas->getContentSize());
}

void AtlasLabel::draw(Renderer& renderer, const AffineTransform& nodeToWorld,
                      const Color4B& displayed) {
    atlas->draw(renderer, nodeToWorld, displayed);
}

} // namespace engine::ui
