#include "engine/render/FrameDamage.h"
#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// ---- The changed area of two recorded frames ----

struct Box {
    float left, top, right, bottom; // pixels, y down
};

void addQuad(FrameRecord& frame, TextureId texture, const Box& b, Color4B colour = {}) {
    const std::vector<Vertex> vertices = {{{b.left, b.top}, {0, 0}, colour},
                                          {{b.right, b.top}, {1, 0}, colour},
                                          {{b.left, b.bottom}, {0, 1}, colour},
                                          {{b.right, b.bottom}, {1, 1}, colour}};
    frame.addTriangles(texture, BlendMode::Alpha, vertices, {0, 1, 2, 2, 1, 3});
}

const PixelBox kOutput{0, 0, 1280, 720};

TEST(FrameDamageTest, TheAreaHoldsWhatChangedWhereItWasAndWhereItIs) {
    FrameRecord shown;
    FrameRecord now;
    for (FrameRecord* frame : {&shown, &now}) {
        frame->addClear(Color4B{0, 0, 0, 255});
        addQuad(*frame, 1, {0, 0, 1280, 720});
    }
    addQuad(shown, 2, {100, 200, 140, 220});
    addQuad(now, 2, {110, 190, 150, 210});
    const std::optional<PixelBox> area = changedArea(shown, now, kOutput);
    ASSERT_TRUE(area);
    // Both places, a pixel wider each way for the rasteriser's rounding; the full-screen
    // picture that did not change is not in it.
    EXPECT_EQ(*area, (PixelBox{99, 189, 152, 222}));

    EXPECT_EQ(changedArea(now, now, kOutput), PixelBox{}) << "nothing changed, nothing to draw";
}

TEST(FrameDamageTest, FramesThatDoNotLineUpAreDrawnWhole) {
    struct Case {
        std::string what;
        std::function<void(FrameRecord&)> change;
    };
    const Case cases[] = {
        {"another clear colour", [](FrameRecord& f) { f.addClear(Color4B{9, 9, 9, 255}); }},
        {"another texture", [](FrameRecord& f) { addQuad(f, 3, {0, 0, 10, 10}); }},
        {"a pass into a render target",
         [](FrameRecord& f) {
             f.addBeginTarget(4, Color4B{});
             f.addEndTarget();
         }},
        {"one command more", [](FrameRecord& f) {
             addQuad(f, 2, {0, 0, 10, 10});
             addQuad(f, 5, {0, 0, 10, 10});
         }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameRecord shown;
        shown.addClear(Color4B{0, 0, 0, 255});
        addQuad(shown, 2, {0, 0, 10, 10});
        FrameRecord now;
        now.addClear(Color4B{0, 0, 0, 255});
        c.change(now);
        EXPECT_FALSE(changedArea(shown, now, kOutput));
    }
}

TEST(FrameDamageTest, TheAreaGrowsOverDrawsThatAClipWouldCutBadlyOnly) {
    FrameRecord frame;
    addQuad(frame, 1, {0, 0, 1280, 720});        // safe: it may cross the edge
    addQuad(frame, 2, {90, 90, 130, 130});       // unsafe, crosses the edge: taken in
    addQuad(frame, 2, {125, 125, 300, 140});     // unsafe, overlaps what was taken in
    addQuad(frame, 2, {600, 600, 700, 700});     // unsafe, but far away
    const auto safe = [](const FrameRecord::Command& command, const int*) {
        return command.texture == 1;
    };
    const PixelBox grown = growOverClipUnsafeDraws(frame, PixelBox{100, 100, 120, 120}, kOutput, safe);
    EXPECT_EQ(grown, (PixelBox{89, 89, 302, 142}));
}

// ---- Drawing only the changed area gives the picture a full drawing does ----

// A picture with detail at every pixel, so any other sampling shows.
std::vector<std::uint8_t> noise(int w, int h, bool opaque, std::uint32_t seed) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h * 4));
    std::uint32_t state = seed;
    for (std::uint8_t& byte : rgba) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    if (opaque) {
        for (std::size_t i = 3; i < rgba.size(); i += 4) {
            rgba[i] = 255;
        }
    }
    return rgba;
}

