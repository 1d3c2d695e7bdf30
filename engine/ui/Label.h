#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

// A text widget (DejaVu Sans). Its size is the size of its text; its colour is the text colour.
class Label : public Widget {
public:
    static Label* create();
    static Label* create(const std::string& text, float fontSize, bool bold = false);
    bool init() override;

    void setText(const std::string& text);
    const std::string& getText() const { return text->getString(); }
    void setFontSize(float size);
    float getFontSize() const { return text->getFontSize(); }
    void setBold(bool bold);
    bool isBold() const { return text->isBold(); }
    void setAlignment(TextAlignment alignment);
    void setShadowEnabled(bool enabled) { text->setShadowEnabled(enabled); }
    bool isShadowEnabled() const { return text->isShadowEnabled(); }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld,
              const Color4B& displayed) override;

protected:
    Label() = default;

private:
    void adaptSize();

    RefPtr<engine::Label> text;
};

} // namespace engine::ui
