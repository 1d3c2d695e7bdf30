#include "platform/desktop/FrameOverlay.h"
#include "platform/desktop/PixelFont.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using host::PixelFont;

TEST(FrameOverlayTest, LinesShowTimesInMillisecondsAndTheCounts) {
    const std::vector<std::string> lines =
        host::overlayLines(host::FrameStats{0.4249, 12.5, 312, 14, 9, 3});
    EXPECT_EQ(lines, (std::vector<std::string>{"UPDATE   0.42 MS", "DRAW    12.50 MS",
                                               "QUADS  312", "CALLS  14", "TEXTURE SWAPS 9",
                                               "BLEND SWAPS   3"}));
    for (const std::string& line : lines) {
        for (char c : line) {
            EXPECT_TRUE(PixelFont::knows(c)) << "'" << c << "' in " << line;
        }
    }
}

TEST(FrameOverlayTest, GlyphsLightTheirPixelsAtTheScaleAndAdvance) {
    // '1' is a stem of seven pixels, a flag of one and a foot one wider each side: 10.
    const std::vector<SDL_Rect> one = PixelFont::pixels("1", 0, 0, 1);
    EXPECT_EQ(one.size(), 10u);
    // Each font pixel becomes a scale x scale square, placed at scale times its position.
    const std::vector<SDL_Rect> big = PixelFont::pixels("1", 10, 20, 3);
    ASSERT_EQ(big.size(), one.size());
    for (std::size_t i = 0; i < one.size(); ++i) {
        EXPECT_EQ(big[i].x, 10 + one[i].x * 3);
        EXPECT_EQ(big[i].y, 20 + one[i].y * 3);
        EXPECT_EQ(big[i].w, 3);
        EXPECT_EQ(big[i].h, 3);
    }
    // A blank or unknown character takes its room and lights nothing.
    EXPECT_TRUE(PixelFont::pixels(" ", 0, 0, 2).empty());
    EXPECT_FALSE(PixelFont::knows('z'));
    const std::vector<SDL_Rect> shifted = PixelFont::pixels("z1", 0, 0, 1);
    ASSERT_EQ(shifted.size(), one.size());
    EXPECT_EQ(shifted[0].x, one[0].x + PixelFont::kAdvance);
    // Everything stays inside the glyph's cell.
    for (const SDL_Rect& r : PixelFont::pixels("8MW0", 0, 0, 1)) {
        EXPECT_LT(r.x % PixelFont::kAdvance, PixelFont::kGlyphWidth);
        EXPECT_LT(r.y, PixelFont::kGlyphHeight);
    }
}

TEST(FrameOverlayTest, DrawsLightTextOnADarkBoxInTheCorner) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 360, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 200, 0, 0, 255);
    SDL_RenderClear(renderer);
    host::drawOverlay(renderer, {"1"});
    const auto red = [&](int x, int y) {
        return static_cast<const std::uint8_t*>(surface->pixels)[y * surface->pitch + x * 4];
    };
    // At this height one font pixel is one window pixel; the text starts two pixels in.
    const SDL_Rect first = PixelFont::pixels("1", 2, 2, 1).front();
    EXPECT_EQ(red(first.x, first.y), 255) << "a lit pixel is white";
    EXPECT_LT(red(2, 2), 100) << "the box darkens the game under it";
    EXPECT_EQ(red(600, 300), 200) << "the rest of the picture is the game's";
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

} // namespace
