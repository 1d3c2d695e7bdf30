/*
 * Runs the real renderer against SDL's software renderer on an in-memory surface, then reads
 * single pixels and the renderer's counters to check what a frame did. In the fixture's tests a
 * frame goes beginFrame, drawTriangles or a node's visit, endFrame, and only then are pixels read.
 * An unchanged frame is not drawn again, so tests that need a redraw change the drawing, reset the
 * device or ask for it with redrawNextFrame. Tests that wipe the surface first do so to make sure
 * that what they read came from the frame just drawn.
 */
#include "engine/render/SdlRenderer.h"

#include "engine/director/Director.h"
#include "engine/scene/NodeGrid.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "tests/engine/scene/QuadNode.h"

#include <SDL.h>
#include <stb_image_write.h>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

using namespace engine;

namespace {

// SDL's software renderer drawing into a plain surface: the real backend, without a window.
class SdlRendererTest : public ::testing::Test {
protected:
    void SetUp() override { open(640, 480); }
    void TearDown() override {
        // Comes before close(), so objects let go here still find the renderer and the SDL
        // renderer alive.
        Director::getInstance().reset(); // gives back what the test autoreleased
        close();
    }

    // RGBA32 puts the bytes in memory in the order red, green, blue, alpha on any machine, which
    // pixel() relies on. The renderer gets the SDL renderer alone, not the surface, so here it
    // draws through SDL. A failed ASSERT leaves only this method, with the later members still
    // null; close() copes with that.
    void open(int w, int h) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        sdl = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(sdl, nullptr) << SDL_GetError();
        renderer = std::make_unique<SdlRenderer>(sdl);
    }
    // Tears down in the reverse order of open(): SdlRenderer uses the SDL renderer, which in turn
    // draws into the surface, so each must go before what it stands on. The null checks cover an
    // open() that stopped half way, and nulling the pointers makes a second call harmless.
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

    // Coordinates are output pixels with y down, the opposite of design space. Rows are found by
    // pitch, not by width, and alpha is dropped. There is no range check, so x and y must lie on
    // the surface.
    std::array<int, 3> pixel(int x, int y) const {
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        const std::uint8_t* p = row + x * 4;
        return {p[0], p[1], p[2]};
    }

    // A design-space rectangle in one colour.
    void fill(const Rect& r, Color4B color, BlendMode blend = BlendMode::Alpha,
              TextureId texture = 0) {
        // Corners go lower left, lower right, upper left, upper right. Design y points up while a
        // texture's first row is its top, so the lower corners take v = 1 and the upper ones v =
        // 0; swapped, textured pictures would be upside down.
        const Vertex quad[4] = {{{r.getMinX(), r.getMinY()}, {0, 1}, color},
                                {{r.getMaxX(), r.getMinY()}, {1, 1}, color},
                                {{r.getMinX(), r.getMaxY()}, {0, 0}, color},
                                {{r.getMaxX(), r.getMaxY()}, {1, 0}, color}};
        // Two triangles sharing the diagonal from lower right (1) to upper left (2).
        const int indices[6] = {0, 1, 2, 2, 1, 3};
        renderer->drawTriangles(texture, blend, quad, 4, indices, 6);
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
};

using Rgb = std::array<int, 3>;

// An RGBA picture as a PNG file's bytes; empty when it cannot be written.
std::vector<std::uint8_t> encodePng(int width, int height, const std::uint8_t* rgba) {
    // The callback appends, so the result is right however many pieces the encoder hands over. The
    // vector's address travels through the void context pointer, since a captureless lambda is
    // needed to pass as a C function pointer. On failure whatever was written is dropped, so
    // callers need only check for an empty result.
    std::vector<std::uint8_t> png;
    auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<const std::uint8_t*>(data);
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        out->insert(out->end(), bytes, bytes + size);
    };
    if (stbi_write_png_to_func(append, &png, width, height, 4, rgba, width * 4) == 0) {
        png.clear();
    }
    return png;
}

