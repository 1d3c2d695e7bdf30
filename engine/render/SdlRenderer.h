#pragma once

#include "engine/render/FrameDamage.h"
#include "engine/render/FrameRecord.h"
#include "engine/render/QuadShape.h"
#include "engine/render/Renderer.h"
#include "engine/render/StateChanges.h"
#include "engine/render/ScaledPictureCache.h"
#include "engine/render/SoftwareTriangles.h"
#include "engine/render/TriangleBatch.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// Draws through an SDL_Renderer with SDL_RenderGeometry. The design area is stretched over the
// whole output, each axis on its own (exact fit), or, when asked to keep the design's shape,
// over the largest box of that shape centred on the output, with black bars on the rest (a
// letterbox); nothing drawn ever lands on a bar. The scale is read from the output size every
// frame, so a resized window just works. Design coordinates are y up; SDL's pixels are y down.
//
// Render targets are SDL target textures; inside one the same y flip applies, against the
// target's own height.
//
// A frame is recorded (FrameRecord) and handed to SDL when it ends. A frame that is exactly the
// one already on the screen is neither drawn nor presented: a still picture costs next to
// nothing, which matters most where SDL draws in software.
//
// On SDL's software renderer textures are kept in the layout of the window's pixels (ARGB8888),
// which SDL blends several times faster than any other, and pictures drawn at a steady scaled
// size are scaled once (ScaledPictureCache). There a frame that differs from the one shown in a
// small area is drawn only there (FrameDamage), when a clip to that area changes no pixel a full
// drawing would give.
//
// Pictures drawn there at their own size, blended, without a tint, are blended into the output
// by PixelBlend, with the same result several times faster; the output is the window's surface,
// or the surface the SDL_Renderer was made for when one is given.
//
// Small pictures that are not upright (bullets at any angle), drawn there "over" on the screen,
// are rasterised by TexturedTriangle, which covers the same pixels with the same texels and
// blends them as SDL's own triangle path does, without its temporary surface per triangle.
//
// Triangles too large for SDL's software texture arithmetic (a bent full-screen picture) are
// turned or cut before SDL gets them (SoftwareTriangles), so they keep to their texels.
//
// The host creates the SDL_Renderer, keeps owning it, and destroys it after this object. It
// forwards SDL_RENDER_TARGETS_RESET and SDL_RENDER_DEVICE_RESET to onDeviceReset(), and calls
// redrawNextFrame() when the window's pixels may have been lost (exposed, resized, restored).
class SdlRenderer final : public Renderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer, SDL_Surface* output = nullptr);
    ~SdlRenderer() override;

    TextureId createTexture(int width, int height, const std::uint8_t* rgba) override;
    void destroyTexture(TextureId texture) override;
    void setTextureSmoothing(TextureId texture, bool smooth) override;
    std::uint32_t getTextureGeneration() const override { return generation; }

    TextureId createRenderTarget(const Size& size) override;
    bool beginRenderTarget(TextureId target, const Color4B& clear) override;
    void endRenderTarget() override;

    void setDesignSize(const Size& design) override { designSize = design; }
    // Draws the design area at its own shape, letterboxed, instead of stretched over the output.
    void keepDesignShape(bool keep);
    // Where the design area is drawn on the output as of the last frame begun (or made).
    PixelBox getPictureBox() const { return pictureBox; }
    void beginFrame(const Color4B& clear) override;
    void drawTriangles(TextureId texture, BlendMode blend, const Vertex* vertices,
                       std::size_t vertexCount, const int* indices,
                       std::size_t indexCount) override;
    void endFrame() override;
    int getDrawCallsLastFrame() const override { return drawCallsLastFrame; }
    int getTrianglesLastFrame() const override { return trianglesLastFrame; }
    StateChanges getStateChangesLastFrame() const override { return stateChangesLastFrame; }

    // The device lost its textures: drop them all and raise the generation, so every engine
    // texture uploads itself again on its next draw, and every render target is made again
    // by its user.
    void onDeviceReset();

    // The next frame is drawn and presented even if it matches the one on the screen.
    void redrawNextFrame() { redrawNeeded = true; }
    // Frames handed to SDL and presented, and frames left out because nothing had changed.
    std::uint64_t getFramesPresented() const { return framesPresented; }
    std::uint64_t getFramesSkipped() const { return framesSkipped; }
    // Pixels drawn again for the last presented frame when only its changed area was; -1
    // when it was drawn whole.
    long long getLastRedrawArea() const { return lastRedrawArea; }
    // Pixels blended by our own blend rather than SDL's, since the renderer was made.
    std::uint64_t getPixelsBlendedItself() const { return pixelsBlendedItself; }
    // Triangles that are not upright pictures (turned bullets) drawn by our own rasteriser
    // rather than SDL's, since the renderer was made.
    std::uint64_t getTrianglesDrawnItself() const { return trianglesDrawnItself; }

    SDL_Renderer* getSdlRenderer() const { return renderer; }

    // Called with every frame that is presented, after the frame is drawn and before it is
    // shown: a host draws over it (a frame-time display) or reads its pixels (a screenshot)
    // through the SDL_Renderer, in window pixels.
    void setBeforePresent(std::function<void(SDL_Renderer*)> hook) {
        beforePresent = std::move(hook);
    }

