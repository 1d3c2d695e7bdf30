/*
 * Keeps scaled pictures as ready textures and decides which are worth making. find answers from
 * the copies held; otherwise it notes the wish and, when the wish is repeated and the pixel budget
 * allows, has make draw the source into a target texture and read the result back. endFrame moves
 * the frame counter on, by which both the age of copies and the repeated wish are judged.
 * pixelsHeld must follow every insertion and removal, or the budget drifts. The copies belong to
 * the cache and must be destroyed while the SDL renderer still lives.
 */
#include "engine/render/ScaledPictureCache.h"

#include "engine/base/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <functional>

namespace engine {

namespace {

// Whether every ARGB8888 pixel of the rows is opaque.
bool everyPixelOpaque(const std::uint8_t* rows, int pitch, int width, int height) {
    for (int y = 0; y < height; ++y) {
        // The pitch is in bytes and may be more than width * 4, so rows are stepped to by bytes;
        // padding at a row's end is not looked at.
        const auto* row =
            reinterpret_cast<const Uint32*>(rows + static_cast<std::ptrdiff_t>(y) * pitch);
        if (!std::all_of(row, row + width, [](Uint32 pixel) { return (pixel >> 24) == 0xff; })) {
            return false;
        }
    }
    return true;
}

} // namespace

std::size_t ScaledPictureCache::KeyHash::operator()(const Key& key) const {
    std::size_t seed = std::hash<TextureId>{}(key.texture);
    for (int part : {key.x, key.y, key.w, key.h, key.width, key.height, key.smooth ? 1 : 0}) {
        // Mixing the running seed back in makes the order of the parts count, so 64x32 and 32x64
        // do not simply cancel to one hash.
        seed ^= std::hash<int>{}(part) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    }
    return seed;
}

ScaledPictureCache::~ScaledPictureCache() {
    clear();
}

ScaledPictureCache::Found ScaledPictureCache::find(const Key& key, SDL_Texture* source) {
    if (auto found = copies.find(key); found != copies.end()) {
        found->second.lastUsed = frame;
        return found->second.found;
    }
    auto [seen, added] = wanted.try_emplace(key, frame);
    // Wanted in frame 7 and again in 8 is steady (7 + 1 >= 8), again in 9 is not. A second wish
    // within one frame counts as well.
    const bool steady = !added && seen->second + 1 >= frame;
    seen->second = frame;
    const std::int64_t pixels = static_cast<std::int64_t>(key.width) * key.height;
    // The budget is 3,686,400 pixels: four copies of 1280x720 fill it exactly, and a fifth is
    // refused until one is let go.
    if (!steady || pixelsHeld + pixels > kMostPixels) {
        return {};
    }
    const Found copy = make(key, source);
    // After a failure the key stays in `wanted`, so the next steady wish tries again.
    if (copy.texture) {
        copies[key] = Copy{copy, frame};
        pixelsHeld += pixels;
        wanted.erase(key);
    }
    return copy;
}

ScaledPictureCache::Found ScaledPictureCache::make(const Key& key, SDL_Texture* source) {
    SDL_Texture* copy = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_TARGET, key.width, key.height);
    if (!copy) {
        log("ScaledPictureCache: cannot make a %dx%d copy: %s", key.width, key.height,
            SDL_GetError());
        return {};
    }
    // The source texture and the render target are in use by the caller, so everything changed
    // below is noted here and put back on success and failure alike. The draw colour and draw
    // blend mode are not: callers set their own.
    SDL_Texture* drawingInto = SDL_GetRenderTarget(renderer);
    SDL_BlendMode sourceBlend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(source, &sourceBlend);
    SDL_ScaleMode sourceScale = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(source, &sourceScale);
    Uint8 r = 255;
    Uint8 g = 255;
    Uint8 b = 255;
    Uint8 a = 255;
    SDL_GetTextureColorMod(source, &r, &g, &b);
    SDL_GetTextureAlphaMod(source, &a);

    bool made = SDL_SetRenderTarget(renderer, copy) == 0;
    if (made) {
        // The copy holds the picture's own pixels, alpha and all; blending and colour come
        // when it is drawn.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(source, key.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        SDL_SetTextureColorMod(source, 255, 255, 255);
        SDL_SetTextureAlphaMod(source, 255);
        const SDL_Rect from{key.x, key.y, key.w, key.h};
        made = SDL_RenderCopy(renderer, source, &from, nullptr) == 0;
    }
    bool opaque = false;
    SDL_Texture* kept = nullptr;
    if (made) {
        // Read back once (a copy of memory in software), straight into a streaming texture,
        // whose pixels the renderer may read in place, and looked over for any alpha. (Not
        // through a buffer of its own: a screen-sized one, freed at once, leaves a hole in the
        // heap.)
        kept = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 key.width, key.height);
        void* pixels = nullptr;
        int pitch = 0;
        made = kept && SDL_LockTexture(kept, nullptr, &pixels, &pitch) == 0;
        if (made) {
            made = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels,
                                        pitch) == 0;
            // The flag counts only if the read succeeded; otherwise the locked memory holds
            // nothing to judge by.
            opaque = made && everyPixelOpaque(static_cast<const std::uint8_t*>(pixels), pitch,
                                              key.width, key.height);
            SDL_UnlockTexture(kept);
        }
    }
    SDL_SetRenderTarget(renderer, drawingInto);
    SDL_SetTextureBlendMode(source, sourceBlend);
    SDL_SetTextureScaleMode(source, sourceScale);
    SDL_SetTextureColorMod(source, r, g, b);
    SDL_SetTextureAlphaMod(source, a);
    SDL_DestroyTexture(copy);
    if (!made) {
        if (kept) {
            SDL_DestroyTexture(kept);
        }
        return {};
    }
    // The copy is drawn at its own size, so nearest sampling keeps its pixels as they are.
    SDL_SetTextureScaleMode(kept, SDL_ScaleModeNearest);
    return Found{kept, opaque};
}

void ScaledPictureCache::endFrame() {
    for (auto it = copies.begin(); it != copies.end();) {
        // A copy last drawn in frame 100 survives the end of frame 160 (100 + 60 < 160 is false)
        // and goes at the end of frame 161.
        if (it->second.lastUsed + kFramesKeptUnused < frame) {
            SDL_DestroyTexture(it->second.found.texture);
            pixelsHeld -= static_cast<std::int64_t>(it->first.width) * it->first.height;
            it = copies.erase(it);
        } else {
            ++it;
        }
    }
    // A size wanted once and not again (a picture growing, say) is not worth remembering.
    std::erase_if(wanted, [this](const auto& entry) { return entry.second + 1 < frame; });
    ++frame;
}

// Copies are separate textures, so this may run before or after the source itself is destroyed.
void ScaledPictureCache::forget(TextureId texture) {
    std::erase_if(wanted, [texture](const auto& entry) { return entry.first.texture == texture; });
    for (auto it = copies.begin(); it != copies.end();) {
        if (it->first.texture == texture) {
            SDL_DestroyTexture(it->second.found.texture);
            pixelsHeld -= static_cast<std::int64_t>(it->first.width) * it->first.height;
            it = copies.erase(it);
        } else {
            ++it;
        }
    }
}

void ScaledPictureCache::clear() {
    for (auto& [key, copy] : copies) {
        SDL_DestroyTexture(copy.found.texture);
    }
    copies.clear();
    wanted.clear();
    // The frame counter runs on; with both maps empty no older frame number is left to compare
    // with it.
    pixelsHeld = 0;
}

} // namespace engine
