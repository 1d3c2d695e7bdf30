#pragma once

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

#include <optional>

namespace engine::ui {

// A panel: a box that holds other widgets, with an optional colour or picture background and
// an optional border. Its anchor starts at the lower-left corner.
class Layout : public Widget {
public:
    static Layout* create();
    bool init() override;

    void setBackgroundColor(const Color4B& color) { backgroundColor = color; }
    void removeBackgroundColor() { backgroundColor.reset(); }
    const std::optional<Color4B>& getBackgroundColor() const { return backgroundColor; }

    bool setBackgroundImage(const std::string& name, TextureResType type = TextureResType::Local);
    const Picture& getBackgroundImage() const { return backgroundImage; }

    void setBorder(const Color4B& color, float width);
    void removeBorder() { borderWidth = 0.0f; }

    void setClippingEnabled(bool enabled) { clipping = enabled; }
    bool isClippingEnabled() const { return clipping; }
    bool clipsChildren() const override { return clipping; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld,
              const Color4B& displayed) override;

protected:
    Layout() = default;

private:
    std::optional<Color4B> backgroundColor;
    Picture backgroundImage;
    Color4B borderColor;
    float borderWidth = 0.0f;
    bool clipping = false;
};

} // namespace engine::ui
