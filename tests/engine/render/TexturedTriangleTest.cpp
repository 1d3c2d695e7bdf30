#include "engine/render/TexturedTriangle.h"

#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <random>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Where our rasteriser replaces SDL's, a pixel may lie this far from SDL's in any channel: the
// rasteriser keeps SDL's rules (corners cut to whole pixels, the top-left rule, one texel per
// pixel centre, SDL's blend arithmetic), so today the two agree exactly; the bound leaves room
// for a blend rounded another way, never for a texel or a pixel gone astray, which would move
// a channel by far more. Which pixels are covered must agree exactly.
constexpr int kLargestChannelDifference = 2;

constexpr int kWide = 320;
constexpr int kHigh = 240;
// The output before the picture: no red at all, so a covered pixel shows by its red (every
// texel has red and some alpha), and blue, to show the destination's part of a blend.
constexpr Color4B kBackground{0, 40, 200, 255};

// A picture of 24 x 16 whose texels all differ, each with red and some alpha.
std::vector<std::uint8_t> pictureRgba(int wide, int high) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(wide) * high * 4);
    for (int y = 0; y < high; ++y) {
        for (int x = 0; x < wide; ++x) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * wide + x) * 4];
            p[0] = static_cast<std::uint8_t>(128 + x * 5);
            p[1] = static_cast<std::uint8_t>(y * 15);
            p[2] = static_cast<std::uint8_t>((x * 37 + y * 11) & 0xff);
            p[3] = static_cast<std::uint8_t>((x + y) % 3 == 0 ? 255 : 64 + (x * 7 + y * 13) % 190);
        }
    }
    return rgba;
}

struct Quad {
    // The picture's centre in design units (y up), its turn in degrees (counter-clockwise on
    // the screen), its scale and tint.
    float x = 160.0f;
    float y = 120.0f;
    float degrees = 0.0f;
    float scale = 1.0f;
    Color4B tint{255, 255, 255, 255};
    bool mirrored = false;
};

// The quad's four corners as a sprite gives them: design units, y up, v down the picture.
std::vector<Vertex> cornersOf(const Quad& q, int wide, int high) {
    const float radians = q.degrees * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(radians);
    float s = std::sin(radians);
    if (std::fmod(q.degrees, 90.0f) == 0.0f) {
        // Quarter turns exactly, as a sprite's own transform gives them.
        c = std::round(c);
        s = std::round(s);
    }
    const float hw = static_cast<float>(wide) * q.scale / 2.0f;
    const float hh = static_cast<float>(high) * q.scale / 2.0f;
    const float u0 = q.mirrored ? 1.0f : 0.0f;
    const float u1 = 1.0f - u0;
    const float local[4][4] = {
        {-hw, -hh, u0, 1}, {hw, -hh, u1, 1}, {-hw, hh, u0, 0}, {hw, hh, u1, 0}};
    std::vector<Vertex> corners;
    for (const auto& l : local) {
        corners.push_back(Vertex{{q.x + c * l[0] - s * l[1], q.y + s * l[0] + c * l[1]},
                                 {l[2], l[3]},
                                 q.tint});
    }
    return corners;
}

constexpr int kIndices[6] = {0, 1, 2, 2, 1, 3};

struct Drawn {
    std::vector<std::uint32_t> pixels;
    std::uint64_t trianglesDrawnItself = 0;
};

// The quads drawn by SdlRenderer on SDL's software renderer into a window-like surface.
Drawn drawnByUs(const std::vector<Quad>& quads, bool smooth, BlendMode blend) {
    Drawn drawn;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kWide, kHigh, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!sdl) {
        ADD_FAILURE() << SDL_GetError();
        return drawn;
    }
    {
        SdlRenderer renderer(sdl, surface);
        renderer.setDesignSize(Size{kWide, kHigh});
        const std::vector<std::uint8_t> rgba = pictureRgba(24, 16);
        const TextureId texture = renderer.createTexture(24, 16, rgba.data());
        renderer.setTextureSmoothing(texture, smooth);
        renderer.beginFrame(kBackground);
        for (const Quad& q : quads) {
            const std::vector<Vertex> corners = cornersOf(q, 24, 16);
            renderer.drawTriangles(texture, blend, corners.data(), 4, kIndices, 6);
        }
        renderer.endFrame();
        drawn.trianglesDrawnItself = renderer.getTrianglesDrawnItself();
    }
    const auto* p = static_cast<const std::uint32_t*>(surface->pixels);
    drawn.pixels.assign(p, p + kWide * kHigh);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    return drawn;
}

