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
        // A target freed while passes are open may be one of them: drawing goes back to the
        // screen, as SDL would quietly do.
        flush();
        closeAllPasses();
    }
    // Whatever showed it is stale now.
    redrawNeeded = true;
    if (frameOpen) {
        retired.push_back(id);
        return;
    }
    SDL_DestroyTexture(it->second);
    textures.erase(it);
}

void SdlRenderer::destroyRetired() {
    for (TextureId id : retired) {
        if (auto it = textures.find(id); it != textures.end()) {
            SDL_DestroyTexture(it->second);
            textures.erase(it);
        }
    }
    retired.clear();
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
            redrawNeeded = true;
        }
    }
    record.addBeginTarget(id, clear);
    openPasses.push_back(OpenPass{current});
    current = PixelMapping{static_cast<float>(info.pixelsWide) / info.size.width,
                           static_cast<float>(info.pixelsHigh) / info.size.height,
                           static_cast<float>(info.pixelsHigh)};
    return true;
}

void SdlRenderer::endRenderTarget() {
    if (openPasses.empty()) {
        return;
    }
    flush();
    record.addEndTarget();
    current = openPasses.back().mapping;
    openPasses.pop_back();
}

void SdlRenderer::closeAllPasses() {
    for (std::size_t i = 0; i < openPasses.size(); ++i) {
        record.addEndTarget();
    }
    openPasses.clear();
    current = screen;
}

void SdlRenderer::setTextureSmoothing(TextureId id, bool smooth) {
    auto it = textures.find(id);
    if (it != textures.end()) {
        SDL_SetTextureScaleMode(it->second, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        redrawNeeded = true;
    }
}

void SdlRenderer::onDeviceReset() {
    pending.clear();
    openPasses.clear();
    current = screen;
    record.clear();
    shown.clear();
    retired.clear();
    redrawNeeded = true;
    if (renderer) {
        SDL_SetRenderTarget(renderer, nullptr);
    }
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
    // A frame left open (no endFrame) is dropped; its passes with it.
    openPasses.clear();
    record.clear();
    // The output size is read on the screen, never inside a pass.
    updateScale();
    current = screen;
    pending.clear();
    drawCalls = 0;
    triangles = 0;
    frameOpen = true;
    record.addClear(clear);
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
    record.addTriangles(pending.getTexture(), pending.getBlend(), pending.getVertices(),
                        pending.getIndices());
    ++drawCalls;
    triangles += static_cast<int>(pending.getIndices().size() / 3);
    pending.clear();
}

void SdlRenderer::drawRecorded(const FrameRecord::Command& command) {
    SDL_Texture* texture = nullptr;
    if (command.texture != 0) {
        auto it = textures.find(command.texture);
        if (it == textures.end()) {
            // Its texture went away with a device reset: nothing sensible to draw.
            return;
        }
        texture = it->second;
        SDL_SetTextureBlendMode(texture, toSdl(command.blend));
    } else {
        SDL_SetRenderDrawBlendMode(renderer, toSdl(command.blend));
    }
    const Vertex* v = record.verticesOf(command);
    const int stride = static_cast<int>(sizeof(Vertex));
    if (SDL_RenderGeometryRaw(renderer, texture, &v[0].position.x, stride,
                              reinterpret_cast<const SDL_Color*>(&v[0].color), stride,
                              &v[0].texCoord.x, stride, static_cast<int>(command.vertexCount),
                              record.indicesOf(command), static_cast<int>(command.indexCount),
                              sizeof(int)) != 0) {
        log("SdlRenderer: drawing failed: %s", SDL_GetError());
    }
}

void SdlRenderer::replay() {
    std::vector<SDL_Texture*>& drawingInto = replayTargets;
    drawingInto.clear();
    for (const FrameRecord::Command& command : record.getCommands()) {
        switch (command.kind) {
        case FrameRecord::Kind::Clear:
            SDL_SetRenderDrawColor(renderer, command.colour.r, command.colour.g, command.colour.b,
                                   command.colour.a);
            SDL_RenderClear(renderer);
            break;
        case FrameRecord::Kind::Triangles:
            drawRecorded(command);
            break;
        case FrameRecord::Kind::BeginTarget: {
            auto it = textures.find(command.texture);
            SDL_Texture* target = it == textures.end() ? nullptr : it->second;
            if (!target || SDL_SetRenderTarget(renderer, target) != 0) {
                log("SdlRenderer: cannot draw into a render target: %s", SDL_GetError());
                // Its drawing lands where drawing went before, as the pass never began.
                drawingInto.push_back(drawingInto.empty() ? nullptr : drawingInto.back());
                break;
            }
            drawingInto.push_back(target);
            SDL_SetRenderDrawColor(renderer, command.colour.r, command.colour.g, command.colour.b,
                                   command.colour.a);
            SDL_RenderClear(renderer);
            break;
        }
        case FrameRecord::Kind::EndTarget:
            if (!drawingInto.empty()) {
                drawingInto.pop_back();
                SDL_SetRenderTarget(renderer, drawingInto.empty() ? nullptr : drawingInto.back());
            }
            break;
        }
    }
    if (!drawingInto.empty()) {
        SDL_SetRenderTarget(renderer, nullptr);
        drawingInto.clear();
    }
}

void SdlRenderer::endFrame() {
    flush();
    closeAllPasses();
    pending.clear();
    drawCallsLastFrame = drawCalls;
    trianglesLastFrame = triangles;
    frameOpen = false;
    if (!renderer) {
        record.clear();
        return;
    }
    if (!redrawNeeded && record.sameAs(shown)) {
        ++framesSkipped;
    } else {
        replay();
        SDL_RenderPresent(renderer);
        ++framesPresented;
        std::swap(record, shown);
        redrawNeeded = false;
    }
    record.clear();
    destroyRetired();
}

} // namespace engine
