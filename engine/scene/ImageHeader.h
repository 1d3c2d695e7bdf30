#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace engine {

// The size a PNG or JPEG file gives in its header, read without decoding a single pixel, so a
// picture can be measured (atlases checked, sprites sized) long before, or without ever, being
// decoded.
struct ImageHeader {
    int width = 0;
    int height = 0;
};

// The largest side and area a picture may have: what the decoder accepts, and small enough
// that width * height * 4 bytes of RGBA fit in an int.
inline constexpr int kMaxImageSide = 1 << 24;
inline constexpr std::int64_t kMaxImagePixels = (std::int64_t{1} << 31) / 4 - 1;

// A PNG's IHDR (signature, chunk length and name, a size within the limits, a known bit depth
// for its colour type) or a JPEG's frame header, the only two kinds of picture the game reads.
// Nullopt for anything else, so a file that is not a picture is still refused when it is
// loaded.
std::optional<ImageHeader> readImageHeader(const std::uint8_t* data, std::size_t size);

} // namespace engine