// Design (x, y) lands at pixel (x / 2, 480 - y * 2 / 3). The lower-left quarter therefore covers
// columns 0..320 and rows 240..480, and the samples sit five pixels either side of the centre
// (320, 240), where a wrong scale or a flipped axis would show.
TEST_F(SdlRendererTest, DesignAreaIsStretchedOverTheOutputEachAxisOnItsOwn) {
    // 640 x 480 is not 16:9: x is halved, y scaled by 2/3, nothing letter-boxed.
    renderer->beginFrame(Color4B{0, 0, 0, 255});
    fill(Rect(0, 0, 640, 360), Color4B{255, 0, 0, 255});     // lower-left quarter
    fill(Rect(640, 360, 640, 360), Color4B{0, 0, 255, 255}); // upper-right quarter
    renderer->endFrame();
    // Both rectangles use no texture and the same blend mode, so they are joined into one call of
    // four triangles.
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
    // The two fills differ in texture and in blend mode, so they cannot be joined, and there is
    // one switch of each kind between them.
    EXPECT_EQ(renderer->getStateChangesLastFrame().textures, 1);
    EXPECT_EQ(renderer->getStateChangesLastFrame().blends, 1);
    // Additive keeps the ground's red 100 and adds the tint's green 100 on top.
    EXPECT_EQ(pixel(100, 240), (Rgb{100, 100, 0}));
    // Alpha 128 of 255 leaves 100 * 127 / 255, about 50, of the ground's red and brings in 255 *
    // 128 / 255 = 128 of blue. The tolerance of 2 allows for rounding in the blend.
    const Rgb mixed = pixel(500, 240);
    EXPECT_NEAR(mixed[0], 50, 2);
    EXPECT_NEAR(mixed[2], 128, 2);
}

TEST_F(SdlRendererTest, SpritePicturesKeepTheirTopRowAtTheTopAndSurviveADeviceReset) {
    // 1 x 2 picture: green row over a blue row, drawn over the whole design area.
    RefPtr<Texture> texture = Texture::createWithPixels(1, 2, {0, 255, 0, 255, 0, 0, 255, 255});
    texture->setAliasTexParameters();
    RefPtr<Sprite> sprite = Sprite::createWithTexture(texture.get());
    // With the anchor at the lower-left corner the sprite grows from the design origin, so 1 x
    // 1280 by 2 x 360 units covers exactly 1280 x 720. The texel border then falls on pixel row
    // 240, between the two sampled rows 60 and 420.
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

    // The generation must rise on a reset, because the texture ids handed out before it no longer
    // stand for anything and the pictures have to be uploaded again.
    const std::uint32_t generation = renderer->getTextureGeneration();
    renderer->onDeviceReset();
    EXPECT_GT(renderer->getTextureGeneration(), generation);
    // Blackens the output, so the colours checked next can only come from the second draw. The
    // drawing itself is unchanged; it is the reset that keeps the frame from being skipped.
    SDL_FillRect(surface, nullptr, 0);
    drawSprite();
    EXPECT_EQ(pixel(320, 60), (Rgb{0, 255, 0})) << "the picture was uploaded again";
    EXPECT_EQ(pixel(320, 420), (Rgb{0, 0, 255}));
}

// Follows the decode count through the picture's life: 0 after loading, 1 after the first draw,
// still 1 after the second, and 2 once a reset has thrown the upload away. The decoded pixels are
// dropped after each upload, so the kept PNG bytes are what the second decode works from.
TEST_F(SdlRendererTest, APictureFileIsDecodedOnItsFirstDrawAndAgainOnlyForADeviceReset) {
    // 1 x 2 PNG: green row over a blue row.
    const std::uint8_t rows[8] = {0, 255, 0, 255, 0, 0, 255, 255};
    const std::vector<std::uint8_t> png = encodePng(1, 2, rows);
    ASSERT_FALSE(png.empty());
    RefPtr<Texture> texture = Texture::createWithImageData(png, "rows.png");
    ASSERT_NE(texture.get(), nullptr);
    texture->setAliasTexParameters();
    RefPtr<Sprite> sprite = Sprite::createWithTexture(texture.get());
    sprite->setAnchorPoint({0, 0});
    sprite->setScale(1280.0f, 360.0f);
    EXPECT_EQ(texture->getDecodeCount(), 0) << "measuring needs no pixels";

    auto drawSprite = [&] {
        renderer->beginFrame(Color4B{0, 0, 0, 255});
        sprite->visit(*renderer, AffineTransform::identity(), Color4B{255, 255, 255, 255});
        renderer->endFrame();
    };
    drawSprite();
    EXPECT_EQ(texture->getDecodeCount(), 1);
    EXPECT_FALSE(texture->hasPixels()) << "the renderer holds the pixels; ours are let go";
    EXPECT_EQ(pixel(320, 60), (Rgb{0, 255, 0}));
    EXPECT_EQ(pixel(320, 420), (Rgb{0, 0, 255}));
    drawSprite();
    EXPECT_EQ(texture->getDecodeCount(), 1) << "drawing again uses the renderer's copy";
    renderer->onDeviceReset();
    SDL_FillRect(surface, nullptr, 0);
    drawSprite();
    EXPECT_EQ(pixel(320, 60), (Rgb{0, 255, 0})) << "decoded again from the kept file";
    EXPECT_EQ(pixel(320, 420), (Rgb{0, 0, 255}));
    EXPECT_EQ(texture->getDecodeCount(), 2);
    EXPECT_FALSE(texture->hasPixels());
}

