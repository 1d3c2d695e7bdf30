#pragma once

#include "tests/e2e/XWindow.h"

#include <string>

namespace e2e {

// What a screenshot shows, told by properties that survive animation and font rendering: a
// picture's share of the screen, the change between two screenshots, brightness.

bool nearWhite(Screenshot::Pixel p);
bool black(Screenshot::Pixel p);

// A picture of the game's generated assets (CIRRUS_ASSETS_DIR), as RGB in the form of a
// screenshot so both compare alike; empty when it cannot be read.
Screenshot loadAssetPicture(const std::string& relativePath);

// The first logo picture on its white screen.
bool showsFirstLogo(const Screenshot& shot);

// Whether the window shows `picture` faded in over white at some opacity: the best opacity is
// fitted to the screenshot and the leftover difference must be small.
bool showsFadedOverWhite(const Screenshot& shot, const Screenshot& picture);

// The mean difference of the colour channels (0 to 255) over a grid of samples; the most
// there is when the sizes differ.
double meanDifference(const Screenshot& a, const Screenshot& b);

// The share (0 to 1) of the 40 x 40 pixel cells that differ between two screenshots by more
// than the rounding of a redrawn, unchanged frame.
double changedShare(const Screenshot& a, const Screenshot& b);

// The share (0 to 1) of sampled pixels that show `picture` as it is, one to one at the same
// place; 0 when the sizes differ.
double shareShowing(const Screenshot& shot, const Screenshot& picture);

// The mean of the colour channels (0 to 255) over a grid of samples.
double meanBrightness(const Screenshot& shot);

// Where the game's 1280 x 720 picture belongs in a window of `width` x `height` pixels: the
// largest box of its shape, centred, the rest of the window left to bars.
struct PictureBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};
PictureBox pictureBoxIn(int width, int height);

// The box of the game's picture cut out of a window's screenshot and scaled, nearest pixel, to
// the 1280 x 720 of the design, so it compares with the game's pictures at their own size.
Screenshot pictureInWindow(const Screenshot& shot);

// The share (0 to 1) of the sampled pixels outside the picture's box that are black; 1 when
// the window has no bars. A pixel's margin is left beside the box for rounding.
double blackShareOfTheBars(const Screenshot& shot);

} // namespace e2e
