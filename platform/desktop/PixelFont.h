#pragma once

#include <SDL_rect.h>

#include <string_view>
#include <vector>

namespace host {

// A tiny built-in 5 x 7 bitmap font for the window's own read-outs (the frame-time overlay),
// so they need no font file and no text library. It knows the digits, '.', ':', '-', the
// space and the capital letters the read-outs use; any other character is left blank.
class PixelFont {
public:
    static constexpr int kGlyphWidth = 5;
    static constexpr int kGlyphHeight = 7;
    // From one character's left edge to the next one's, in font pixels.
    static constexpr int kAdvance = kGlyphWidth + 1;

    // Whether the font has a picture for `c`.
    static bool knows(char c);

    // The lit pixels of `text` as squares `scale` window pixels wide, the text's top-left
    // corner at (x, y), rows going down.
    static std::vector<SDL_Rect> pixels(std::string_view text, int x, int y, int scale);
};

} // namespace host
