// A node drawn through a grid on SDL's software renderer, at the window's full size: the
// battle's bomb shake is this, one cell over the whole 1280 x 720 screen with its corners
// moved a few pixels each.

#include "engine/render/SdlRenderer.h"

#include "engine/director/Director.h"
#include "engine/scene/NodeGrid.h"
#include "tests/engine/scene/QuadNode.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

using namespace engine;

namespace {

constexpr int kWide = 1280;
constexpr int kHigh = 720;

// Every pixel of this picture says where in it it lies: x in red and the low half of green,
// y in blue and the high half of green.
std::vector<std::uint8_t> whereabouts() {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kWide) * kHigh * 4);
    for (int y = 0; y < kHigh; ++y) {
        for (int x = 0; x < kWide; ++x) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * kWide + x) * 4];
            p[0] = static_cast<std::uint8_t>(x & 0xff);
            p[1] = static_cast<std::uint8_t>((x >> 8) | ((y >> 8) << 4));
            p[2] = static_cast<std::uint8_t>(y & 0xff);
            p[3] = 255;
        }
    }
    return rgba;
}

struct Texel {
    int x, y;
};

// SDL's software renderer into a surface laid out as a window's, with the design area one
// pixel per unit, and the whereabouts picture filling a node over the whole screen.
class SdlGridPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWide, kHigh, 32, SDL_PIXELFORMAT_RGB888);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        sdl = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(sdl, nullptr) << SDL_GetError();
        renderer = std::make_unique<SdlRenderer>(sdl, surface);
        const std::vector<std::uint8_t> rgba = whereabouts();
        picture = renderer->createTexture(kWide, kHigh, rgba.data());
        ASSERT_NE(picture, 0u);
        node = Node::create();
        node->setContentSize({kWide, kHigh});
        node->addChild(test::QuadNode::create(picture, {0, 0}, {kWide, kHigh}));
    }
    void TearDown() override {
        node = nullptr;
        Director::getInstance().reset();
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }

    std::vector<std::uint32_t> drawFrame() {
        SDL_FillRect(surface, nullptr, 0);
        renderer->redrawNextFrame();
        renderer->beginFrame(Color4B{0, 0, 0, 255});
        node->visit(*renderer, AffineTransform::identity(), Color4B{255, 255, 255, 255});
        renderer->endFrame();
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWide) * kHigh);
        for (int y = 0; y < kHigh; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
            std::copy(row, row + kWide, pixels.begin() + static_cast<std::ptrdiff_t>(y) * kWide);
        }
        return pixels;
    }

    // The picture's texel that output pixel (x, y) shows.
    static Texel texelAt(const std::vector<std::uint32_t>& pixels, int x, int y) {
        const std::uint32_t p = pixels[static_cast<std::size_t>(y) * kWide + x];
        const int r = static_cast<int>((p >> 16) & 0xff);
        const int g = static_cast<int>((p >> 8) & 0xff);
        const int b = static_cast<int>(p & 0xff);
        return {r | ((g & 0x0f) << 8), b | ((g >> 4) << 8)};
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    TextureId picture = 0;
    RefPtr<Node> node;
};

TEST_F(SdlGridPictureTest, AGridAtRestDrawsTheFrameExactlyAsTheNodeWithoutIt) {
    const std::vector<std::uint32_t> plain = drawFrame();
    ASSERT_EQ(texelAt(plain, 700, 300).x, 700) << "the picture itself";
    RefPtr<NodeGrid> grid = NodeGrid::create({1, 1});
    node->setGrid(grid.get());
    EXPECT_TRUE(drawFrame() == plain) << "through the grid, every corner at rest";
    // Moved and back again: the rest after a shake is the same rest.
    grid->setOffset(1, 1, Vec3{4, -3, 0});
    drawFrame();
    grid->reset();
    EXPECT_TRUE(drawFrame() == plain) << "at rest again after a shaken frame";
}

// The screen point (y down) a design point of the node lands on, and back: the cell's two
// triangles each map the picture affinely, and they agree along the diagonal they share.
struct Triangle {
    std::array<Vec2, 3> screen; // output pixels, y down
    std::array<Vec2, 3> texel;  // picture pixels, y down

