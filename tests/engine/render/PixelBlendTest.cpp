#include "engine/render/PixelBlend.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

// Our blend must give what SDL's blitter gives, pixel for pixel, so a picture looks the same
// whichever of the two draws it.
TEST(PixelBlendTest, ARowBlendsExactlyAsSdlBlitsAPictureOver) {
    for (const auto& [format, width] :
         {std::pair{SDL_PIXELFORMAT_RGB888, BlendWidth::Widest},
          std::pair{SDL_PIXELFORMAT_ARGB8888, BlendWidth::Widest},
          std::pair{SDL_PIXELFORMAT_RGB888, BlendWidth::Four},
          std::pair{SDL_PIXELFORMAT_RGB888, BlendWidth::One}}) {
        SCOPED_TRACE(std::string(SDL_GetPixelFormatName(format)) + ", " +
                     std::to_string(static_cast<int>(width)));
        // Rows of 37: the four-at-a-time part and the rest both run.
        constexpr int kWide = 37;
        constexpr int kHigh = 400;
        SDL_Surface* source = SDL_CreateRGBSurfaceWithFormat(0, kWide, kHigh, 32,
                                                             SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* sdlOutput = SDL_CreateRGBSurfaceWithFormat(0, kWide, kHigh, 32, format);
        ASSERT_TRUE(source && sdlOutput) << SDL_GetError();
        std::mt19937 random(7);
        auto* s = static_cast<std::uint32_t*>(source->pixels);
        auto* d = static_cast<std::uint32_t*>(sdlOutput->pixels);
        const int count = kWide * kHigh;
        for (int i = 0; i < count; ++i) {
            s[i] = random();
            d[i] = random();
            // Plenty of wholly transparent and wholly opaque pixels, and the alphas next to them.
            switch (i % 9) {
            case 0: s[i] &= 0x00ffffffu; break;
            case 1: s[i] |= 0xff000000u; break;
            case 2: s[i] = (s[i] & 0x00ffffffu) | 0x01000000u; break;
            case 3: s[i] = (s[i] & 0x00ffffffu) | 0xfe000000u; break;
            default: break;
            }
            // Runs wholly transparent or wholly opaque, which may be passed over together.
            const int row = i / kWide;
            const int column = i % kWide;
            if (row % 4 == 1 && column < 24) {
                s[i] &= 0x00ffffffu;
            } else if (row % 4 == 2 && column < 24) {
                s[i] |= 0xff000000u;
            }
        }
        std::vector<std::uint32_t> ours(d, d + count);
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_BLEND);
        ASSERT_EQ(SDL_BlitSurface(source, nullptr, sdlOutput, nullptr), 0) << SDL_GetError();
        for (int y = 0; y < kHigh; ++y) {
            blendRowOver(ours.data() + y * kWide, s + y * kWide, kWide, width);
        }
        int differing = 0;
        for (int i = 0; i < count; ++i) {
            if (ours[i] != d[i] && differing++ < 3) {
                ADD_FAILURE() << std::hex << "source " << s[i] << ": SDL " << d[i] << ", ours "
                              << ours[i];
            }
        }
        EXPECT_EQ(differing, 0);
        SDL_FreeSurface(source);
        SDL_FreeSurface(sdlOutput);
    }
}

// A tinted copy takes SDL's modulating blitter, whose rounding differs from the plain one's:
// ours must give its pixels too, for every tint the game uses (a colour, a fade, both, a
// shadow in black) and on either kind of output.
TEST(PixelBlendTest, ATintedRowBlendsExactlyAsSdlBlitsATintedPictureOver) {
    const PixelTint tints[] = {
        {255, 255, 255, 150}, {255, 150, 120, 203}, {200, 100, 50, 255}, {0, 0, 0, 150},
        {255, 0, 0, 255},     {17, 254, 1, 1},      {255, 255, 254, 255}, {90, 200, 255, 0},
    };
    for (const auto& [format, width] :
         {std::pair{SDL_PIXELFORMAT_RGB888, BlendWidth::Widest},
          std::pair{SDL_PIXELFORMAT_ARGB8888, BlendWidth::Widest},
          std::pair{SDL_PIXELFORMAT_RGB888, BlendWidth::One},
          std::pair{SDL_PIXELFORMAT_ARGB8888, BlendWidth::One}}) {
        for (const PixelTint& tint : tints) {
            SCOPED_TRACE(std::string(SDL_GetPixelFormatName(format)) + ", width " +
                         std::to_string(static_cast<int>(width)) + ", tint " +
                         std::to_string(tint.r) + " " + std::to_string(tint.g) + " " +
                         std::to_string(tint.b) + " " + std::to_string(tint.a));
            constexpr int kWide = 37; // eight at a time and the rest
            constexpr int kHigh = 200;
            SDL_Surface* source = SDL_CreateRGBSurfaceWithFormat(0, kWide, kHigh, 32,
                                                                 SDL_PIXELFORMAT_ARGB8888);
            SDL_Surface* sdlOutput = SDL_CreateRGBSurfaceWithFormat(0, kWide, kHigh, 32, format);
            ASSERT_TRUE(source && sdlOutput) << SDL_GetError();
            std::mt19937 random(11);
            auto* s = static_cast<std::uint32_t*>(source->pixels);
            auto* d = static_cast<std::uint32_t*>(sdlOutput->pixels);
            const int count = kWide * kHigh;
            for (int i = 0; i < count; ++i) {
                s[i] = random();
                // The output's unused byte holds anything: SDL clears it.
                d[i] = random();
                switch (i % 7) {
                case 0: s[i] &= 0x00ffffffu; break;
                case 1: s[i] |= 0xff000000u; break;
                case 2: s[i] |= 0xffffffffu; break;
                case 3: d[i] |= 0x00ffffffu; break;
                default: break;
                }
            }
            std::vector<std::uint32_t> ours(d, d + count);
            SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_BLEND);
            SDL_SetSurfaceColorMod(source, tint.r, tint.g, tint.b);
            SDL_SetSurfaceAlphaMod(source, tint.a);
            ASSERT_EQ(SDL_BlitSurface(source, nullptr, sdlOutput, nullptr), 0) << SDL_GetError();
            const bool outputAlpha = format == SDL_PIXELFORMAT_ARGB8888;
            for (int y = 0; y < kHigh; ++y) {
                blendRowTinted(ours.data() + y * kWide, s + y * kWide, kWide, tint, outputAlpha,
                               width);
            }
            int differing = 0;
            for (int i = 0; i < count; ++i) {
                if (ours[i] != d[i] && differing++ < 3) {
                    ADD_FAILURE() << std::hex << "source " << s[i] << ": SDL " << d[i]
                                  << ", ours " << ours[i];
                }
            }
            EXPECT_EQ(differing, 0);
            SDL_FreeSurface(source);
            SDL_FreeSurface(sdlOutput);
        }
    }
}

} // namespace
