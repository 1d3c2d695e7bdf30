#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/StateChanges.h"
#include "engine/render/TriangleBatch.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

// Renderer without a window, for the headless host and the tests. It hands out texture ids,
// merges submissions exactly like a real backend, counts draw calls and triangles per frame,
// and can keep the merged draw calls of the last frame so a test can check what was drawn where.
// Its output is the design area itself (one pixel per design unit), render targets included.
class NullRenderer final : public Renderer {
public:
    // One merged draw call.
    struct DrawCall {
        TextureId texture = 0;
        BlendMode blend = BlendMode::Alpha;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        // The render target it went into; 0 for the screen.
        TextureId target = 0;
    };
    // One pass into a render target: the frame's draw calls [firstCall, endCall) went into it
    // (those of passes nested in it included). Passes are listed in the order they began.
    struct TargetPass {
        TextureId target = 0;
        Color4B clear;
        std::size_t firstCall = 0;
        std::size_t endCall = 0;
        bool ended = false;
    };
    struct TextureInfo {
        int width = 0;
        int height = 0;
        bool smooth = true;
        bool renderTarget = false;
    };

    NullRenderer() = default;

    TextureId createTexture(int width, int height, const std::uint8_t* rgba) override;
    // It never looks at pixels, so pictures drawn through it stay undecoded. Counts as an
    // upload like createTexture.
    TextureId createSizeOnlyTexture(int width, int height) override;
    void destroyTexture(TextureId texture) override;
    void setTextureSmoothing(TextureId texture, bool smooth) override;
    std::uint32_t getTextureGeneration() const override { return generation; }

    TextureId createRenderTarget(const Size& size) override;
    bool beginRenderTarget(TextureId target, const Color4B& clear) override;
    void endRenderTarget() override;

    void setDesignSize(const Size& design) override { designSize = design; }
    void beginFrame(const Color4B& clear) override;
    void drawTriangles(TextureId texture, BlendMode blend, const Vertex* vertices,
                       std::size_t vertexCount, const int* indices,
                       std::size_t indexCount) override;
    void endFrame() override;
    int getDrawCallsLastFrame() const override { return drawCallsLastFrame; }
    int getTrianglesLastFrame() const override { return trianglesLastFrame; }
    StateChanges getStateChangesLastFrame() const override { return stateChangesLastFrame; }

    // Off by default: recording copies every vertex of the frame.
    void setRecording(bool enabled) { recording = enabled; }
    bool isRecording() const { return recording; }
    // The merged draw calls of the last finished frame (empty unless recording).
    const std::vector<DrawCall>& getLastFrameDrawCalls() const { return lastFrame; }
    // The render-target passes of the last finished frame (empty unless recording).
    const std::vector<TargetPass>& getLastFrameTargetPasses() const { return lastFramePasses; }
    // The target drawing goes into now; 0 for the screen.
    TextureId getCurrentTarget() const {
        return openTargets.empty() ? 0 : openTargets.back().target;
    }

    // Forgets every texture and raises the generation, as a lost device would.
    void simulateDeviceReset();

    // Textures currently alive, and every upload since the renderer was made.
    std::size_t getLiveTextureCount() const { return textures.size(); }
    int getTextureUploads() const { return uploads; }
    // Null when the id is unknown or was destroyed.
    const TextureInfo* findTexture(TextureId texture) const;

    Size getDesignSize() const { return designSize; }
    Color4B getLastClearColor() const { return clearColor; }
    std::uint64_t getFramesEnded() const { return framesEnded; }

private:
    void flush();

    std::unordered_map<TextureId, TextureInfo> textures;
    TextureId nextId = 1;
    std::uint32_t generation = 0;
    int uploads = 0;

    Size designSize{1280.0f, 720.0f};
    Color4B clearColor{0, 0, 0, 255};
    TriangleBatch pending;
    int drawCalls = 0;
    int triangles = 0;
    int drawCallsLastFrame = 0;
    int trianglesLastFrame = 0;
    StateChangeCounter stateChanges;
    StateChanges stateChangesLastFrame;
    std::uint64_t framesEnded = 0;

    struct OpenTarget {
        TextureId target = 0;
        // Its entry in currentPasses; kNoPass when it began while not recording.
        std::size_t pass = 0;
    };
    static constexpr std::size_t kNoPass = static_cast<std::size_t>(-1);
    // Innermost last.
    std::vector<OpenTarget> openTargets;

    bool recording = false;
    std::vector<DrawCall> currentFrame;
    std::vector<DrawCall> lastFrame;
    std::vector<TargetPass> currentPasses;
    std::vector<TargetPass> lastFramePasses;
};

} // namespace engine
