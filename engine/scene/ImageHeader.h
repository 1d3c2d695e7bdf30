#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// The size a PNG or JPEG file gives in its header, read without decoding a single pixel, so a
// picture can be measured (atlases checked, sprites sized) long before, or without ever, being
// decoded.
struct ImageHeader {
    int width = 0;
    int height = 0;
};

// The largest side and area a picture may have. The game's largest pictures are 2048 x 1024
// and every renderer takes a texture of 8192 on a side; 8192 x 4096 RGBA is 128 MiB decoded. A
// file whose header claims more (a damaged or hostile one: a few bytes can claim gigabytes) is
// refused before anything is allocated for it.
inline constexpr int kMaxImageSide = 8192;
inline constexpr std::int64_t kMaxImagePixels = std::int64_t{8192} * 4096;

// A PNG's IHDR (signature, chunk length and name, a size within the limits, a known bit depth
// for its colour type) or a JPEG's frame header, the only two kinds of picture the game reads.
// Nullopt for anything else, so a file that is not a picture is still refused when it is
// loaded; `refusal` then says why ("not a PNG or JPEG picture", "its header claims
// 16384x16384 pixels, more than ...").
std::optional<ImageHeader> readImageHeader(const std::uint8_t* data, std::size_t size,
                                           std::string* refusal = nullptr);

} // namespace engine
