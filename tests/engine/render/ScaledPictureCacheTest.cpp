#include "engine/render/ScaledPictureCache.h"
#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace engine;

namespace {

// SDL's software renderer on a 1280 x 720 surface, so design units are pixels.
class ScaledPictureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGB888);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        sdl = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(sdl, nullptr) << SDL_GetError();
        renderer = std::make_unique<SdlRenderer>(sdl);
    }
    void TearDown() override {
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }

    // A 32 x 16 picture of colour ramps, its alpha `alpha(x, y)`, in the middle of a 64 x 64
    // texture (so its neighbours in the texture must not bleed in).
    template <typename Alpha>
    TextureId picture(Alpha alpha) {
        std::vector<std::uint8_t> rgba(64 * 64 * 4, 0);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 32; ++x) {
                std::uint8_t* p = &rgba[((y + 24) * 64 + (x + 16)) * 4];
                p[0] = static_cast<std::uint8_t>(x * 8);
                p[1] = static_cast<std::uint8_t>(y * 16);
                p[2] = static_cast<std::uint8_t>(255 - x * 4);
                p[3] = alpha(x, y);
            }
        }
        return renderer->createTexture(64, 64, rgba.data());
    }

    // The picture at twice its size at design (100, 100), over a grey ground, with a marker in
    // a far corner that makes each frame differ from the last.
    void frame(TextureId texture, Color4B tint, int marker) {
        renderer->beginFrame(Color4B{90, 90, 90, 255});
        const float u0 = 16.0f / 64.0f;
        const float u1 = 48.0f / 64.0f;
        const float v0 = 24.0f / 64.0f;
        const float v1 = 40.0f / 64.0f;
        const Vertex quad[4] = {{{100, 100}, {u0, v1}, tint},
                                {{164, 100}, {u1, v1}, tint},
                                {{100, 132}, {u0, v0}, tint},
                                {{164, 132}, {u1, v0}, tint}};
        const int indices[6] = {0, 1, 2, 2, 1, 3};
        renderer->drawTriangles(texture, BlendMode::Alpha, quad, 4, indices, 6);
        const Color4B mark{static_cast<std::uint8_t>(marker), 0, 0, 255};
        const Vertex corner[4] = {{{1270, 0}, {0, 1}, mark},
                                  {{1280, 0}, {1, 1}, mark},
                                  {{1270, 10}, {0, 0}, mark},
                                  {{1280, 10}, {1, 0}, mark}};
        renderer->drawTriangles(0, BlendMode::Alpha, corner, 4, indices, 6);
        renderer->endFrame();
    }

    // The pixels around where the picture lands (design y up: rows 588..620 of the surface).
    std::vector<std::uint32_t> pictureArea() const {
        std::vector<std::uint32_t> area;
        for (int y = 580; y < 628; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
            area.insert(area.end(), row + 92, row + 172);
        }
        return area;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
};

// Largest difference of one colour channel between two equally sized pixel areas.
int largestDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    int most = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (int shift : {0, 8, 16}) {
            const int da = static_cast<int>((a[i] >> shift) & 0xff);
            const int db = static_cast<int>((b[i] >> shift) & 0xff);
            most = std::max(most, std::abs(da - db));
        }
    }
    return most;
}

