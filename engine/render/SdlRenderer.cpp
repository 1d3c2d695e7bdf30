#include "engine/render/SdlRenderer.h"

#include "engine/base/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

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
    current = screen;
}

SdlRenderer::~SdlRenderer() {
    closeAllPasses();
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
    if (targets.erase(id) != 0 && !openPasses.empty()) {
        // A target freed while passes are open may be one of them: SDL would quietly drop
        // back to the screen, so keep our mapping in step with it.
        flush();
        closeAllPasses();
    }
    SDL_DestroyTexture(it->second);
    textures.erase(it);
}

void SdlRenderer::targetPixels(const Size& size, int& wide, int& high) const {
    wide = std::max(1, static_cast<int>(std::lround(size.width * screen.scaleX)));
    high = std::max(1, static_cast<int>(std::lround(size.height * screen.scaleY)));
}

SDL_Texture* SdlRenderer::makeTargetTexture(int wide, int high) {
    // ARGB8888 is the format every SDL backend can draw into.
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, wide, high);
    if (!texture) {
        log("SdlRenderer: cannot create a %dx%d render target: %s", wide, high, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

TextureId SdlRenderer::createRenderTarget(const Size& size) {
    if (!renderer || !(size.width > 0.0f && size.height > 0.0f) || !std::isfinite(size.width) ||
        !std::isfinite(size.height)) {
        return 0;
    }
    if (!SDL_RenderTargetSupported(renderer)) {
        log("SdlRenderer: this renderer cannot draw into textures");
        return 0;
    }
    int wide = 0;
    int high = 0;
    targetPixels(size, wide, high);
    SDL_Texture* texture = makeTargetTexture(wide, high);
    if (!texture) {
        return 0;
    }
    const TextureId id = nextId++;
    textures[id] = texture;
    targets[id] = RenderTarget{size, wide, high};
    return id;
}

bool SdlRenderer::beginRenderTarget(TextureId id, const Color4B& clear) {
    auto target = targets.find(id);
    auto held = textures.find(id);
    if (!renderer || target == targets.end() || held == textures.end()) {
        return false;
    }
    // What was drawn before belongs where drawing went before.
    flush();
    RenderTarget& info = target->second;
    int wide = 0;
    int high = 0;
    targetPixels(info.size, wide, high);
    if (wide != info.pixelsWide || high != info.pixelsHigh) {
        // The output scale changed since the target was made (a resized window): give it the
        // pixels the area covers now, under the same id, so it stays as sharp as the screen.
        if (SDL_Texture* resized = makeTargetTexture(wide, high)) {
            SDL_DestroyTexture(held->second);
            held->second = resized;
            info.pixelsWide = wide;
            info.pixelsHigh = high;
        }
    }
    SDL_Texture* before = SDL_GetRenderTarget(renderer);
    if (SDL_SetRenderTarget(renderer, held->second) != 0) {
        log("SdlRenderer: cannot draw into a render target: %s", SDL_GetError());
        return false;
    }
    openPasses.push_back(OpenPass{before, current});
    current = PixelMapping{static_cast<float>(info.pixelsWide) / info.size.width,
                           static_cast<float>(info.pixelsHigh) / info.size.height,
                           static_cast<float>(info.pixelsHigh)};
    SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer);
    return true;
}

void SdlRenderer::endRenderTarget() {
    if (openPasses.empty()) {
        return;
    }
    flush();
    const OpenPass pass = openPasses.back();
    openPasses.pop_back();
    SDL_SetRenderTarget(renderer, pass.drawingInto);
    current = pass.mapping;
}

void SdlRenderer::closeAllPasses() {
    if (openPasses.empty()) {
        return;
    }
    openPasses.clear();
    if (renderer) {
        SDL_SetRenderTarget(renderer, nullptr);
    }
    current = screen;
}

void SdlRenderer::setTextureSmoothing(TextureId id, bool smooth) {
    auto it = textures.find(id);
    if (it != textures.end()) {
        SDL_SetTextureScaleMode(it->second, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
}

void SdlRenderer::onDeviceReset() {
    pending.clear();
    closeAllPasses();
    for (auto& [id, texture] : textures) {
        SDL_DestroyTexture(texture);
    }
    textures.clear();
    targets.clear();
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
    screen = PixelMapping{static_cast<float>(w) / designSize.width,
                          static_cast<float>(h) / designSize.height, static_cast<float>(h)};
}

void SdlRenderer::beginFrame(const Color4B& clear) {
    // The output size is read on the screen, never inside a pass left open last frame.
    closeAllPasses();
    updateScale();
    current = screen;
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
    // Design (y up) to the pixels of the screen or target drawn into (y down), each axis
    // stretched on its own.
    std::vector<Vertex>& held = pending.getVertices();
    for (std::size_t i = first; i < held.size(); ++i) {
        Vec2& p = held[i].position;
        p = Vec2{p.x * current.scaleX, current.height - p.y * current.scaleY};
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
        closeAllPasses();
        SDL_RenderPresent(renderer);
    }
    pending.clear();
    drawCallsLastFrame = drawCalls;
    trianglesLastFrame = triangles;
}

} // namespace engine
