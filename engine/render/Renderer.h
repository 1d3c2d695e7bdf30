#pragma once

#include "engine/base/Color.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine {

// One corner of a drawn triangle: design-screen position (y up), texture coordinate in [0, 1]
// (v down, as pictures are stored), and the colour that multiplies the texel.
struct Vertex {
    Vec2 position;
    Vec2 texCoord;
    Color4B color;
};

// Alpha: straight-alpha "over". Additive: the source, weighted by its alpha, is added to what is
// already there (glows, blasts).
enum class BlendMode { Alpha, Additive };

// Backend-side texture; 0 means "none" (untextured, vertex colours only).
using TextureId = std::uint32_t;

// Texture and blend-mode switches between the draw calls of one frame (StateChangeCounter).
struct StateChanges {
    int textures = 0;
    int blends = 0;
};

// Draws triangles in design coordinates. Consecutive submissions with the same texture and blend
// mode are merged into one draw call, so a sprite batch costs one call per frame.
class Renderer {
public:
    Renderer() : liveness(std::make_shared<const Renderer*>(this)) {}
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    virtual ~Renderer() = default;

    // Uploads straight-alpha RGBA8 pixels, rows top to bottom. Returns 0 on failure.
    // Ids are never handed out twice by one renderer, so a stale id is harmless.
    virtual TextureId createTexture(int width, int height, const std::uint8_t* rgba) = 0;
    // A texture of that size for a renderer that never reads texture pixels (one that draws
    // nothing anyone sees, like the null renderer): a picture drawn only through it need not
    // be decoded. 0, the default, means this renderer needs the pixels: use createTexture.
    virtual TextureId createSizeOnlyTexture(int /*width*/, int /*height*/) { return 0; }
    // Unknown or stale ids are ignored.
    virtual void destroyTexture(TextureId texture) = 0;
    // Smooth (linear) or aliased (nearest) sampling; textures start smooth.
    virtual void setTextureSmoothing(TextureId /*texture*/, bool /*smooth*/) {}
    // Raised whenever the backend lost its textures (device reset); textures uploaded under an
    // older generation must be uploaded again.
    virtual std::uint32_t getTextureGeneration() const = 0;

    // The design area that is stretched over the whole output, each axis on its own (a window's
    // backend may keep its shape instead, between bars).
    virtual void setDesignSize(const Size& design) = 0;
    virtual void beginFrame(const Color4B& clear) = 0;
    // `indices` index into `vertices`; null indices mean the vertices are a plain triangle list.
    virtual void drawTriangles(TextureId texture, BlendMode blend, const Vertex* vertices,
                               std::size_t vertexCount, const int* indices,
                               std::size_t indexCount) = 0;
    // Flushes the pending batch and presents the frame.
    virtual void endFrame() = 0;

    // ---- Render targets ----
    // A texture to draw into that covers `size` design units. It gets as many pixels as that
    // area covers on the output, so what is drawn into it looks as sharp as on screen. It is
    // drawn from like any texture (drawTriangles with its id, texture coordinates [0, 1], v down)
    // and freed with destroyTexture; a device reset loses it with the other textures (the
    // generation rises). 0 when the size is empty or the backend cannot draw into textures.
    // Targets live with the texture owner: a renderer that draws through another one makes none.
    virtual TextureId createRenderTarget(const Size& /*size*/) { return 0; }
    // Until the matching endRenderTarget, drawing goes into `target`, cleared to `clear` first.
    // Inside it design coordinates are the target's own: (0, 0) its lower-left corner, y up as
    // on screen. Passes nest. False (and drawing stays where it was) for an unknown target.
    virtual bool beginRenderTarget(TextureId /*target*/, const Color4B& /*clear*/) { return false; }
    // Finishes what went into the innermost open target; drawing goes back to where it went
    // before that target began. Ignored when no target is open.
    virtual void endRenderTarget() {}

    // Number of draw calls the last finished frame needed.
    virtual int getDrawCallsLastFrame() const = 0;
    // Number of triangles the last finished frame drew (0 where a renderer does not count).
    virtual int getTrianglesLastFrame() const { return 0; }
    // Texture and blend-mode switches between the draw calls of the last finished frame.
    virtual StateChanges getStateChangesLastFrame() const { return {}; }

    // The renderer that keeps the textures. One that draws through another renderer (clipping,
    // say) returns that one's owner, so a texture is uploaded once, to the real backend, and
    // not again for every wrapper it is drawn through.
    virtual Renderer& getTextureOwner() { return *this; }

    // Expires when this renderer is destroyed: textures hold it so they never hand an id back
    // to a renderer that is gone (or to another one built at the same address).
    std::weak_ptr<const Renderer*> getLiveness() const { return liveness; }

private:
    std::shared_ptr<const Renderer*> liveness;
};

} // namespace engine
