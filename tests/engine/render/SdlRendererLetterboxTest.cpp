// The design area kept at its own shape: drawn in the largest box of its shape centred on the
// output, black bars on the rest, by SDL alone and by the renderer's own blending into the
// output's pixels alike.

#include "engine/render/SdlRenderer.h"

#include "engine/base/Rect.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace engine;

namespace {

using Rgb = std::array<int, 3>;

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kYellow{255, 255, 0};

struct Sample {
    int x, y;
    Rgb rgb;
};

struct LetterboxCase {
    const char* what;
    int wide, high;
    // Where the picture must be on the output: columns [left, right), rows [top, bottom).
    PixelBox box;
    std::vector<Sample> inside;
};

// SDL's software renderer drawing into a surface of the window's layout; with `ownBlend` the
// renderer is handed that surface and blends pictures into it itself, as it does in a window.
class LetterboxedOutput {
public:
    LetterboxedOutput(int wide, int high, bool ownBlend) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, wide, high, 32, SDL_PIXELFORMAT_RGB888);
        sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (sdl) {
            renderer = std::make_unique<SdlRenderer>(sdl, ownBlend ? surface : nullptr);
            renderer->keepDesignShape(true);
        }
    }
    ~LetterboxedOutput() {
        renderer.reset();
        if (sdl) {
            SDL_DestroyRenderer(sdl);
        }
        if (surface) {
            SDL_FreeSurface(surface);
        }
    }
    LetterboxedOutput(const LetterboxedOutput&) = delete;
    LetterboxedOutput& operator=(const LetterboxedOutput&) = delete;

    bool isOpen() const { return renderer != nullptr; }

    Rgb pixel(int x, int y) const {
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
        return {static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff),
                static_cast<int>(p & 0xff)};
    }

    // Fills the whole output with a colour no frame draws, so a bar left unpainted shows.
    void soil() { SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 255, 255)); }

    void fill(const Rect& r, Color4B color, TextureId texture = 0) {
        const Vertex quad[4] = {{{r.getMinX(), r.getMinY()}, {0, 1}, color},
                                {{r.getMaxX(), r.getMinY()}, {1, 1}, color},
                                {{r.getMinX(), r.getMaxY()}, {0, 0}, color},
                                {{r.getMaxX(), r.getMaxY()}, {1, 0}, color}};
        const int indices[6] = {0, 1, 2, 2, 1, 3};
        renderer->drawTriangles(texture, BlendMode::Alpha, quad, 4, indices, 6);
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
};

