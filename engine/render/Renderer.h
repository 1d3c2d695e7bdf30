#pragma once

#include "engine/base/Color.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

#include <cstddef>
#include <cstdint>

namespace engine {

// One corner of a drawn triangle: design-screen position (y up), texture coordinate in [0, 1]
// (v down, as pictures are stored), and the colour that multiplies the texel.
struct Vertex {
    Vec2 position;
    Vec2 texCoord;
    Color4B color;
};

enum class BlendMode { Alpha, Additive };

// Backend-side texture; 0 means "none" (untextured, vertex colours only).
using TextureId = std::uint32_t;

// Draws triangles in design coordinates. Consecutive submissions with the same texture and blend
// mode are merged into one draw call, so a sprite batch costs one call per frame.
class Renderer {
public:
    virtual ~Renderer() = default;

    // Uploads straight-alpha RGBA8 pixels, rows top to bottom. Returns 0 on failure.
    virtual TextureId createTexture(int width, int height, const std::uint8_t* rgba) = 0;
    virtual void destroyTexture(TextureId texture) = 0;
    // Raised whenever the backend lost its textures (device reset); textures uploaded under an
    // older generation must be uploaded again.
    virtual std::uint32_t getTextureGeneration() const = 0;

    // The design area that is stretched over the whole output, each axis on its own.
    virtual void setDesignSize(const Size& design) = 0;
    virtual void beginFrame(const Color4B& clear) = 0;
    virtual void drawTriangles(TextureId texture, BlendMode blend, const Vertex* vertices,
                               std::size_t vertexCount, const int* indices,
                               std::size_t indexCount) = 0;
    // Flushes the pending batch and presents the frame.
    virtual void endFrame() = 0;
    // Number of draw calls the last finished frame needed.
    virtual int getDrawCallsLastFrame() const = 0;
};

} // namespace engine
