#include "engine/render/SdlRenderer.h"

#include "engine/base/Log.h"

#include <SDL.h>

namespace engine {

// The vertex colours go to SDL as they are, without a copy.
static_assert(sizeof(Color4B) == sizeof(SDL_Color), "vertex colours must match SDL_Color");

namespace {

SDL_BlendMode toSdl(BlendMode blend) {
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* r) : renderer(r) {
    updateScale();
}

SdlRenderer::~SdlRenderer() {
    for (auto& [id, texture] : textures) {
        SDL_DestroyTexture(texture);
    }
}

TextureId SdlRenderer::createTexture(int width, int height, const std::uint8_t* rgba) {
    if (!renderer || width <= 0 || height <= 0 || !rgba) {
        return 0;
    }
    // RGBA32 names the byte order R, G, B, A in memory (ABGR8888 on this little-endian machine).
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) {
        log("SdlRenderer: cannot create a %dx%d texture: %s", width, height, SDL_GetError());
        return 0;
    }
    if (SDL_UpdateTexture(texture, nullptr, rgba, width * 4) != 0) {
        log("SdlRenderer: cannot upload a %dx%d texture: %s", width, height, SDL_GetError());
        SDL_DestroyTexture(texture);
        return 0;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    const TextureId id = nextId++;
    textures[id] = texture;
    return id;
}

void SdlRenderer::destroyTexture(TextureId id) {
    auto it = textures.find(id);
    if (it == textures.end()) {
        return;
    }
    if (!pending.isEmpty() && pending.getTexture() == id) {
        flush();
    }
    SDL_DestroyTexture(it->second);
    textures.erase(it);
}

void SdlRenderer::setTextureSmoothing(TextureId id, bool smooth) {
    auto it = textures.find(id);
    if (it != textures.end()) {
        SDL_SetTextureScaleMode(it->second, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
}

void SdlRenderer::onDeviceReset() {
    pending.clear();
    for (auto& [id, texture] : textures) {
        SDL_DestroyTexture(texture);
    }
    textures.clear();
    ++generation;
    log("SdlRenderer: device reset, textures will be uploaded again");
}

void SdlRenderer::updateScale() {
    int w = 0;
    int h = 0;
    if (!renderer || SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0 ||
        designSize.width <= 0.0f || designSize.height <= 0.0f) {
        return;
    }
    scaleX = static_cast<float>(w) / designSize.width;
    scaleY = static_cast<float>(h) / designSize.height;
    outputHeight = static_cast<float>(h);
}

void SdlRenderer::beginFrame(const Color4B& clear) {
    updateScale();
    pending.clear();
    drawCalls = 0;
    triangles = 0;
    if (!renderer) {
        return;
    }
    SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer);
}

void SdlRenderer::drawTriangles(TextureId texture, BlendMode blend, const Vertex* vertices,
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
    const std::size_t first = pending.append(vertices, vertexCount, indices, indexCount);
    // Design (y up) to output pixels (y down), each axis stretched on its own.
    std::vector<Vertex>& held = pending.getVertices();
    for (std::size_t i = first; i < held.size(); ++i) {
        Vec2& p = held[i].position;
        p = Vec2{p.x * scaleX, outputHeight - p.y * scaleY};
    }
}

void SdlRenderer::flush() {
    if (pending.isEmpty()) {
        return;
    }
    SDL_Texture* texture = nullptr;
    if (pending.getTexture() != 0) {
        auto it = textures.find(pending.getTexture());
        if (it == textures.end()) {
            // Its texture went away with a device reset: nothing sensible to draw.
            pending.clear();
            return;
        }
        texture = it->second;
        SDL_SetTextureBlendMode(texture, toSdl(pending.getBlend()));
    } else {
        SDL_SetRenderDrawBlendMode(renderer, toSdl(pending.getBlend()));
    }
    const std::vector<Vertex>& v = pending.getVertices();
    const std::vector<int>& idx = pending.getIndices();
    const int stride = static_cast<int>(sizeof(Vertex));
    if (SDL_RenderGeometryRaw(renderer, texture, &v[0].position.x, stride,
                              reinterpret_cast<const SDL_Color*>(&v[0].color), stride,
                              &v[0].texCoord.x, stride, static_cast<int>(v.size()), idx.data(),
                              static_cast<int>(idx.size()), sizeof(int)) != 0) {
        log("SdlRenderer: drawing failed: %s", SDL_GetError());
    }
    ++drawCalls;
    triangles += static_cast<int>(idx.size() / 3);
    pending.clear();
}

void SdlRenderer::endFrame() {
    if (renderer) {
        flush();
        SDL_RenderPresent(renderer);
    }
    pending.clear();
    drawCallsLastFrame = drawCalls;
    trianglesLastFrame = triangles;
}

} // namespace engine
