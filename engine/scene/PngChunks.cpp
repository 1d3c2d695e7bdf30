#include "engine/scene/PngChunks.h"

#include <cstring>

namespace engine {

namespace {

constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Each chunk: a 32-bit big-endian length, a 4-letter type, the data, a 32-bit CRC.
constexpr std::size_t kChunkFrame = 12;

} // namespace

bool pngChunksFit(const std::uint8_t* data, std::size_t size) {
    if (!data || size < sizeof kSignature || std::memcmp(data, kSignature, sizeof kSignature)) {
        return true;
    }
    std::size_t at = sizeof kSignature;
    // A file that ends inside a chunk's frame is the decoder's to refuse: it reserves nothing
    // for it.
    while (size - at >= kChunkFrame) {
        const std::uint8_t* chunk = data + at;
        const std::size_t length = std::size_t{chunk[0]} << 24 | std::size_t{chunk[1]} << 16 |
                                   std::size_t{chunk[2]} << 8 | chunk[3];
        if (length > size - at - kChunkFrame) {
            return false;
        }
        if (std::memcmp(chunk + 4, "IEND", 4) == 0) {
            return true;
        }
        at += kChunkFrame + length;
    }
    return true;
}

} // namespace engine