    // Barycentric weights of `p`; all at least zero inside.
    std::array<double, 3> weights(Vec2 p) const {
        const Vec2 a = screen[0], b = screen[1], c = screen[2];
        const double area = static_cast<double>(b.x - a.x) * (c.y - a.y) -
                            static_cast<double>(b.y - a.y) * (c.x - a.x);
        const double wb = (static_cast<double>(p.x - a.x) * (c.y - a.y) -
                           static_cast<double>(p.y - a.y) * (c.x - a.x)) /
                          area;
        const double wc = (static_cast<double>(b.x - a.x) * (p.y - a.y) -
                           static_cast<double>(b.y - a.y) * (p.x - a.x)) /
                          area;
        return {1.0 - wb - wc, wb, wc};
    }
    Vec2 texelOf(Vec2 p) const {
        const std::array<double, 3> w = weights(p);
        double x = 0.0;
        double y = 0.0;
        for (int i = 0; i < 3; ++i) {
            x += w[i] * texel[i].x;
            y += w[i] * texel[i].y;
        }
        return {static_cast<float>(x), static_cast<float>(y)};
    }
};

TEST_F(SdlGridPictureTest, AShakenCellShowsThePictureInOnePieceAndNothingFromOutsideIt) {
    struct Case {
        const char* what;
        Vec3 offsets[4]; // lower left, lower right, upper left, upper right
    };
    // Shakes of at most 5 pixels a corner, as the bomb's, and one corner a single pixel.
    const Case cases[] = {
        {"every corner its own way", {{-5, 3, 0}, {4, -5, 0}, {2, 5, 0}, {-3, -4, 0}}},
        {"the corners nearly outward", {{-5, -5, 0}, {5, -4, 0}, {-5, 5, 0}, {4, 5, 0}}},
        {"the corners nearly inward", {{5, 5, 0}, {-5, 4, 0}, {5, -5, 0}, {-4, -5, 0}}},
        {"the upper right corner one pixel right", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RefPtr<NodeGrid> grid = NodeGrid::create({1, 1});
        grid->setOffset(0, 0, c.offsets[0]);
        grid->setOffset(1, 0, c.offsets[1]);
        grid->setOffset(0, 1, c.offsets[2]);
        grid->setOffset(1, 1, c.offsets[3]);
        node->setGrid(grid.get());
        const std::vector<std::uint32_t> pixels = drawFrame();

        // The corners on the screen (y down) and the texels they show.
        auto corner = [&](int i, float x, float y) {
            return Vec2{x + c.offsets[i].x, static_cast<float>(kHigh) - (y + c.offsets[i].y)};
        };
        const Vec2 lowerLeft = corner(0, 0, 0);
        const Vec2 lowerRight = corner(1, kWide, 0);
        const Vec2 upperLeft = corner(2, 0, kHigh);
        const Vec2 upperRight = corner(3, kWide, kHigh);
        const Triangle halves[2] = {
            {{lowerLeft, lowerRight, upperLeft}, {Vec2{0, kHigh}, Vec2{kWide, kHigh}, Vec2{0, 0}}},
            {{upperLeft, lowerRight, upperRight},
             {Vec2{0, 0}, Vec2{kWide, kHigh}, Vec2{kWide, 0}}}};

        int checked = 0;
        int wrong = 0;
        for (int y = 0; y < kHigh; y += 3) {
            for (int x = 0; x < kWide; x += 3) {
                const Vec2 centre{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                // Pixels two or more inside the cell's edges; along the shared diagonal both
                // halves give the same texel, so there either one will do.
                double nearest = 1e9;
                bool inside = false;
                for (const Triangle& half : halves) {
                    const std::array<double, 3> w = half.weights(centre);
                    const double margin = 2.0 / kHigh;
                    const bool deepInside =
                        std::all_of(w.begin(), w.end(), [&](double v) { return v >= margin; });
                    const bool nearTheCell =
                        std::all_of(w.begin(), w.end(), [&](double v) { return v >= -margin; });
                    if (!nearTheCell) {
                        continue;
                    }
                    inside = inside || deepInside;
                    const Vec2 expected = half.texelOf(centre);
                    const Texel shown = texelAt(pixels, x, y);
                    const double off = std::max(std::abs(expected.x - static_cast<float>(shown.x)),
                                                std::abs(expected.y - static_cast<float>(shown.y)));
                    nearest = std::min(nearest, off);
                }
                if (!inside) {
                    continue;
                }
                ++checked;
                // Whole pixels and whole texels each round by under one.
                if (nearest > 2.5) {
                    if (++wrong <= 5) {
                        const Texel shown = texelAt(pixels, x, y);
                        ADD_FAILURE() << "pixel " << x << ", " << y << " shows texel " << shown.x
                                      << ", " << shown.y << ", " << nearest << " from its place";
                    }
                }
            }
        }
        EXPECT_GT(checked, kWide * kHigh / 12);
        EXPECT_EQ(wrong, 0) << "of " << checked << " pixels checked";
    }
}

} // namespace
