#pragma once

#include "engine/render/Renderer.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Pictures that SDL's software renderer would scale on every frame, scaled once.
//
// Drawn blended at another size than its pixels, a picture costs SDL's software renderer two
// temporary surfaces and a full stretch per draw: a map layer drawn at twice its size, every
// frame, is most of a battle's drawing. A picture wanted at the same size two frames running is
// scaled here once, with the sampling of its texture, into a texture of exactly the size it
// lands at, and drawn from there pixel for pixel. Copies not drawn for a second are let go,
// and the copies together stay within a budget of pixels (the rest is drawn as before).
class ScaledPictureCache {
public:
    // The picture: a texel rectangle of a texture, scaled to `width` x `height` pixels.
    struct Key {
        TextureId texture = 0;
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
        int width = 0;
        int height = 0;
        bool smooth = true;
        bool operator==(const Key&) const = default;
    };

    static constexpr std::int64_t kMostPixels = 4 * 1280 * 720;
    static constexpr std::uint64_t kFramesKeptUnused = 60;

    explicit ScaledPictureCache(SDL_Renderer* renderer) : renderer(renderer) {}
    ~ScaledPictureCache();
    ScaledPictureCache(const ScaledPictureCache&) = delete;
    ScaledPictureCache& operator=(const ScaledPictureCache&) = delete;

    struct Found {
        SDL_Texture* texture = nullptr;
        // Every pixel of the copy is opaque: drawn "over" at full opacity it just replaces
        // what is below, which SDL does without blending (several times faster).
        bool opaque = false;
    };

    // The scaled copy of `key` cut from `source`, or no texture when the picture is not wanted
    // at this size steadily (or does not fit the budget): then it is drawn as SDL would. Making
    // a copy draws into it, so call this between draws, not inside a target pass of one's own.
    Found find(const Key& key, SDL_Texture* source);
    // A copy of `key` is held: find gives it.
    bool holds(const Key& key) const { return copies.contains(key); }
    // The copy of `key` if one is held, without counting it as drawn.
    const Found* peek(const Key& key) const {
        auto found = copies.find(key);
        return found == copies.end() ? nullptr : &found->second.found;
    }
    // A frame was drawn.
    void endFrame();
    // The texture is gone (or lost): its copies go with it.
    void forget(TextureId texture);
    void clear();

    std::size_t size() const { return copies.size(); }

private:
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Copy {
        Found found;
        std::uint64_t lastUsed = 0;
    };

    Found make(const Key& key, SDL_Texture* source);

    SDL_Renderer* renderer;
    std::unordered_map<Key, Copy, KeyHash> copies;
    // Pictures wanted scaled, and the frame each was last wanted in.
    std::unordered_map<Key, std::uint64_t, KeyHash> wanted;
    std::int64_t pixelsHeld = 0;
    std::uint64_t frame = 1;
};

} // namespace engine
