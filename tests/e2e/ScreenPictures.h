#pragma once

#include "tests/e2e/XWindow.h"

#include <string>

namespace e2e {

// What a screenshot shows, told by properties that survive animation and font rendering.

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

} // namespace e2e