private:
    // Design units to the pixels of what is drawn into: x' = left + x sx, y' = bottom - y sy.
    struct PixelMapping {
        float scaleX = 1.0f;
        float scaleY = 1.0f;
        float bottom = 720.0f;
        float left = 0.0f;
    };
    struct RenderTarget {
        Size size;
        int pixelsWide = 0;
        int pixelsHigh = 0;
    };
    // The mapping of where drawing went before a target pass began.
    struct OpenPass {
        PixelMapping mapping;
    };

    // Moves the pending batch into the frame's record.
    void flush();
    // Hands the recorded frame to SDL; with an area, only what lands in it.
    void replay(const std::optional<PixelBox>& area = std::nullopt);
    // Where the recorded frame must be drawn over the one shown to become it, when drawing
    // only there gives exactly the picture a full drawing would (software only).
    std::optional<PixelBox> damagedArea() const;
    // Whether the batch starts with an opaque picture over the whole output, which hides
    // whatever was drawn before it.
    bool coversTheOutput(const FrameRecord::Command& command) const;
    // Whether the upright quad at `indices` is drawn the same when a clip cuts it.
    bool drawnTheSameCut(const FrameRecord::Command& command, const int* indices) const;
    // The scaled picture an upright quad shows, if it is drawn scaled from whole texels.
    std::optional<ScaledPictureCache::Key> scaledPictureOf(const FrameRecord::Command& command,
                                                           const UprightQuad& quad,
                                                           SDL_Texture* texture) const;
    void drawRecorded(const FrameRecord::Command& command);
    // The software renderer's way: the pictures drawn scaled come from their scaled copies.
    void drawRecordedInSoftware(const FrameRecord::Command& command, SDL_Texture* texture);
    // Blends the upright quad into the output itself, if it is a picture at its own size,
    // tinted or not, drawn "over" on the screen: true when it did.
    bool blendedItself(const UprightQuad& quad, SDL_Texture* texture, BlendMode blend);
    // Whether the two triangles at `indices`, a picture turned, mirrored or skewed, are ones
    // drewTurnedItself draws as SDL would.
    bool turnedItselfFits(const Vertex* vertices, const int* indices, SDL_Texture* texture) const;
    // Blends those two triangles into the output itself (TexturedTriangle): false when it
    // cannot and SDL must.
    bool drewTurnedItself(const Vertex* vertices, const int* indices, SDL_Texture* texture);
    // Blends (or, with `replace`, copies) the texels (x, y, width, height) of a streaming
    // texture into the output with their corner at (left, top), as SDL would copy them tinted
    // by `tint` (a copy that replaces is never tinted); false when it cannot and SDL must.
    bool copiedItself(SDL_Texture* texture, int x, int y, float left, float top, int width,
                      int height, bool replace, Color4B tint);
    // The surface SDL's software renderer draws the screen into, if we may draw into it too.
    SDL_Surface* outputSurface() const;
    void drawGeometry(SDL_Texture* texture, const FrameRecord::Command& command,
                      std::uint32_t firstIndex, std::uint32_t indexCount);
    void destroyRetired();
    void updateScale();
    // The pixel size `size` design units cover on the output.
    void targetPixels(const Size& size, int& wide, int& high) const;
    SDL_Texture* makeTargetTexture(int wide, int high);
    // Back to drawing on the screen, every open pass forgotten.
    void closeAllPasses();
    // Paints the screen's bars black (the output outside the picture's box).
    void clearTheBars();
    // Whether there is any output outside the picture's box.
    bool hasBars() const;

    SDL_Renderer* renderer;
    SDL_Surface* givenOutput;
    // SDL draws on the processor.
    bool software = false;
    // While a frame is handed to SDL: where it is drawn (null when it is not known) and the
    // area drawn into.
    SDL_Surface* replayOutput = nullptr;
    std::optional<PixelBox> replayArea;
    // What of the screen is drawn (software only; empty: not known).
    PixelBox replayBounds;
    std::unique_ptr<ScaledPictureCache> scaledPictures;
    std::unordered_map<TextureId, SDL_Texture*> textures;
    std::unordered_map<TextureId, RenderTarget> targets;
    std::vector<OpenPass> openPasses;
    TextureId nextId = 1;
    std::uint32_t generation = 0;

    Size designSize{1280.0f, 720.0f};
    bool keepsShape = false;
    // The output's size and the part of it the design area is drawn on, in output pixels.
    int outputWide = 0;
    int outputHigh = 0;
    PixelBox pictureBox;
    PixelMapping screen;
    // The mapping of what is drawn into now: the screen's, or the innermost open target's.
    PixelMapping current;
    TriangleBatch pending;
    // This frame's drawing, and the last one presented.
    FrameRecord record;
    FrameRecord shown;
    bool frameOpen = false;
    bool redrawNeeded = true;
    // Textures freed during a frame, kept until the frame that may still draw them is drawn.
    std::vector<TextureId> retired;
    // While a frame is handed to SDL: the targets drawn into, innermost last.
    std::vector<SDL_Texture*> replayTargets;
    std::function<void(SDL_Renderer*)> beforePresent;
    // Triangles turned or cut for SDL's software arithmetic, kept so steady drawing allocates
    // nothing.
    TriangleMesh refitted;
    std::uint64_t framesPresented = 0;
    std::uint64_t framesSkipped = 0;
    long long lastRedrawArea = -1;
    std::uint64_t pixelsBlendedItself = 0;
    std::uint64_t trianglesDrawnItself = 0;
    int drawCalls = 0;
    int triangles = 0;
    int drawCallsLastFrame = 0;
    int trianglesLastFrame = 0;
    StateChangeCounter stateChanges;
    StateChanges stateChangesLastFrame;
};

} // namespace engine