TEST_F(SdlRendererTest, APictureMadeFromPixelsKeepsThemAfterItsUploadForADeviceReset) {
    // Nothing else could give them again: a re-rendered label, a picture put together in memory.
    // One made from a file and then replaced by setPixels is such a picture too.
    const std::vector<std::uint8_t> red(4 * 4 * 4, 255);
    // Starts as opaque white and has red and blue taken out of each pixel, which leaves opaque
    // green.
    std::vector<std::uint8_t> green(4 * 4 * 4, 255);
    for (std::size_t i = 0; i < green.size(); i += 4) {
        green[i] = 0;
        green[i + 2] = 0;
    }
    // Every byte of this picture is 255, so the file shows opaque white. If a reset fell back to
    // the file instead of the pixels set later, the sampled pixel would be white and not green.
    const std::vector<std::uint8_t> png = encodePng(4, 4, red.data());
    ASSERT_FALSE(png.empty());
    RefPtr<Texture> made = Texture::createWithPixels(4, 4, green);
    RefPtr<Texture> replaced = Texture::createWithImageData(png, "red.png");
    ASSERT_NE(made.get(), nullptr);
    ASSERT_NE(replaced.get(), nullptr);
    // Replaces the picture before anything is drawn, so the file never needs decoding and the
    // decode count checked at the end stays 0 for this texture too.
    ASSERT_TRUE(replaced->setPixels(4, 4, green));

    for (Texture* texture : {made.get(), replaced.get()}) {
        SCOPED_TRACE(texture == made.get() ? "made from pixels" : "replaced by setPixels");
        RefPtr<Sprite> sprite = Sprite::createWithTexture(texture);
        sprite->setAnchorPoint({0, 0});
        // Four texels at 320 and at 180 units each fill the 1280 x 720 design area, so the sample
        // at the centre of the output lies on the picture.
        sprite->setScale(320.0f, 180.0f);
        auto drawSprite = [&] {
            renderer->beginFrame(Color4B{0, 0, 0, 255});
            sprite->visit(*renderer, AffineTransform::identity(), Color4B{255, 255, 255, 255});
            renderer->endFrame();
        };
        drawSprite();
        // Unlike a picture from a file, this one must still hold its pixels after the upload,
        // since they are the only source for the next one.
        EXPECT_TRUE(texture->hasPixels());
        renderer->onDeviceReset();
        SDL_FillRect(surface, nullptr, 0);
        drawSprite();
        EXPECT_EQ(pixel(320, 240), (Rgb{0, 255, 0}));
        EXPECT_EQ(texture->getPixels(), green);
        EXPECT_EQ(texture->getDecodeCount(), 0);
    }
}

