/*
 * Wraps an `engine::Label` that does the measuring and drawing, and copies its size to the widget
 * after a change of text, font size, weight or alignment. `init` creates that inner label, so it
 * must have run before the other methods are used.
 */
#include "engine/ui/Label.h"

#include "engine/base/Create.h"

namespace engine::ui {

Label* Label::create() {
    return created(new Label(), &Label::init);
}

Label* Label::create(const std::string& content, float fontSize, bool bold) {
    Label* label = create();
    if (label) {
        // Font size and weight go straight to the inner label, so the widget's size is worked out
        // once, by `setText`.
        label->text->setFontSize(fontSize);
        label->text->setBold(bold);
        label->setText(content);
    }
    return label;
}

bool Label::init() {
    if (!Widget::init()) {
        return false;
    }
    text = engine::Label::create();
    // Widget text sits over pictures and the moving battle; the shadow keeps it readable.
    text->setShadowEnabled(true);
    return true;
}

void Label::adaptSize() {
    Widget::setContentSize(text->getContentSize());
}

void Label::setText(const std::string& content) {
    text->setString(content);
    adaptSize();
}

void Label::setFontSize(float size) {
    text->setFontSize(size);
    adaptSize();
}

void Label::setBold(bool bold) {
    text->setBold(bold);
    adaptSize();
}

void Label::setAlignment(TextAlignment alignment) {
    text->setAlignment(alignment);
    adaptSize();
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld, const Color4B& displayed) {
    text->draw(renderer, nodeToWorld, displayed);
}

} // namespace engine::ui