// The same quads handed to SDL's own geometry path, as SdlRenderer would without its own.
std::vector<std::uint32_t> drawnBySdl(const std::vector<Quad>& quads, bool smooth,
                                      BlendMode blend) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kWide, kHigh, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!sdl) {
        ADD_FAILURE() << SDL_GetError();
        return {};
    }
    const std::vector<std::uint8_t> rgba = pictureRgba(24, 16);
    SDL_Texture* texture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ABGR8888,
                                             SDL_TEXTUREACCESS_STATIC, 24, 16);
    SDL_UpdateTexture(texture, nullptr, rgba.data(), 24 * 4);
    SDL_SetTextureBlendMode(texture, blend == BlendMode::Additive ? SDL_BLENDMODE_ADD
                                                                  : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_SetRenderDrawColor(sdl, kBackground.r, kBackground.g, kBackground.b, 255);
    SDL_RenderClear(sdl);
    for (const Quad& q : quads) {
        std::vector<Vertex> corners = cornersOf(q, 24, 16);
        for (Vertex& v : corners) {
            v.position.y = static_cast<float>(kHigh) - v.position.y;
        }
        const int stride = static_cast<int>(sizeof(Vertex));
        SDL_RenderGeometryRaw(sdl, texture, &corners[0].position.x, stride,
                              reinterpret_cast<const SDL_Color*>(&corners[0].color), stride,
                              &corners[0].texCoord.x, stride, 4, kIndices, 6, sizeof(int));
    }
    SDL_RenderPresent(sdl);
    const auto* p = static_cast<const std::uint32_t*>(surface->pixels);
    std::vector<std::uint32_t> pixels(p, p + kWide * kHigh);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    return pixels;
}

struct Apart {
    int largest = 0;
    int coveredDifferently = 0;
    int covered = 0;
};

Apart apart(const std::vector<std::uint32_t>& ours, const std::vector<std::uint32_t>& sdl) {
    Apart result;
    for (std::size_t i = 0; i < ours.size() && i < sdl.size(); ++i) {
        const bool oursCovers = ((ours[i] >> 16) & 0xffu) != 0;
        const bool sdlCovers = ((sdl[i] >> 16) & 0xffu) != 0;
        result.covered += sdlCovers ? 1 : 0;
        result.coveredDifferently += oursCovers != sdlCovers ? 1 : 0;
        for (int shift = 0; shift < 24; shift += 8) {
            const int a = static_cast<int>((ours[i] >> shift) & 0xffu);
            const int b = static_cast<int>((sdl[i] >> shift) & 0xffu);
            result.largest = std::max(result.largest, std::abs(a - b));
        }
    }
    return result;
}

enum class DrawnBy { Us, Sdl };

struct Case {
    const char* what;
    std::vector<Quad> quads;
    bool smooth = true;
    BlendMode blend = BlendMode::Alpha;
    DrawnBy expected = DrawnBy::Us;
};