// SDL's software renderer on a 1280 x 720 surface in the window's layout: design units are
// pixels (y up). Told the surface, the renderer blends pictures at their own size itself.
struct Output {
    explicit Output(bool ownBlend) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGB888);
        sdl = SDL_CreateSoftwareRenderer(surface);
        renderer = std::make_unique<SdlRenderer>(sdl, ownBlend ? surface : nullptr);
        background = upload(320, 180, true, 1);
        picture = upload(64, 64, false, 2);
        odd = upload(37, 23, false, 3);
        layer = upload(300, 200, false, 4);
    }
    ~Output() {
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    TextureId upload(int w, int h, bool opaque, std::uint32_t seed) {
        const std::vector<std::uint8_t> pixels = noise(w, h, opaque, seed);
        return renderer->createTexture(w, h, pixels.data());
    }
    std::vector<std::uint32_t> pixels() const {
        std::vector<std::uint32_t> all;
        for (int y = 0; y < surface->h; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
            all.insert(all.end(), row, row + surface->w);
        }
        return all;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    TextureId background = 0;
    TextureId picture = 0;
    TextureId odd = 0;
    TextureId layer = 0;
};

// What moves or changes from one frame to the next.
// How many pixels of two pictures of the same size differ.
int differingPixels(const std::vector<std::uint32_t>& got,
                    const std::vector<std::uint32_t>& expected) {
    int differing = 0;
    for (std::size_t i = 0; i < got.size() && i < expected.size(); ++i) {
        differing += got[i] != expected[i] ? 1 : 0;
    }
    return differing;
}

struct Scene {
    float spriteX = 200;  // a picture drawn at its own size
    float glowX = 400;    // the same picture, added on, at half opacity
    float angle = 0.3f;   // a turned picture: triangles, not a copy
    float oddX = 500;     // a picture scaled from part of a texel: SDL scales it every time
    Vec2 layerAt{-20.6f, 560.3f}; // a large picture at its own size, partly off the output
    std::uint8_t tint = 255;
};

void quad(Renderer& r, TextureId texture, BlendMode blend, float x, float y, float w, float h,
          float u0, float v0, float u1, float v1, Color4B colour) {
    const Vertex v[4] = {{{x, y}, {u0, v1}, colour},
                         {{x + w, y}, {u1, v1}, colour},
                         {{x, y + h}, {u0, v0}, colour},
                         {{x + w, y + h}, {u1, v0}, colour}};
    const int indices[6] = {0, 1, 2, 2, 1, 3};
    r.drawTriangles(texture, blend, v, 4, indices, 6);
}

void draw(Output& out, const Scene& s) {
    Renderer& r = *out.renderer;
    const Color4B white{255, 255, 255, 255};
    r.beginFrame(Color4B{20, 30, 40, 255});
    // The ground, four times its size, and a layer over it at 1.5 times.
    quad(r, out.background, BlendMode::Alpha, 0, 0, 1280, 720, 0, 0, 1, 1, white);
    quad(r, out.layer, BlendMode::Alpha, s.layerAt.x, s.layerAt.y, 300, 200, 0, 0, 1, 1, white);
    quad(r, out.picture, BlendMode::Alpha, 150, 100, 96, 96, 0, 0, 1, 1, white);
    quad(r, out.picture, BlendMode::Alpha, s.spriteX, 150, 64, 64, 0, 0, 1, 1,
         Color4B{s.tint, 255, s.tint, 255});
    quad(r, out.picture, BlendMode::Additive, s.glowX, 120, 64, 64, 0, 0, 1, 1,
         Color4B{255, 255, 255, 128});
    quad(r, out.odd, BlendMode::Alpha, s.oddX, 130, 90, 50, 0.1f, 0.05f, 0.93f, 0.97f, white);
    const float c = std::cos(s.angle) * 40;
    const float n = std::sin(s.angle) * 40;
    const Vertex turned[4] = {{{700 - c + n, 300 - n - c}, {0, 1}, white},
                              {{700 + c + n, 300 + n - c}, {1, 1}, white},
                              {{700 - c - n, 300 - n + c}, {0, 0}, white},
                              {{700 + c - n, 300 + n + c}, {1, 0}, white}};
    const int indices[6] = {0, 1, 2, 2, 1, 3};
    r.drawTriangles(out.picture, BlendMode::Alpha, turned, 4, indices, 6);
    quad(r, 0, BlendMode::Alpha, 180, 180, 300, 20, 0, 0, 1, 1, Color4B{200, 0, 0, 100});
    r.endFrame();
}

// The changed area is drawn with our own blend, the whole frame by SDL alone: the two must
// agree on every pixel.
TEST(FrameDamageTest, DrawingTheChangedAreaOverTheLastFrameEqualsDrawingItWhole) {
    struct Case {
        std::string what;
        std::function<void(Scene&)> change;
    };
    const Case cases[] = {
        {"a picture moves by whole pixels", [](Scene& s) { s.spriteX += 3; }},
        {"a picture moves by part of a pixel", [](Scene& s) { s.spriteX += 0.4f; }},
        {"a picture changes its tint", [](Scene& s) { s.tint = 120; }},
        {"an added glow moves over the others", [](Scene& s) { s.glowX = 180; }},
        {"a turned picture turns", [](Scene& s) { s.angle += 0.05f; }},
        {"a picture moves under one that SDL scales on each draw",
         [](Scene& s) { s.spriteX = 520; }},
        {"a picture scaled on each draw moves", [](Scene& s) { s.oddX += 7; }},
        {"a large picture moves off the lower edge",
         [](Scene& s) { s.layerAt = Vec2{-20.6f, -90.7f}; }},
        {"a large picture moves by part of a pixel",
         [](Scene& s) { s.layerAt = Vec2{-20.1f, 559.9f}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene before;
        Scene after = before;
        c.change(after);

        // Drawn a few times first, so the scaled copies are made and steady.
        Output damaged(true);
        for (int i = 0; i < 3; ++i) {
            damaged.renderer->redrawNextFrame();
            draw(damaged, before);
        }
        draw(damaged, after);
        EXPECT_GE(damaged.renderer->getLastRedrawArea(), 0) << "only the changed area is drawn";
        EXPECT_LT(damaged.renderer->getLastRedrawArea(), 1280 * 720 / 2);

        Output whole(false);
        for (int i = 0; i < 3; ++i) {
            whole.renderer->redrawNextFrame();
            draw(whole, after);
        }
        EXPECT_EQ(whole.renderer->getLastRedrawArea(), -1);
        EXPECT_GT(damaged.renderer->getPixelsBlendedItself(), 0u);
        EXPECT_EQ(whole.renderer->getPixelsBlendedItself(), 0u);
        const std::vector<std::uint32_t> expected = whole.pixels();
        const std::vector<std::uint32_t> got = damaged.pixels();
        ASSERT_EQ(got.size(), expected.size());
        EXPECT_EQ(differingPixels(got, expected), 0);
    }
}

// Tinted pictures at their own size (fading bullets, shadows, coloured flashes) are blended by
// us into the output: a whole frame of them, at whole and part pixels and over the edges, must
// match SDL drawing it alone, pixel for pixel.
TEST(FrameDamageTest, TintedPicturesBlendedByUsMatchSdlDrawingThemAlone) {
    const Color4B tints[] = {{255, 255, 255, 150}, {255, 150, 120, 203}, {200, 100, 50, 255},
                             {0, 0, 0, 150},       {255, 0, 0, 255},     {255, 255, 255, 0},
                             {255, 255, 255, 255}};
    const auto drawTinted = [&](Output& out) {
        Renderer& r = *out.renderer;
        r.beginFrame(Color4B{20, 30, 40, 255});
        quad(r, out.background, BlendMode::Alpha, 0, 0, 1280, 720, 0, 0, 1, 1,
             Color4B{255, 255, 255, 255});
        float x = -30.0f;
        for (int i = 0; i < 60; ++i) {
            const Color4B tint = tints[static_cast<std::size_t>(i) % std::size(tints)];
            const float y = -20.0f + static_cast<float>(i) * 12.3f;
            quad(r, out.picture, BlendMode::Alpha, x, y, 64, 64, 0, 0, 1, 1, tint);
            // Part of a texture, one texel for one pixel.
            quad(r, out.layer, BlendMode::Alpha, 1250.5f - x, y, 30, 40, 0.1f, 0.25f, 0.2f,
                 0.45f, tint);
            x += 21.7f;
        }
        r.endFrame();
    };
    Output ours(true);
    drawTinted(ours);
    Output sdlAlone(false);
    drawTinted(sdlAlone);
    EXPECT_GT(ours.renderer->getPixelsBlendedItself(), 60u * 64u * 64u / 2u);
    EXPECT_EQ(sdlAlone.renderer->getPixelsBlendedItself(), 0u);
    const std::vector<std::uint32_t> expected = sdlAlone.pixels();
    const std::vector<std::uint32_t> got = ours.pixels();
    ASSERT_EQ(got.size(), expected.size());
    EXPECT_EQ(differingPixels(got, expected), 0);
}

// A map layer's picture: clear sea, solid islands and soft shallows in stretches of every
// length, the alphas beside clear and solid at their edges.
std::vector<std::uint8_t> stretches(int w, int h) {
    std::vector<std::uint8_t> rgba = noise(w, h, false, 5);
    for (int y = 0; y < h; ++y) {
        int x = 0;
        for (int stretch = y % 7; x < w; ++stretch) {
            const int length = 1 + (stretch * 5 + y) % 23;
            const std::uint8_t alphas[] = {0, 255, rgba[static_cast<std::size_t>(y * w + x) * 4 + 3],
                                           1, 254};
            const std::uint8_t alpha = alphas[stretch % 5];
            for (int end = std::min(w, x + length); x < end; ++x) {
                rgba[static_cast<std::size_t>(y * w + x) * 4 + 3] = alpha;
            }
        }
    }
    return rgba;
}

// Our blend passes over the clear stretches of a picture and copies the solid ones, which must
// never change its pixels: at its own size, cut by every edge of the output, from part of its
// texture, and from its scaled copy, it must match SDL drawing it alone.
TEST(FrameDamageTest, PicturesOfClearAndSolidStretchesBlendedByUsMatchSdlDrawingThemAlone) {
    const auto drawStretches = [](Output& out, TextureId map) {
        Renderer& r = *out.renderer;
        const Color4B white{255, 255, 255, 255};
        r.beginFrame(Color4B{20, 30, 40, 255});
        quad(r, out.background, BlendMode::Alpha, 0, 0, 1280, 720, 0, 0, 1, 1, white);
        quad(r, map, BlendMode::Alpha, -37, -23, 400, 300, 0, 0, 1, 1, white);
        quad(r, map, BlendMode::Alpha, 1000, 500, 400, 300, 0, 0, 1, 1, white);
        quad(r, map, BlendMode::Alpha, 450, 200, 100, 150, 0.25f, 0.5f, 0.5f, 1.0f, white);
        quad(r, map, BlendMode::Alpha, 600, -100, 800, 600, 0, 0, 1, 1, white);
        r.endFrame();
    };
    const std::vector<std::uint8_t> pixels = stretches(400, 300);
    Output ours(true);
    const TextureId oursMap = ours.renderer->createTexture(400, 300, pixels.data());
    Output sdlAlone(false);
    const TextureId sdlMap = sdlAlone.renderer->createTexture(400, 300, pixels.data());
    // Drawn a few times, so the scaled copy is made and drawn from.
    for (int i = 0; i < 3; ++i) {
        ours.renderer->redrawNextFrame();
        drawStretches(ours, oursMap);
        sdlAlone.renderer->redrawNextFrame();
        drawStretches(sdlAlone, sdlMap);
    }
    EXPECT_GT(ours.renderer->getPixelsBlendedItself(), 3u * 800u * 600u / 2u);
    EXPECT_EQ(sdlAlone.renderer->getPixelsBlendedItself(), 0u);
    const std::vector<std::uint32_t> expected = sdlAlone.pixels();
    const std::vector<std::uint32_t> got = ours.pixels();
    ASSERT_EQ(got.size(), expected.size());
    EXPECT_EQ(differingPixels(got, expected), 0);
}

} // namespace
