#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/TriangleBatch.h"

#include <cstdint>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Draws through an SDL_Renderer with SDL_RenderGeometry. The design area is stretched over the
// whole output, each axis on its own (exact fit, no letter-box); the scale is read from the
// output size every frame, so a resized window just works. Design coordinates are y up; SDL's
// pixels are y down.
//
// The host creates the SDL_Renderer (with vsync), keeps owning it, and destroys it after this
// object. It forwards SDL_RENDER_TARGETS_RESET and SDL_RENDER_DEVICE_RESET to onDeviceReset().
class SdlRenderer final : public Renderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;

    TextureId createTexture(int width, int height, const std::uint8_t* rgba) override;
    void destroyTexture(TextureId texture) override;
    void setTextureSmoothing(TextureId texture, bool smooth) override;
    std::uint32_t getTextureGeneration() const override { return generation; }

    void setDesignSize(const Size& design) override { designSize = design; }
    void beginFrame(const Color4B& clear) override;
    void drawTriangles(TextureId texture, BlendMode blend, const Vertex* vertices,
                       std::size_t vertexCount, const int* indices,
                       std::size_t indexCount) override;
    void endFrame() override;
    int getDrawCallsLastFrame() const override { return drawCallsLastFrame; }
    int getTrianglesLastFrame() const override { return trianglesLastFrame; }

    // The device lost its textures: drop them all and raise the generation, so every engine
    // texture uploads itself again on its next draw.
    void onDeviceReset();

    SDL_Renderer* getSdlRenderer() const { return renderer; }

private:
    void flush();
    void updateScale();

    SDL_Renderer* renderer;
    std::unordered_map<TextureId, SDL_Texture*> textures;
    TextureId nextId = 1;
    std::uint32_t generation = 0;

    Size designSize{1280.0f, 720.0f};
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float outputHeight = 720.0f;
    TriangleBatch pending;
    int drawCalls = 0;
    int triangles = 0;
    int drawCallsLastFrame = 0;
    int trianglesLastFrame = 0;
};

} // namespace engine