TEST(TexturedTriangleTest, TurnedPicturesCoverThePixelsSdlCoversWithItsColoursWithinTheBound) {
    const Color4B enemyTint{255, 150, 120, 150};
    const Color4B halfSeen{255, 255, 255, 200};
    const std::vector<Case> cases = {
        {"upright (SDL's copy, our upright blend)", {{160, 120, 0}}, true, BlendMode::Alpha,
         DrawnBy::Sdl},
        {"a hair off upright", {{160.3f, 120.6f, 0.3f}}},
        {"45 degrees", {{160, 120, 45}}},
        {"45 degrees on half a pixel", {{160.5f, 120.5f, 45}}},
        {"mirrored and turned", {{100.5f, 90, 200.5f, 1, Color4B{255, 255, 255, 255}, true}}},
        {"an odd angle a quarter pixel off", {{161.25f, 119.75f, 137.3f}}},
        {"an odd angle, tinted as enemy shots", {{160, 120, 221.7f, 1, enemyTint}}},
        {"half seen while it blinks", {{160.6f, 120.1f, 301.2f, 1, halfSeen}}},
        {"scaled down", {{160, 120, 33, 0.5f, enemyTint}}},
        {"scaled up", {{160, 120, 71, 2.3f}}},
        {"sampled nearest", {{160.4f, 120.4f, 12.5f, 1.7f}}, false},
        {"overlapping shots", {{150, 120, 20}, {158, 124, 250, 1, enemyTint}, {154, 116, 95}}},
        {"cut by the left and top edges", {{3.5f, 236.2f, 63}}},
        {"cut by the right and bottom edges", {{318.7f, 2.3f, 118, 1.4f, enemyTint}}},
        {"wholly off the output", {{-40, 120, 30}}, true, BlendMode::Alpha, DrawnBy::Sdl},
        // Left to SDL's own path: upright rectangles however flipped or turned, which SDL
        // copies, large pictures and other blends.
        {"upside down", {{160.25f, 120.75f, 180}}, true, BlendMode::Alpha, DrawnBy::Sdl},
        {"mirrored", {{100.5f, 90, 0, 1, Color4B{255, 255, 255, 255}, true}}, true,
         BlendMode::Alpha, DrawnBy::Sdl},
        {"a quarter turn", {{160, 120, 90}}, true, BlendMode::Alpha, DrawnBy::Sdl},
        {"too large for ours", {{160, 120, 30, 12}}, true, BlendMode::Alpha, DrawnBy::Sdl},
        {"added, not blended over", {{160, 120, 30}}, true, BlendMode::Additive, DrawnBy::Sdl},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Drawn ours = drawnByUs(c.quads, c.smooth, c.blend);
        const std::vector<std::uint32_t> sdl = drawnBySdl(c.quads, c.smooth, c.blend);
        const Apart difference = apart(ours.pixels, sdl);
        EXPECT_LE(difference.largest, kLargestChannelDifference);
        EXPECT_EQ(difference.coveredDifferently, 0) << "of " << difference.covered;
        if (c.expected == DrawnBy::Us) {
            EXPECT_EQ(ours.trianglesDrawnItself, 2 * c.quads.size());
            EXPECT_GT(difference.covered, 0);
        } else {
            EXPECT_EQ(ours.trianglesDrawnItself, 0u);
        }
    }
}

// Straight against SDL's triangle path, one triangle at a time: the top-left rule on shared
// and outer edges, whole-pixel corners, the texel mapping, a clip box (a frame drawn only where
// it changed, or inside the letterbox's bars) and both kinds of output.
TEST(TexturedTriangleTest, ATriangleIsBlendedAsSdlBlendsItInsideAnyClip) {
    struct Output {
        const char* what;
        Uint32 format;
    };
    for (const Output& kind : {Output{"window without alpha", SDL_PIXELFORMAT_RGB888},
                               Output{"surface with alpha", SDL_PIXELFORMAT_ARGB8888}}) {
        SCOPED_TRACE(kind.what);
        constexpr int kSide = 64;
        std::mt19937 random(11);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        int largest = 0;
        long long covered = 0;
        for (int round = 0; round < 400; ++round) {
            const int tw = 5 + static_cast<int>(unit(random) * 20);
            const int th = 5 + static_cast<int>(unit(random) * 20);
            std::vector<std::uint32_t> texels(static_cast<std::size_t>(tw) * th);
            for (std::uint32_t& t : texels) {
                t = random();
            }
            SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, kind.format);
            SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
            ASSERT_TRUE(sdl) << SDL_GetError();
            SDL_Texture* texture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888,
                                                     SDL_TEXTUREACCESS_STATIC, tw, th);
            SDL_UpdateTexture(texture, nullptr, texels.data(), tw * 4);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            auto* pixels = static_cast<std::uint32_t*>(surface->pixels);
            for (int i = 0; i < kSide * kSide; ++i) {
                pixels[i] = random() | (kind.format == SDL_PIXELFORMAT_RGB888 ? 0 : 0x80000000u);
                if (kind.format == SDL_PIXELFORMAT_RGB888) {
                    pixels[i] &= 0x00ffffffu;
                }
            }
            std::vector<std::uint32_t> ours(pixels, pixels + kSide * kSide);
            // Corners anywhere on or past the output, some on whole or half pixels; a tint on
            // two rounds in three.
            Vertex corners[3];
            const Color4B tint = round % 3 == 0 ? Color4B{255, 255, 255, 255}
                                 : round % 3 == 1
                                     ? Color4B{255, 150, 120, static_cast<std::uint8_t>(random())}
                                     : Color4B{255, 255, 255, static_cast<std::uint8_t>(random())};
            for (Vertex& v : corners) {
                float x = unit(random) * 80.0f - 8.0f;
                float y = unit(random) * 80.0f - 8.0f;
                if (round % 4 == 0) {
                    x = std::round(x * 2.0f) / 2.0f;
                    y = std::round(y * 2.0f) / 2.0f;
                }
                v = Vertex{{x, y}, {unit(random), unit(random)}, tint};
            }
            const bool clipped = round % 2 == 0;
            const SDL_Rect clip{9, 13, 31, 27};
            if (clipped) {
                SDL_RenderSetClipRect(sdl, &clip);
            }
            const TexelPlane picture{texels.data(), tw, tw, th};
            if (!texturedTriangleFits(corners[0], corners[1], corners[2], picture)) {
                SDL_DestroyTexture(texture);
                SDL_DestroyRenderer(sdl);
                SDL_FreeSurface(surface);
                continue;
            }
            const int stride = static_cast<int>(sizeof(Vertex));
            SDL_RenderGeometryRaw(sdl, texture, &corners[0].position.x, stride,
                                  reinterpret_cast<const SDL_Color*>(&corners[0].color), stride,
                                  &corners[0].texCoord.x, stride, 3, nullptr, 0, 0);
            SDL_RenderPresent(sdl);
            const PixelBox box = clipped ? PixelBox{clip.x, clip.y, clip.x + clip.w, clip.y + clip.h}
                                         : PixelBox{0, 0, kSide, kSide};
            covered += blendTexturedTriangle(PixelPlane{ours.data(), kSide, kSide, kSide}, box,
                                             picture, corners[0], corners[1], corners[2],
                                             kind.format == SDL_PIXELFORMAT_ARGB8888);
            for (int i = 0; i < kSide * kSide; ++i) {
                for (int shift = 0; shift < 32; shift += 8) {
                    const int a = static_cast<int>((ours[i] >> shift) & 0xffu);
                    const int b = static_cast<int>((pixels[i] >> shift) & 0xffu);
                    largest = std::max(largest, std::abs(a - b));
                }
                if (clipped && !(i % kSide >= box.left && i % kSide < box.right &&
                                 i / kSide >= box.top && i / kSide < box.bottom)) {
                    // Outside the clip nothing changed.
                    EXPECT_EQ(ours[i], pixels[i]);
                }
            }
            SDL_DestroyTexture(texture);
            SDL_DestroyRenderer(sdl);
            SDL_FreeSurface(surface);
        }
        EXPECT_LE(largest, kLargestChannelDifference);
        // The rounds drew something.
        EXPECT_GT(covered, 10000);
    }
}

