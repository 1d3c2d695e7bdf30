#include "engine/render/SdlRenderer.h"

#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace engine;

namespace {

// SDL's software renderer drawing into a plain surface: the real backend, without a window.
class SdlRendererTest : public ::testing::Test {
protected:
    void SetUp() override { open(640, 480); }
    void TearDown() override {
        Director::getInstance().reset(); // gives back what the test autoreleased
        close();
    }

    void open(int w, int h) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        sdl = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(sdl, nullptr) << SDL_GetError();
        renderer = std::make_unique<SdlRenderer>(sdl);
    }
    void close() {
        renderer.reset();
        if (sdl) {
            SDL_DestroyRenderer(sdl);
        }
        if (surface) {
            SDL_FreeSurface(surface);
        }
        sdl = nullptr;
        surface = nullptr;
    }

    std::array<int, 3> pixel(int x, int y) const {
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        const std::uint8_t* p = row + x * 4;
        return {p[0], p[1], p[2]};
    }

    // A design-space rectangle in one colour.
    void fill(const Rect& r, Color4B color, BlendMode blend = BlendMode::Alpha,
              TextureId texture = 0) {
        const Vertex quad[4] = {{{r.getMinX(), r.getMinY()}, {0, 1}, color},
                                {{r.getMaxX(), r.getMinY()}, {1, 1}, color},
                                {{r.getMinX(), r.getMaxY()}, {0, 0}, color},
                                {{r.getMaxX(), r.getMaxY()}, {1, 0}, color}};
        const int indices[6] = {0, 1, 2, 2, 1, 3};
        renderer->drawTriangles(texture, blend, quad, 4, indices, 6);
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
};

using Rgb = std::array<int, 3>;

TEST_F(SdlRendererTest, DesignAreaIsStretchedOverTheOutputEachAxisOnItsOwn) {
    // 640 x 480 is not 16:9: x is halved, y scaled by 2/3, nothing letter-boxed.
    renderer->beginFrame(Color4B{0, 0, 0, 255});
    fill(Rect(0, 0, 640, 360), Color4B{255, 0, 0, 255});     // lower-left quarter
    fill(Rect(640, 360, 640, 360), Color4B{0, 0, 255, 255}); // upper-right quarter
    renderer->endFrame();
    EXPECT_EQ(renderer->getDrawCallsLastFrame(), 1);
    EXPECT_EQ(renderer->getTrianglesLastFrame(), 4);

    EXPECT_EQ(pixel(5, 475), (Rgb{255, 0, 0})) << "design (0, 0) is the lower-left pixel";
    EXPECT_EQ(pixel(315, 245), (Rgb{255, 0, 0}));
    EXPECT_EQ(pixel(325, 245), (Rgb{0, 0, 0}));
    EXPECT_EQ(pixel(315, 235), (Rgb{0, 0, 0}));
    EXPECT_EQ(pixel(635, 5), (Rgb{0, 0, 255})) << "design (1280, 720) is the upper-right pixel";
    EXPECT_EQ(pixel(325, 235), (Rgb{0, 0, 255}));
}

TEST_F(SdlRendererTest, BlendModesAndVertexAlpha) {
    // Glows are textured: a white texel tinted by the vertex colour, added to what is there.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    const TextureId glow = renderer->createTexture(1, 1, white);
    ASSERT_NE(glow, 0u);
    renderer->beginFrame(Color4B{100, 0, 0, 255});
    fill(Rect(0, 0, 640, 720), Color4B{0, 100, 0, 255}, BlendMode::Additive, glow);
    fill(Rect(640, 0, 640, 720), Color4B{0, 0, 255, 128}, BlendMode::Alpha);
    renderer->endFrame();
    EXPECT_EQ(renderer->getDrawCallsLastFrame(), 2);
    EXPECT_EQ(pixel(100, 240), (Rgb{100, 100, 0}));
    const Rgb mixed = pixel(500, 240);
    EXPECT_NEAR(mixed[0], 50, 2);
    EXPECT_NEAR(mixed[2], 128, 2);
}

TEST_F(SdlRendererTest, SpritePicturesKeepTheirTopRowAtTheTopAndSurviveADeviceReset) {
    // 1 x 2 picture: green row over a blue row, drawn over the whole design area.
    RefPtr<Texture> texture = Texture::createWithPixels(1, 2, {0, 255, 0, 255, 0, 0, 255, 255});
    texture->setAliasTexParameters();
    RefPtr<Sprite> sprite = Sprite::createWithTexture(texture.get());
    sprite->setAnchorPoint({0, 0});
    sprite->setScale(1280.0f, 360.0f);

    auto drawSprite = [&] {
        renderer->beginFrame(Color4B{0, 0, 0, 255});
        sprite->visit(*renderer, AffineTransform::identity(), Color4B{255, 255, 255, 255});
        renderer->endFrame();
    };
    drawSprite();
    EXPECT_EQ(pixel(320, 60), (Rgb{0, 255, 0}));
    EXPECT_EQ(pixel(320, 420), (Rgb{0, 0, 255}));

    const std::uint32_t generation = renderer->getTextureGeneration();
    renderer->onDeviceReset();
    EXPECT_GT(renderer->getTextureGeneration(), generation);
    SDL_FillRect(surface, nullptr, 0);
    drawSprite();
    EXPECT_EQ(pixel(320, 60), (Rgb{0, 255, 0})) << "the picture was uploaded again";
    EXPECT_EQ(pixel(320, 420), (Rgb{0, 0, 255}));
}

TEST_F(SdlRendererTest, BadUploadsGiveNoTexture) {
    const std::uint8_t pixels[4] = {};
    EXPECT_EQ(renderer->createTexture(0, 1, pixels), 0u);
    EXPECT_EQ(renderer->createTexture(1, 1, nullptr), 0u);
    const TextureId id = renderer->createTexture(1, 1, pixels);
    EXPECT_NE(id, 0u);
    renderer->destroyTexture(id);
    renderer->destroyTexture(id); // already gone: ignored
    EXPECT_NE(renderer->createTexture(1, 1, pixels), id);
}

} // namespace