// The rectangle covers columns 0..320 and rows 240..480, so (100, 400) lies in it. The counters go
// up by exactly one per frame, either presented or skipped, and show which way each frame went.
TEST_F(SdlRendererTest, AStillPictureIsPresentedOnceUntilItChangesOrIsLost) {
    const auto frame = [&](Color4B color) {
        renderer->beginFrame(Color4B{0, 0, 0, 255});
        fill(Rect(0, 0, 640, 360), color);
        renderer->endFrame();
    };
    frame(Color4B{255, 0, 0, 255});
    EXPECT_EQ(renderer->getFramesPresented(), 1u);
    EXPECT_EQ(pixel(100, 400), (Rgb{255, 0, 0}));
    frame(Color4B{255, 0, 0, 255});
    EXPECT_EQ(renderer->getFramesPresented(), 1u);
    EXPECT_EQ(renderer->getFramesSkipped(), 1u);
    EXPECT_EQ(renderer->getDrawCallsLastFrame(), 1) << "a skipped frame still counts its calls";
    frame(Color4B{0, 255, 0, 255});
    EXPECT_EQ(renderer->getFramesPresented(), 2u);
    EXPECT_EQ(pixel(100, 400), (Rgb{0, 255, 0}));

    // The window's pixels are lost (uncovered, say): a still frame is not drawn on its own...
    SDL_FillRect(surface, nullptr, 0);
    // The same drawing again is skipped even though the surface was wiped: the renderer compares
    // what it is asked to draw, not what the output holds. The sample therefore stays black.
    frame(Color4B{0, 255, 0, 255});
    EXPECT_EQ(renderer->getFramesSkipped(), 2u);
    EXPECT_EQ(pixel(100, 400), (Rgb{0, 0, 0}));
    // ...but when the host says so.
    renderer->redrawNextFrame();
    frame(Color4B{0, 255, 0, 255});
    EXPECT_EQ(renderer->getFramesPresented(), 3u);
    EXPECT_EQ(pixel(100, 400), (Rgb{0, 255, 0}));
}

TEST_F(SdlRendererTest, TheHostSeesEveryPresentedFrameDrawnAndDrawsOverIt) {
    std::vector<Rgb> seen;
    // The callback runs once for each presented frame, after the picture is drawn and before it is
    // shown. It reads the sample first and draws second, so what it records is the game's own
    // picture.
    renderer->setBeforePresent([&](SDL_Renderer* sdlRenderer) {
        EXPECT_EQ(sdlRenderer, sdl);
        std::uint8_t rgba[4] = {};
        const SDL_Rect one{100, 400, 1, 1};
        // Reads a single pixel, so a row is 4 bytes long. A failed ASSERT leaves only the
        // callback; the missing entry then also fails the comparison of seen below.
        ASSERT_EQ(SDL_RenderReadPixels(sdlRenderer, &one, SDL_PIXELFORMAT_RGBA32, rgba, 4), 0)
            << SDL_GetError();
        seen.push_back(Rgb{rgba[0], rgba[1], rgba[2]});
        // What the host draws here ends up on the screen, over the game's picture.
        SDL_SetRenderDrawColor(sdlRenderer, 0, 0, 255, 255);
        const SDL_Rect corner{0, 0, 10, 10};
        SDL_RenderFillRect(sdlRenderer, &corner);
    });
    const auto frame = [&](Color4B color) {
        renderer->beginFrame(Color4B{0, 0, 0, 255});
        fill(Rect(0, 0, 640, 360), color);
        renderer->endFrame();
    };
    frame(Color4B{255, 0, 0, 255});
    frame(Color4B{255, 0, 0, 255}); // the same picture: not presented, not seen
    frame(Color4B{0, 255, 0, 255});
    // Three frames but two entries, as the repeated red one never reached the callback.
    EXPECT_EQ(seen, (std::vector<Rgb>{{255, 0, 0}, {0, 255, 0}}));
    // The corner lies outside the game's rectangle, on the black clear, so blue here shows that
    // the host's drawing came last.
    EXPECT_EQ(pixel(5, 5), (Rgb{0, 0, 255}));
    EXPECT_EQ(pixel(100, 400), (Rgb{0, 255, 0}));
}