TEST_F(ScaledPictureCacheTest, AScaledPictureLooksTheSameFromItsCopy) {
    struct Case {
        const char* what;
        std::uint8_t (*alpha)(int, int);
        Color4B tint;
    };
    const Case cases[] = {
        {"opaque", [](int, int) -> std::uint8_t { return 255; }, {255, 255, 255, 255}},
        {"opaque, faded", [](int, int) -> std::uint8_t { return 255; }, {255, 255, 255, 128}},
        {"opaque, tinted", [](int, int) -> std::uint8_t { return 255; }, {255, 128, 64, 255}},
        {"see-through in places",
         [](int x, int y) -> std::uint8_t { return static_cast<std::uint8_t>((x + y) * 5); },
         {255, 255, 255, 255}},
        {"with holes",
         [](int x, int) -> std::uint8_t { return x % 4 == 0 ? 0 : 255; },
         {255, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TextureId texture = picture(c.alpha);
        // First sighting: SDL scales it itself.
        frame(texture, c.tint, 1);
        const std::vector<std::uint32_t> bySdl = pictureArea();
        // Wanted at that size again: from now on it comes from its copy.
        frame(texture, c.tint, 2);
        const std::vector<std::uint32_t> fromCopy = pictureArea();
        frame(texture, c.tint, 3);
        EXPECT_EQ(renderer->getFramesPresented() % 3, 0u);
        EXPECT_LE(largestDifference(bySdl, fromCopy), 1);
        EXPECT_EQ(pictureArea(), fromCopy) << "the copy is drawn the same every frame";
        // It did draw something: the grey ground is covered in the middle of the picture.
        EXPECT_NE(fromCopy[24 * 80 + 40] & 0xffffff, 0x5a5a5au);
        renderer->destroyTexture(texture);
    }
}

TEST(ScaledPictureCacheRuleTest, OnlyAPictureWantedTwoFramesRunningIsCopied) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(sdl, nullptr);
    SDL_Texture* source =
        SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 8, 8);
    std::array<std::uint32_t, 64> pixels{};
    pixels.fill(0xff336699u);
    SDL_UpdateTexture(source, nullptr, pixels.data(), 8 * 4);
    {
        ScaledPictureCache cache(sdl);
        const ScaledPictureCache::Key key{5, 0, 0, 8, 8, 16, 16, true};
        ScaledPictureCache::Key growing = key;

        EXPECT_EQ(cache.find(key, source).texture, nullptr) << "seen once";
        cache.endFrame();
        const ScaledPictureCache::Found copy = cache.find(key, source);
        ASSERT_NE(copy.texture, nullptr) << "seen two frames running";
        EXPECT_TRUE(copy.opaque);
        int w = 0;
        int h = 0;
        SDL_QueryTexture(copy.texture, nullptr, nullptr, &w, &h);
        EXPECT_EQ(w, 16);
        EXPECT_EQ(h, 16);

        // One see-through texel in the last row is enough for the copy to be blended.
        SDL_Texture* holed =
            SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 8, 8);
        std::array<std::uint32_t, 64> holedPixels = pixels;
        holedPixels[63] = 0x00336699u;
        SDL_SetTextureBlendMode(holed, SDL_BLENDMODE_BLEND);
        SDL_UpdateTexture(holed, nullptr, holedPixels.data(), 8 * 4);
        const ScaledPictureCache::Key holedKey{7, 0, 0, 8, 8, 16, 16, false};
        cache.find(holedKey, holed);
        cache.endFrame();
        const ScaledPictureCache::Found holedCopy = cache.find(holedKey, holed);
        ASSERT_NE(holedCopy.texture, nullptr);
        EXPECT_FALSE(holedCopy.opaque);
        cache.forget(7);
        SDL_DestroyTexture(holed);
        cache.endFrame();

        // A picture that grows every frame is never copied.
        for (int frame = 0; frame < 10; ++frame) {
            growing.width = 17 + frame;
            EXPECT_EQ(cache.find(growing, source).texture, nullptr);
            cache.endFrame();
        }
        EXPECT_EQ(cache.size(), 1u);

        // Unused for a second, the copy is let go; a texture that goes takes its copies along.
        for (std::uint64_t frame = 0; frame <= ScaledPictureCache::kFramesKeptUnused; ++frame) {
            cache.endFrame();
        }
        EXPECT_EQ(cache.size(), 0u);
        cache.find(key, source);
        cache.endFrame();
        ASSERT_NE(cache.find(key, source).texture, nullptr);
        cache.forget(6);
        EXPECT_EQ(cache.size(), 1u);
        cache.forget(5);
        EXPECT_EQ(cache.size(), 0u);

        // Pictures beyond the budget are left to SDL.
        const int side = 1500;
        ScaledPictureCache::Key huge{5, 0, 0, 8, 8, side, side, true};
        ASSERT_GT(static_cast<std::int64_t>(side) * side, ScaledPictureCache::kMostPixels / 2);
        cache.find(huge, source);
        cache.endFrame();
        EXPECT_NE(cache.find(huge, source).texture, nullptr);
        huge.x = 1;
        cache.find(huge, source);
        cache.endFrame();
        EXPECT_EQ(cache.find(huge, source).texture, nullptr) << "over the budget";
    }
    SDL_DestroyTexture(source);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

} // namespace
