#pragma once

#include <cstdint>

namespace engine {

// Straight-alpha "over" of 32-bit pixels whose alpha is the top byte (ARGB8888 onto ARGB8888
// or XRGB8888), giving exactly what SDL's own blitter gives for a blended copy without colour
// or alpha modulation: a transparent pixel leaves the destination as it is, an opaque one
// replaces it, and otherwise every byte becomes
//     (source * alpha >> 8) + (destination * (255 - alpha) >> 8)
// with the source's alpha byte counted as 255.
std::uint32_t blendPixelOver(std::uint32_t source, std::uint32_t destination);

// The same over a row of `count` pixels, eight or four at a time where the processor allows
// (AVX2, SSE2), one at a time elsewhere.
enum class BlendWidth { Widest, Four, One };
void blendRowOver(std::uint32_t* destination, const std::uint32_t* source, int count,
                  BlendWidth width = BlendWidth::Widest);

// A tint for a blended copy: each colour byte of the source scaled by r, g, b and its alpha by
// a, as SDL's texture colour and alpha modulation do.
struct PixelTint {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;
};

// Straight-alpha "over" of a tinted ARGB8888 source, exactly as SDL's blitter gives it when a
// copy is modulated (any tint but full white): with x / 255 rounded down throughout,
//     source colour c' = c * tint / 255, alpha a' = a * tint.a / 255, c'' = c' * a' / 255,
//     destination d   = c'' + (255 - a') * d / 255,
// and the alpha byte likewise when the destination has one (`destinationAlpha`), cleared when
// it has none.
std::uint32_t blendPixelTinted(std::uint32_t source, std::uint32_t destination, PixelTint tint,
                               bool destinationAlpha);

// The same over a row, eight pixels at a time where the processor has AVX2.
void blendRowTinted(std::uint32_t* destination, const std::uint32_t* source, int count,
                    PixelTint tint, bool destinationAlpha, BlendWidth width = BlendWidth::Widest);

// Copies a row of pixels, keeping only the bits of `keep` (a surface without alpha gets that
// byte clear, as SDL's copy leaves it).
void copyRowMasked(std::uint32_t* destination, const std::uint32_t* source, int count,
                   std::uint32_t keep);

} // namespace engine