// In each case the vertices, colours and texture id stay the same, and only something behind them
// changes. A renderer that compared the draw calls alone would skip the last frame and leave an
// outdated picture on the output.
TEST_F(SdlRendererTest, WhatChangesAPictureWithoutChangingTheDrawingRedrawsIt) {
    struct Case {
        const char* what;
        std::function<void(TextureId)> change;
    };
    const Case cases[] = {
        {"its texture's sampling", [&](TextureId t) { renderer->setTextureSmoothing(t, false); }},
        {"a texture freed", [&](TextureId) {
             const std::uint8_t blue[4] = {0, 0, 255, 255};
             // This texture is made and freed without ever being drawn; freeing it is enough to
             // make the next frame count as changed.
             renderer->destroyTexture(renderer->createTexture(1, 1, blue));
         }},
        {"a lost device", [&](TextureId) { renderer->onDeviceReset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::uint8_t white[4] = {255, 255, 255, 255};
        const TextureId texture = renderer->createTexture(1, 1, white);
        const auto frame = [&] {
            renderer->beginFrame(Color4B{0, 0, 0, 255});
            fill(Rect(0, 0, 640, 360), Color4B{255, 255, 255, 255}, BlendMode::Alpha, texture);
            renderer->endFrame();
        };
        frame();
        // Taken afresh for each case, because one renderer serves all of them and its count runs
        // on. The second frame proves that the picture was still before the change, so the one
        // extra present afterwards is due to the change alone.
        const std::uint64_t presented = renderer->getFramesPresented();
        frame();
        EXPECT_EQ(renderer->getFramesPresented(), presented);
        c.change(texture);
        frame();
        EXPECT_EQ(renderer->getFramesPresented(), presented + 1);
        renderer->destroyTexture(texture);
    }
}

// Whether a frame is drawn is settled at its end, so a call made earlier still needs its texture
// then. Freeing one in mid-frame must therefore wait until endFrame is done. The id goes on being
// accepted until that point, as the second fill uses it after destroyTexture.
TEST_F(SdlRendererTest, ATextureFreedWhileAFrameIsDrawnStillShowsInThatFrame) {
    const std::uint8_t green[4] = {0, 255, 0, 255};
    const TextureId texture = renderer->createTexture(1, 1, green);
    renderer->beginFrame(Color4B{0, 0, 0, 255});
    fill(Rect(0, 0, 640, 360), Color4B{255, 255, 255, 255}, BlendMode::Alpha, texture);
    renderer->destroyTexture(texture);
    fill(Rect(640, 0, 640, 360), Color4B{255, 255, 255, 255}, BlendMode::Alpha, texture);
    renderer->endFrame();
    EXPECT_EQ(pixel(100, 400), (Rgb{0, 255, 0}));
    // Once the frame is out, the texture is gone: drawing with it draws nothing.
    renderer->beginFrame(Color4B{0, 0, 0, 255});
    fill(Rect(0, 0, 640, 360), Color4B{255, 255, 255, 255}, BlendMode::Alpha, texture);
    renderer->endFrame();
    // The fill with the dead id adds nothing, not even a plain white rectangle in the vertex
    // colour, so the clear shows through.
    EXPECT_EQ(pixel(100, 400), (Rgb{0, 0, 0}));
}

// An id of 0 means no texture, and it is what a zero size or missing pixels give.
TEST_F(SdlRendererTest, BadUploadsGiveNoTexture) {
    const std::uint8_t pixels[4] = {};
    EXPECT_EQ(renderer->createTexture(0, 1, pixels), 0u);
    EXPECT_EQ(renderer->createTexture(1, 1, nullptr), 0u);
    const TextureId id = renderer->createTexture(1, 1, pixels);
    EXPECT_NE(id, 0u);
    renderer->destroyTexture(id);
    renderer->destroyTexture(id); // already gone: ignored
    // A freed id is not handed out again by the next upload, so someone still holding the old one
    // does not end up drawing another picture.
    EXPECT_NE(renderer->createTexture(1, 1, pixels), id);
}

// A 400 x 300 node at design (200, 150) holding four coloured quarters: red lower left, green
// lower right, blue upper left, white upper right.
RefPtr<Node> quarteredNode() {
    RefPtr<Node> node = Node::create();
    node->setPosition({200, 150});
    // The node draws nothing itself, but its content size sets the area the grid spans: design
    // (200..600, 150..450) at rest. The four 200 x 150 quarters below fill it without gaps.
    node->setContentSize({400, 300});
    struct Quarter {
        Vec2 at;
        Color3B color;
    };
    const Quarter quarters[] = {{{0, 0}, {255, 0, 0}},
                                {{200, 0}, {0, 255, 0}},
                                {{0, 150}, {0, 0, 255}},
                                {{200, 150}, {255, 255, 255}}};
    for (const Quarter& q : quarters) {
        Node* quad = test::QuadNode::create(0, q.at, {200, 150});
        quad->setColor(q.color);
        node->addChild(quad);
    }
    return node;
}

// A point of the output in pixels, y down, and the exact colour it must show.
struct PixelSample {
    int x, y;
    Rgb rgb;
};

struct GridPictureCase {
    const char* what;
    // How far each corner moves from its place at rest, in design units with y up.
    Vec3 offsets[4]; // lower left, lower right, upper left, upper right
    std::vector<PixelSample> samples;
};

// Each sample can be traced back: pixel (200, 290) is design (400, 285). In the first case the
// moved picture's centre is (500, 360), so that point is in the lower-left quarter and red. In the
// second, pixel (400, 330) is design (800, 225), beyond the node's own right edge at 600, so only
// a picture that was really stretched can be green there.
TEST_F(SdlRendererTest, AGridDrawsThePictureOfItsNodeWhereItsCornersPutIt) {
    // The output is 640 x 480: design x halves, design y goes to 480 - y * 2 / 3.
    const GridPictureCase cases[] = {
        {"every corner 100 right and 60 up: the picture spans design (300..700, 210..510)",
         {{100, 60, 0}, {100, 60, 0}, {100, 60, 0}, {100, 60, 0}},
         {{200, 290, {255, 0, 0}},
          {300, 290, {0, 255, 0}},
          {200, 190, {0, 0, 255}},
          {300, 190, {255, 255, 255}},
          {125, 346, {0, 0, 0}}, // design (250, 200): inside the node, left of the picture
          {340, 145, {255, 255, 255}}}},
        {"the right corners 400 further right: twice as wide, design (200..1000, 150..450)",
         {{0, 0, 0}, {400, 0, 0}, {0, 0, 0}, {400, 0, 0}},
         {{200, 330, {255, 0, 0}},
          {400, 330, {0, 255, 0}},
          {200, 230, {0, 0, 255}},
          {400, 230, {255, 255, 255}},
          {550, 280, {0, 0, 0}}}}, // design (1100, 300): beyond the stretched picture
    };
    for (const GridPictureCase& c : cases) {
        SCOPED_TRACE(c.what);
        RefPtr<Node> node = quarteredNode();
        RefPtr<NodeGrid> grid = NodeGrid::create({1, 1});
        // A 1 x 1 grid has 2 x 2 corners, addressed by column and then row from the lower left.
        // The offsets are listed row by row, so the third one belongs to (0, 1), the upper left.
        grid->setOffset(0, 0, c.offsets[0]);
        grid->setOffset(1, 0, c.offsets[1]);
        grid->setOffset(0, 1, c.offsets[2]);
        grid->setOffset(1, 1, c.offsets[3]);
        node->setGrid(grid.get());
        // The second pass reuses the same node and grid after the reset at the end of the first,
        // so the picture's target has to be made again. Without that reset the second frame would
        // also be skipped as unchanged.
        for (const char* pass : {"first draw", "after a device reset"}) {
            SCOPED_TRACE(pass);
            SDL_FillRect(surface, nullptr, 0);
            renderer->beginFrame(Color4B{0, 0, 0, 255});
            node->visit(*renderer, AffineTransform::identity(), Color4B{255, 255, 255, 255});
            renderer->endFrame();
            // The four quarters share texture and blend mode and become one call into the grid's
            // picture; drawing that picture onto the output is the second.
            EXPECT_EQ(renderer->getDrawCallsLastFrame(), 2) << "the quarters, then the picture";
            for (const PixelSample& p : c.samples) {
                EXPECT_EQ(pixel(p.x, p.y), p.rgb) << "pixel " << p.x << ", " << p.y;
            }
            // The device lost every texture, the picture's target with them.
            renderer->onDeviceReset();
        }
    }
}

// The first draw has only two pixels across for the four stripes, so half of them are lost in its
// picture. If that picture were kept and enlarged after the change of design size, the stripes
// could not come back; it has to be made anew at the finer scale.
TEST_F(SdlRendererTest, AGridPictureKeepsThePixelsOfTheOutputWhenItsScaleChanges) {
    // Four stripes one design unit wide, red and blue. At the start the output has half a
    // pixel per design unit, too few to hold them; at design 320 x 240 it has two.
    RefPtr<Node> node = Node::create();
    node->setPosition({10, 10});
    node->setContentSize({4, 2});
    for (int i = 0; i < 4; ++i) {
        Node* stripe = test::QuadNode::create(0, {static_cast<float>(i), 0}, {1, 2});
        stripe->setColor(i % 2 == 0 ? Color3B{255, 0, 0} : Color3B{0, 0, 255});
        node->addChild(stripe);
    }
    node->setGrid(NodeGrid::create({1, 1}));
    auto draw = [&] {
        renderer->beginFrame(Color4B{0, 0, 0, 255});
        node->visit(*renderer, AffineTransform::identity(), Color4B{255, 255, 255, 255});
        renderer->endFrame();
    };
    draw();
    // 640 x 480 pixels over 320 x 240 units gives two pixels a unit on both axes, where the first
    // draw had half a pixel across.
    renderer->setDesignSize({320, 240});
    draw();
    // Design (10..14, 10..12) is pixels x 20..28, y 456..460: two pixels a stripe.
    for (int x = 20; x < 28; ++x) {
        // Pixels 20 and 21 give 0 and are red, 22 and 23 give 1 and are blue, 24 and 25 give 2,
        // which is even, and are red again. Row 458 is in the middle of the stripes' height.
        const Rgb expected = (x - 20) / 2 % 2 == 0 ? Rgb{255, 0, 0} : Rgb{0, 0, 255};
        EXPECT_EQ(pixel(x, 458), expected) << "pixel x " << x;
    }
}

} // namespace

namespace {

// A clear is wasted work when a picture hides all of it, but leaving it out in any other case
// would let the previous frame show. The cases differ by one condition each: the first meets both,
// the second fails on coverage and the third on opacity.
TEST_F(SdlRendererTest, TheClearIsLeftOutOnlyUnderAnOpaquePictureOverTheWholeOutput) {
    struct Case {
        const char* what;
        float width;       // design units the picture covers from the left
        std::uint8_t alpha; // of its pixels
        // Where the clear's red shows: in the last column, and well inside.
        bool redAtTheEdge;
        bool redInside;
    };
    // 1276 units end at pixel 638, so the last column, 639, keeps the clear's red. Alpha 200 lets
    // 255 * 55 / 255 = 55 of the red through everywhere, which is why the checks ask for more than
    // zero and not for a full red.
    const Case cases[] = {{"opaque over everything", 1280, 255, false, false},
                          {"opaque, a column short", 1276, 255, true, false},
                          {"over everything, see-through", 1280, 200, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drawn at twice its size, so it is drawn from a scaled copy once that is made.
        std::vector<std::uint8_t> rgba(320 * 240 * 4);
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i + 2] = 255;
            rgba[i + 3] = c.alpha;
        }
        const TextureId picture = renderer->createTexture(320, 240, rgba.data());
        ASSERT_NE(picture, 0u);
        // Several frames are needed because a scaled copy is made only for a picture wanted at the
        // same size again. The pixels are read after the last frame, when the copy is in use.
        for (int i = 0; i < 4; ++i) {
            // Whatever the last frame left is gone before each frame.
            SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 255, 0));
            // Without this the repeated frames would be skipped, and the green filled in above
            // would stay on the output.
            renderer->redrawNextFrame();
            renderer->beginFrame(Color4B{255, 0, 0, 255});
            fill(Rect(0, 0, c.width, 720), Color4B{255, 255, 255, 255}, BlendMode::Alpha,
                 picture);
            renderer->endFrame();
        }
        // Neither the clear nor the picture has any green, so green here can only be the surface's
        // old content showing where nothing was painted.
        EXPECT_EQ(pixel(639, 240)[1], 0) << "never a pixel of the frame before";
        EXPECT_EQ(pixel(639, 240)[0] > 0, c.redAtTheEdge);
        EXPECT_EQ(pixel(100, 240)[0] > 0, c.redInside);
        renderer->destroyTexture(picture);
    }
}

} // namespace

