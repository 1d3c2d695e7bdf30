#include "engine/render/NullRenderer.h"

namespace engine {

TextureId NullRenderer::createTexture(int width, int height, const std::uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) {
        return 0;
    }
    const TextureId id = nextId++;
    textures[id] = TextureInfo{width, height, true};
    ++uploads;
    return id;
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
    currentFrame.clear();
}

void NullRenderer::drawTriangles(TextureId texture, BlendMode blend, const Vertex* vertices,
                                 std::size_t vertexCount, const int* indices,
                                 std::size_t indexCount) {
    if (!vertices || vertexCount == 0 || (indices && indexCount == 0)) {
        return;
    }
    if (!pending.accepts(texture, blend)) {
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
    triangles += static_cast<int>(pending.getIndices().size() / 3);
    if (recording) {
        currentFrame.push_back(DrawCall{pending.getTexture(), pending.getBlend(),
                                        pending.getVertices(), pending.getIndices()});
    }
    pending.clear();
}

void NullRenderer::endFrame() {
    flush();
    drawCallsLastFrame = drawCalls;
    trianglesLastFrame = triangles;
    lastFrame.swap(currentFrame);
    currentFrame.clear();
    ++framesEnded;
}

} // namespace engine
