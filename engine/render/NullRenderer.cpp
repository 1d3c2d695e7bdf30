/*
 * Does a renderer's bookkeeping without drawing: triangles gather in one pending batch, and a
 * flush turns that batch into one counted draw call, copied into the frame's list while recording.
 * A change of texture, blend mode or target flushes first, so a recorded call has exactly one of
 * each. The counts and lists of the running frame start afresh in beginFrame and move to their
 * last-frame counterparts in endFrame.
 */
#include "engine/render/NullRenderer.h"

#include <cmath>

namespace engine {

namespace {

// One pixel per design unit, at least one for any area that is not empty.
int pixelsFor(float length) {
    // Halves round away from zero: 2.5 gives 3, while 0.4 gives 1 instead of vanishing.
    return length < 1.0f ? 1 : static_cast<int>(std::lround(length));
}

} // namespace

TextureId NullRenderer::createTexture(int width, int height, const std::uint8_t* rgba) {
    // The pixels are tested for null but never read.
    return rgba ? createSizeOnlyTexture(width, height) : 0;
}

TextureId NullRenderer::createSizeOnlyTexture(int width, int height) {
    if (width <= 0 || height <= 0) {
        return 0;
    }
    // Ids keep counting up through destroyTexture and simulateDeviceReset, so an old id finds
    // nothing rather than a newer texture.
    const TextureId id = nextId++;
    textures[id] = TextureInfo{width, height, true};
    ++uploads;
    return id;
}

TextureId NullRenderer::createRenderTarget(const Size& size) {
    // Negating the whole comparison also turns NaN away; infinity would pass it and needs its own
    // test.
    if (!(size.width > 0.0f && size.height > 0.0f) || !std::isfinite(size.width) ||
        !std::isfinite(size.height)) {
        return 0;
    }
    const TextureId id = nextId++;
    textures[id] = TextureInfo{pixelsFor(size.width), pixelsFor(size.height), true, true};
    return id;
}

bool NullRenderer::beginRenderTarget(TextureId target, const Color4B& clear) {
    const TextureInfo* info = findTexture(target);
    if (!info || !info->renderTarget) {
        return false;
    }
    // What was drawn before belongs where drawing went before.
    flush();
    if (recording) {
        openTargets.push_back(OpenTarget{target, currentPasses.size()});
        // The flush above has already added earlier calls, so the index is exact: with 2 calls
        // recorded before and 3 inside, the pass ends up as [2, 5).
        currentPasses.push_back(TargetPass{target, clear, currentFrame.size(), 0, false});
    } else {
        // Still pushed, so that each end pops its own begin.
        openTargets.push_back(OpenTarget{target, kNoPass});
    }
    return true;
}

void NullRenderer::endRenderTarget() {
    if (openTargets.empty()) {
        return;
    }
    // Must come before the pop, because flush stamps the call with the innermost open target.
    flush();
    if (const std::size_t open = openTargets.back().pass; open != kNoPass) {
        currentPasses[open].endCall = currentFrame.size();
        currentPasses[open].ended = true;
    }
    openTargets.pop_back();
}

void NullRenderer::destroyTexture(TextureId texture) {
    textures.erase(texture);
}

void NullRenderer::setTextureSmoothing(TextureId texture, bool smooth) {
    auto it = textures.find(texture);
    if (it != textures.end()) {
        it->second.smooth = smooth;
    }
}

const NullRenderer::TextureInfo* NullRenderer::findTexture(TextureId texture) const {
    auto it = textures.find(texture);
    return it == textures.end() ? nullptr : &it->second;
}

void NullRenderer::simulateDeviceReset() {
    textures.clear();
    ++generation;
}

void NullRenderer::beginFrame(const Color4B& clear) {
    clearColor = clear;
    pending.clear();
    drawCalls = 0;
    triangles = 0;
    stateChanges.beginFrame();
    currentFrame.clear();
    currentPasses.clear();
    // Entries left here would index into the pass list just cleared.
    openTargets.clear();
}

void NullRenderer::drawTriangles(TextureId texture, BlendMode blend, const Vertex* vertices,
                                 std::size_t vertexCount, const int* indices,
                                 std::size_t indexCount) {
    if (!vertices || vertexCount == 0 || (indices && indexCount == 0)) {
        return;
    }
    if (!pending.accepts(texture, blend)) {
        // This empties the batch, so the test below starts a new one with the new state.
        flush();
    }
    if (pending.isEmpty()) {
        pending.begin(texture, blend);
    }
    pending.append(vertices, vertexCount, indices, indexCount);
}

void NullRenderer::flush() {
    if (pending.isEmpty()) {
        return;
    }
    ++drawCalls;
    // One or two leftover indices are not counted: 7 give 2 triangles.
    triangles += static_cast<int>(pending.getIndices().size() / 3);
    stateChanges.add(pending.getTexture(), pending.getBlend());
    if (recording) {
        currentFrame.push_back(DrawCall{pending.getTexture(), pending.getBlend(),
                                        pending.getVertices(), pending.getIndices(),
                                        getCurrentTarget()});
    }
    pending.clear();
}

void NullRenderer::endFrame() {
    flush();
    drawCallsLastFrame = drawCalls;
    trianglesLastFrame = triangles;
    stateChangesLastFrame = stateChanges.get();
    lastFrame.swap(currentFrame);
    currentFrame.clear();
    // A pass left open ends with the frame (and stays marked as not ended).
    for (const OpenTarget& open : openTargets) {
        if (open.pass != kNoPass) {
            // The calls were swapped out of currentFrame above, so their number is now
            // lastFrame's.
            currentPasses[open.pass].endCall = lastFrame.size();
        }
    }
    openTargets.clear();
    lastFramePasses.swap(currentPasses);
    currentPasses.clear();
    ++framesEnded;
}

} // namespace engine