// Which pixels a triangle covers, without SDL: a pixel whose centre lies on an edge belongs to
// the triangle only for a top or a left edge, so two triangles sharing an edge (a quad's
// diagonal) blend each pixel once, and corners are cut to whole pixels first.
TEST(TexturedTriangleTest, PixelCentresOnAnEdgeBelongToItsTopOrLeftSideOnly) {
    constexpr int kSide = 8;
    const std::uint32_t opaque = 0xff204080u;
    const TexelPlane picture{&opaque, 1, 1, 1};
    const Color4B white{255, 255, 255, 255};
    struct Expected {
        const char* what;
        Vec2 a;
        Vec2 b;
        Vec2 c;
        std::vector<std::string> rows;
    };
    const std::vector<Expected> cases = {
        // Its diagonal runs through the centres (0.5, 0.5), (1.5, 1.5), ...: a right edge
        // there, so they are left out.
        {"below the diagonal", {0, 0}, {4, 4}, {0, 4},
         {"....", "#...", "##..", "###."}},
        // The same centres on its left edge: they are in.
        {"above the diagonal", {0, 0}, {4, 0}, {4, 4},
         {"####", ".###", "..##", "...#"}},
        // Corners at fractions cut toward zero: (3.9, 3.9) is (3, 3).
        {"corners cut to whole pixels", {0.7f, 0.2f}, {3.9f, 0.9f}, {3.9f, 3.9f},
         {"###.", ".##.", "..#.", "...."}},
    };
    for (const Expected& e : cases) {
        SCOPED_TRACE(e.what);
        std::vector<std::uint32_t> pixels(kSide * kSide, 0);
        blendTexturedTriangle(PixelPlane{pixels.data(), kSide, kSide, kSide},
                              PixelBox{0, 0, kSide, kSide}, picture,
                              Vertex{e.a, {0, 0}, white}, Vertex{e.b, {0, 0}, white},
                              Vertex{e.c, {0, 0}, white}, true);
        for (int y = 0; y < static_cast<int>(e.rows.size()); ++y) {
            std::string row;
            for (int x = 0; x < 4; ++x) {
                row += pixels[y * kSide + x] == opaque ? '#' : '.';
            }
            EXPECT_EQ(row, e.rows[y]) << "row " << y;
        }
    }
}

} // namespace
