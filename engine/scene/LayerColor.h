#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"

namespace engine {

// A layer filled with one colour: an untextured quad over its content size (the design size
// unless given). Its colour and opacity are the node's, so fades and tints work on it.
class LayerColor : public Layer {
public:
    // Transparent black over the design area.
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    bool initWithColor(const Color4B& color, float width, float height);

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);

    void setBlendMode(BlendMode mode) { blend = mode; }
    BlendMode getBlendMode() const { return blend; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld,
              const Color4B& displayed) override;

protected:
    LayerColor() = default;

private:
    BlendMode blend = BlendMode::Alpha;
};

} // namespace engine