TEST(SdlRendererLetterboxTest, TheDesignAreaKeepsItsShapeInBlackBarsWhateverDrawsBeyondIt) {
    const LetterboxCase cases[] = {
        {"4:3, bars above and below: half a pixel a design unit",
         640,
         480,
         {0, 60, 640, 420},
         {{5, 415, kBlue},    // design (10, 10)
          {635, 65, kRed},    // design (1270, 710): the clear
          {2, 366, kGreen},   // the picture at the left edge
          {302, 62, kGreen},  // the picture across the top edge, inside
          {318, 240, kBlue},  // design (636, 360)
          {322, 238, kRed}}}, // design (644, 364)
        {"wide, bars left and right",
         1000,
         300,
         {233, 0, 766, 300},
         {{237, 295, kBlue},  // design (10, 10)
          {762, 4, kRed},     // design (1270, 710)
          {235, 255, kGreen}, // the picture across the left edge, inside
          {485, 1, kGreen},   // the picture across the top edge, inside
          {497, 152, kBlue},  // design (632, 356)
          {503, 147, kRed}}}, // design (646, 368)
        {"16:9 already: no bars",
         640,
         360,
         {0, 0, 640, 360},
         {{5, 355, kBlue}, {635, 5, kRed}, {2, 306, kGreen}, {302, 2, kGreen}}},
    };
    // A picture twice its size in design units: at a half pixel a unit it is drawn at its own
    // size, elsewhere from a scaled copy.
    std::vector<std::uint8_t> rgba(8 * 8 * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i + 1] = 255;
        rgba[i + 3] = 255;
    }
    for (const LetterboxCase& c : cases) {
        for (bool ownBlend : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.what << (ownBlend ? ", own blend" : ", SDL"));
            LetterboxedOutput output(c.wide, c.high, ownBlend);
            ASSERT_TRUE(output.isOpen()) << SDL_GetError();
            const TextureId picture = output.renderer->createTexture(8, 8, rgba.data());
            ASSERT_NE(picture, 0u);
            // A few frames, so the scaled copies are made and used; the still ones are not
            // drawn again, so each starts on a soiled output and redraws.
            for (int frame = 0; frame < 4; ++frame) {
                output.soil();
                output.renderer->redrawNextFrame();
                output.renderer->beginFrame(Color4B{255, 0, 0, 255});
                output.fill(Rect(0, 0, 640, 360), Color4B{0, 0, 255, 255});
                // Beyond every edge of the design area.
                output.fill(Rect(-200, -200, 1680, 200), Color4B{255, 255, 0, 255});
                output.fill(Rect(-200, 720, 1680, 200), Color4B{255, 255, 0, 255});
                output.fill(Rect(-200, 0, 200, 720), Color4B{255, 255, 0, 255});
                output.fill(Rect(1280, 0, 200, 720), Color4B{255, 255, 0, 255});
                // Half in and half out, across the left edge and the top edge.
                output.fill(Rect(-8, 100, 16, 16), Color4B{255, 255, 255, 255}, picture);
                output.fill(Rect(600, 712, 16, 16), Color4B{255, 255, 255, 255}, picture);
                output.renderer->endFrame();
            }
            const PixelBox drawn = output.renderer->getPictureBox();
            EXPECT_EQ(drawn, c.box)
                << drawn.left << ", " << drawn.top << " .. " << drawn.right << ", " << drawn.bottom;
            int unpainted = 0;
            for (int y = 0; y < c.high; ++y) {
                for (int x = 0; x < c.wide; ++x) {
                    const bool onABar =
                        x < c.box.left || x >= c.box.right || y < c.box.top || y >= c.box.bottom;
                    if (onABar && output.pixel(x, y) != kBlack) {
                        ++unpainted;
                    }
                }
            }
            EXPECT_EQ(unpainted, 0) << "bar pixels that are not black";
            // The design area reaches every edge of the box, and what lies beyond it never
            // shows.
            const int middleX = (c.box.left + c.box.right) / 2;
            const int middleY = (c.box.top + c.box.bottom) / 2;
            for (const Rgb& edge :
                 {output.pixel(c.box.left, middleY), output.pixel(c.box.right - 1, middleY),
                  output.pixel(middleX, c.box.top), output.pixel(middleX, c.box.bottom - 1)}) {
                EXPECT_NE(edge, kBlack);
                EXPECT_NE(edge, kYellow);
            }
            for (const Sample& s : c.inside) {
                EXPECT_EQ(output.pixel(s.x, s.y), s.rgb) << "pixel " << s.x << ", " << s.y;
            }
            output.renderer->destroyTexture(picture);
        }
    }
}

TEST(SdlRendererLetterboxTest, AFrameDrawnOnlyWhereItChangedLeavesTheBarsBlack) {
    // Half a pixel a design unit, the picture at rows 60..420.
    LetterboxedOutput output(640, 480, true);
    ASSERT_TRUE(output.isOpen()) << SDL_GetError();
    const auto frame = [&](float x) {
        output.renderer->beginFrame(Color4B{255, 0, 0, 255});
        output.fill(Rect(x, 700, 40, 40), Color4B{0, 0, 255, 255});
        output.renderer->endFrame();
    };
    frame(100);
    // A small square moving across the top edge is drawn again only around itself.
    frame(140);
    EXPECT_GE(output.renderer->getLastRedrawArea(), 0) << "drawn only where it changed";
    for (int x = 40; x < 120; ++x) {
        for (int y = 40; y < 60; ++y) {
            EXPECT_EQ(output.pixel(x, y), kBlack) << "pixel " << x << ", " << y;
        }
    }
    EXPECT_EQ(output.pixel(75, 62), kBlue);
    EXPECT_EQ(output.pixel(55, 62), kRed);
}

TEST(SdlRendererLetterboxTest, StretchedUnlessAskedToKeepTheShape) {
    LetterboxedOutput output(640, 480, false);
    ASSERT_TRUE(output.isOpen()) << SDL_GetError();
    output.renderer->keepDesignShape(false);
    output.renderer->beginFrame(Color4B{255, 0, 0, 255});
    output.renderer->endFrame();
    EXPECT_EQ(output.renderer->getPictureBox(), (PixelBox{0, 0, 640, 480}));
    EXPECT_EQ(output.pixel(320, 5), kRed);
    EXPECT_EQ(output.pixel(320, 475), kRed);
}

} // namespace
