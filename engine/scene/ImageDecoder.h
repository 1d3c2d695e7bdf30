#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A picture's pixels: straight-alpha RGBA8, rows top to bottom.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Decodes a PNG or JPEG held in memory (stb_image: of the PNG decoders Debian offers it was the
// fastest on the game's pictures, see bench/PictureDecodeBench.cpp). Nullopt when it cannot be
// decoded, or when its header is refused (readImageHeader: not a picture, or too large) before
// any pixel is decoded; `error` then says why.
std::optional<DecodedImage> decodeImage(const std::uint8_t* data, std::size_t size,
                                        std::string* error = nullptr);

} // namespace engine
