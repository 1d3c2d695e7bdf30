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

// Copies a row of pixels, keeping only the bits of `keep` (a surface without alpha gets that
// byte clear, as SDL's copy leaves it).
void copyRowMasked(std::uint32_t* destination, const std::uint32_t* source, int count,
                   std::uint32_t keep);

} // namespace engine
