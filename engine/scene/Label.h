#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Texture.h"

#include <string>

namespace engine {

enum class TextAlignment { Left, Center, Right };

// A line (or lines, split at '\n') of text in DejaVu Sans, drawn from a texture rendered with
// SDL2_ttf. The text is rendered white and tinted by the node's colour, so changing the colour
// costs nothing; changing the text, size or weight renders it again at once, so the content size
// (the text's size) is right straight after the change. The anchor starts at the centre.
//
// Without the font, or for text larger than a texture may be, the label logs a line and shows
// nothing; it still works as a node.
class Label : public Node {
public:
    static constexpr float kDefaultFontSize = 24.0f;
    // Font sizes are kept within this range.
    static constexpr float kMinFontSize = 1.0f;
    static constexpr float kMaxFontSize = 256.0f;

    static Label* create();
    static Label* create(const std::string& text, float fontSize, bool bold = false);
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize; }
    void setBold(bool bold);
    bool isBold() const { return bold; }
    // How the lines of a multi-line text line up with each other.
    void setAlignment(TextAlignment alignment);
    TextAlignment getAlignment() const { return alignment; }
    // A dark copy of the text drawn 2 pixels down and right, for text over busy pictures.
    void setShadowEnabled(bool enabled) { shadow = enabled; }
    bool isShadowEnabled() const { return shadow; }

    // The rendered text; null while the label shows nothing.
    Texture* getTexture() const { return texture.get(); }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld,
              const Color4B& displayed) override;

protected:
    Label() = default;

private:
    void render();

    std::string text;
    float fontSize = kDefaultFontSize;
    bool bold = false;
    bool shadow = false;
    TextAlignment alignment = TextAlignment::Center;
    RefPtr<Texture> texture;
};

} // namespace engine
