#pragma once

#include "engine/base/Rect.h"
#include "engine/render/Renderer.h"

#include <vector>

namespace engine::ui {

// Draws through another renderer, cutting every triangle to a rectangle of the design screen.
// Page views and clipping panels draw their children through one, so pages that slide out of the
// view disappear at its edge. Texture calls pass straight through.
class ClippingRenderer : public Renderer {
public:
    ClippingRenderer(Renderer& target, const Rect& clip);

    TextureId createTexture(int width, int height, const std::uint8_t* rgba) override;
    TextureId createSizeOnlyTexture(int width, int height) override;
    void destroyTexture(TextureId texture) override;
    std::uint32_t getTextureGeneration() const override;
    void setDesignSize(const Size& design) override;
    void beginFrame(const Color4B& clear) override;
    void drawTriangles(TextureId texture, BlendMode blend, const Vertex* vertices,
                       std::size_t vertexCount, const int* indices,
                       std::size_t indexCount) override;
    void endFrame() override;
    int getDrawCallsLastFrame() const override;
    int getTrianglesLastFrame() const override;
    Renderer& getTextureOwner() override;

    const Rect& getClip() const { return clip; }

private:
    void clipTriangle(const Vertex& a, const Vertex& b, const Vertex& c);

    Renderer& target;
    Rect clip;
    std::vector<Vertex> outVertices;
    std::vector<int> outIndices;
};

} // namespace engine::ui
