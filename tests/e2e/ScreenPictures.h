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

} // namespace e2e