namespace {

// Mirrored pictures are not copies SDL cuts out; near an edge of the output they must still
// be drawn exactly as SDL draws them, however little of them shows.
TEST(SdlRendererEdgeTest, APictureReachingJustInsideAnEdgeIsDrawnAsSdlDrawsIt) {
    std::vector<std::uint8_t> rgba(16 * 16 * 4);
    for (std::size_t i = 0; i < rgba.size(); ++i) {
        // The values wrap past 255 and fill alpha as well as colour, so neighbouring texels differ
        // in both. A picture off by a texel, or blended differently, then gives different pixels.
        rgba[i] = static_cast<std::uint8_t>(i * 37 + 11);
    }
    struct Case {
        const char* what;
        float left; // pixels, y down
        float top;
    };
    // Each shows two or three pixels of itself.
    const Case cases[] = {{"left edge", -13.6f, 20}, {"right edge", 317.5f, 20},
                          {"top edge", 20, -13.6f},  {"bottom edge", 20, 237.4f},
                          {"corner", -13.6f, -13.6f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::vector<std::uint32_t>> pictures;
        // Draws the same scene twice on fresh surfaces: first through the renderer, then by plain
        // SDL calls as the reference. Both passes must use the same clear colour, blending and
        // filtering, or the comparison would say nothing about the edges.
        for (bool throughSdlAlone : {false, true}) {
            SDL_Surface* surface =
                SDL_CreateRGBSurfaceWithFormat(0, 320, 240, 32, SDL_PIXELFORMAT_RGB888);
            SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
            ASSERT_TRUE(surface && sdl);
            const float l = c.left;
            const float t = c.top;
            {
                // Handed the surface as well, the renderer can blend pictures into its pixels
                // itself, which is the path compared with SDL here. The enclosing block ends its
                // life before the SDL renderer and the surface are destroyed.
                SdlRenderer renderer(sdl, surface);
                // Makes a design unit one pixel, so the only conversion left between the two
                // spaces is the flip of y.
                renderer.setDesignSize(Size{320, 240});
                const TextureId texture = renderer.createTexture(16, 16, rgba.data());
                // Mirrored left to right; design y is up.
                const Color4B white{255, 255, 255, 255};
                // The left corners take u = 1 and the right ones u = 0, which mirrors the picture.
                // The first two corners are the upper ones: with t = 20 they lie at design y 220,
                // the lower ones at 204.
                const Vertex v[4] = {{{l, 240 - t}, {1, 0}, white},
                                     {{l + 16, 240 - t}, {0, 0}, white},
                                     {{l, 240 - t - 16}, {1, 1}, white},
                                     {{l + 16, 240 - t - 16}, {0, 1}, white}};
                const int indices[6] = {0, 1, 2, 2, 1, 3};
                if (throughSdlAlone) {
                    SDL_Texture* raw = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ABGR8888,
                                                         SDL_TEXTUREACCESS_STATIC, 16, 16);
                    SDL_UpdateTexture(raw, nullptr, rgba.data(), 16 * 4);
                    SDL_SetTextureBlendMode(raw, SDL_BLENDMODE_BLEND);
                    SDL_SetTextureScaleMode(raw, SDL_ScaleModeLinear);
                    SDL_SetRenderDrawColor(sdl, 1, 2, 3, 255);
                    SDL_RenderClear(sdl);
                    Vertex flipped[4];
                    for (int i = 0; i < 4; ++i) {
                        flipped[i] = v[i];
                        // SDL's y points down and no renderer converts it in this pass, so 240 - t
                        // becomes t again.
                        flipped[i].position.y = 240 - v[i].position.y;
                    }
                    const int stride = static_cast<int>(sizeof(Vertex));
                    // SDL reads positions, colours and texture coordinates straight out of the
                    // Vertex array, stepping by its size. This needs x and y, u and v to be
                    // adjacent floats and the colour to be laid out as an SDL_Color.
                    SDL_RenderGeometryRaw(sdl, raw, &flipped[0].position.x, stride,
                                          reinterpret_cast<const SDL_Color*>(&flipped[0].color),
                                          stride, &flipped[0].texCoord.x, stride, 4, indices, 6,
                                          sizeof(int));
                    // SDL may queue its draw calls; presenting carries them out into the surface,
                    // so it must come before the texture is destroyed and the pixels are read.
                    SDL_RenderPresent(sdl);
                    SDL_DestroyTexture(raw);
                } else {
                    renderer.beginFrame(Color4B{1, 2, 3, 255});
                    renderer.drawTriangles(texture, BlendMode::Alpha, v, 4, indices, 6);
                    renderer.endFrame();
                }
            }
            // Read as one run of 320 * 240 words, which holds because rows of 32-bit pixels have
            // no padding. The copy has to be taken before the surface is freed.
            const auto* p = static_cast<const std::uint32_t*>(surface->pixels);
            pictures.emplace_back(p, p + 320 * 240);
            SDL_DestroyRenderer(sdl);
            SDL_FreeSurface(surface);
        }
        // Compares every pixel of the output without tolerance, so stray pixels far from the
        // picture count as well.
        EXPECT_EQ(pictures[0], pictures[1]);
    }
}

} // namespace
