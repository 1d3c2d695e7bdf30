#pragma once

#include "engine/render/FrameDamage.h"
#include "engine/render/GlesErrors.h"
#include "engine/render/GlesProgram.h"
#include "engine/render/Renderer.h"
#include "engine/render/StateChanges.h"
#include "engine/render/TriangleBatch.h"

#include <GLES2/gl2.h>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace engine {

// Draws with OpenGL ES 2 in whatever context is current when it is built and used: a window's
// (SDL's ES context), an Android GLSurfaceView's, an EGL pbuffer's in the tests. Each merged
// batch is one glDrawElements from one vertex buffer, through one shader pair; untextured
// triangles sample a white texel, so they need no other program. Blending is straight-alpha
// "over" and additive, as the software renderer blends. Render targets are framebuffer objects
// over textures, drawn into upside down so they are sampled v down like every picture.
//
// The screen is the framebuffer bound when a frame begins (0 for a window), and its size is
// what the host says (setOutputSize). The host presents (swaps) after endFrame: afterFrame's
// hook is called then.
//
// When the context is lost (Android drops it with the surface), the host calls
// onContextLost() once a new context is current: every GL name is forgotten, the generation
// rises, so each engine texture uploads itself again and each render target is made again by
// its user; the shader pair and the buffers are built again in the new context.
class GlesRenderer final : public Renderer {
public:
    GlesRenderer();
    ~GlesRenderer() override;

    TextureId createTexture(int width, int height, const std::uint8_t* rgba) override;
    void destroyTexture(TextureId texture) override;
    void setTextureSmoothing(TextureId texture, bool smooth) override;
    std::uint32_t getTextureGeneration() const override { return generation; }

    TextureId createRenderTarget(const Size& size) override;
    bool beginRenderTarget(TextureId target, const Color4B& clear) override;
    void endRenderTarget() override;

    void setDesignSize(const Size& design) override { designSize = design; }
    // The pixels of the screen framebuffer; read when a frame begins.
    void setOutputSize(int wide, int high);
    // Draws the design area at its own shape, between black bars, instead of stretched.
    void keepDesignShape(bool keep) { keepsShape = keep; }
    PixelBox getPictureBox() const { return pictureBox; }

    void beginFrame(const Color4B& clear) override;
    void drawTriangles(TextureId texture, BlendMode blend, const Vertex* vertices,
                       std::size_t vertexCount, const int* indices,
                       std::size_t indexCount) override;
    void endFrame() override;
    int getDrawCallsLastFrame() const override { return drawCallsLastFrame; }
    int getTrianglesLastFrame() const override { return trianglesLastFrame; }
    StateChanges getStateChangesLastFrame() const override { return stateChangesLastFrame; }
    std::uint64_t getFramesDrawn() const { return framesDrawn; }
    // Every picture uploaded since the renderer was made (render targets are not uploads), and
    // the textures and render targets alive now: a host checks a lost context's restore by them.
    int getTextureUploads() const { return textureUploads; }
    std::size_t getLiveTextureCount() const { return textures.size(); }

    // Called after each frame is drawn: the host presents it (SDL_GL_SwapWindow), or draws
    // over it first.
    void setAfterFrame(std::function<void()> hook) { afterFrame = std::move(hook); }

    // The context went away with everything in it, and another one is current now.
    void onContextLost();

private:
    struct GlTexture {
        GLuint name = 0;
        int wide = 0;
        int high = 0;
        // A render target's framebuffer and the design area it covers.
        GLuint framebuffer = 0;
        Size size;
    };
    // Where drawing goes: a framebuffer, its viewport, and design units to clip space.
    struct Pass {
        GLuint framebuffer = 0;
        GLint left = 0;
        GLint bottom = 0;
        GLsizei wide = 0;
        GLsizei high = 0;
        float scaleX = 1.0f;
        float scaleY = 1.0f;
        float offsetX = 0.0f;
        float offsetY = 0.0f;
    };

    // Builds the shader pair, the buffers and the white texel in the current context.
    bool prepareDevice();
    void flush();
    void enterPass(const Pass& pass);
    void bindTexture(GLuint name);
    void applyBlend(BlendMode blend);
    GLuint makeTexture(int wide, int high, const std::uint8_t* rgba, bool smooth);
    bool attachFramebuffer(GlTexture& target);
    void targetPixels(const Size& size, int& wide, int& high) const;
    Pass targetPass(const GlTexture& target) const;
    void updatePictureBox();

    GlesErrors errors;
    GlesProgram program;
    bool deviceReady = false;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLuint white = 0;
    // Indices go to GL as they are where it takes 32-bit ones; elsewhere as 16-bit copies.
    bool wideIndices = false;
    std::vector<GLushort> narrowIndices;
    // The buffers' sizes in bytes, grown as batches need and never shrunk.
    std::size_t vertexBytes = 0;
    std::size_t indexBytes = 0;

    std::unordered_map<TextureId, GlTexture> textures;
    TextureId nextId = 1;
    std::uint32_t generation = 0;

    Size designSize{1280.0f, 720.0f};
    bool keepsShape = false;
    int outputWide = 0;
    int outputHigh = 0;
    PixelBox pictureBox;
    Pass screen;
    std::vector<Pass> openPasses;
    Pass current;

    // What GL is set to, so a switch is made only where the batch differs.
    GLuint boundTexture = 0;
    bool blendKnown = false;
    BlendMode boundBlend = BlendMode::Alpha;

    TriangleBatch pending;
    bool frameOpen = false;
    int drawCalls = 0;
    int triangles = 0;
    int drawCallsLastFrame = 0;
    int trianglesLastFrame = 0;
    StateChangeCounter stateChanges;
    StateChanges stateChangesLastFrame;
    std::uint64_t framesDrawn = 0;
    int textureUploads = 0;
    std::function<void()> afterFrame;
};

} // namespace engine
