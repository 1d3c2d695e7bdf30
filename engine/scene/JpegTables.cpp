#include "engine/scene/JpegTables.h"

namespace engine {

namespace {

constexpr std::uint8_t kMarker = 0xFF;
constexpr std::uint8_t kDefineHuffmanTables = 0xC4;
constexpr int kMaxSymbols = 256;

// A table definition segment: a 16-bit length (counting itself), then tables, each a class and
// id byte, 16 counts of codes by length and as many symbols as the counts add up to. Bytes past
// the end read as 0, as the decoder reads them.
bool tablesFit(const std::uint8_t* data, std::size_t size, std::size_t at) {
    auto byteAt = [&](std::size_t i) { return i < size ? data[i] : std::uint8_t{0}; };
    long remaining = (long{byteAt(at)} << 8 | byteAt(at + 1)) - 2;
    at += 2;
    while (remaining > 0) {
        int symbols = 0;
        for (std::size_t i = 0; i < 16; ++i) {
            symbols += byteAt(at + 1 + i);
        }
        if (symbols > kMaxSymbols) {
            return false;
        }
        at += 17 + static_cast<std::size_t>(symbols);
        remaining -= 17 + symbols;
    }
    return true;
}

} // namespace

bool jpegHuffmanTablesFit(const std::uint8_t* data, std::size_t size) {
    // The decoder takes any file that begins with FF, fill bytes (more FFs) and the start
    // marker for a JPEG.
    if (!data || size < 2 || data[0] != kMarker) {
        return true;
    }
    for (std::size_t i = 1; i + 1 < size; ++i) {
        if (data[i] == kMarker && data[i + 1] == kDefineHuffmanTables &&
            !tablesFit(data, size, i + 2)) {
            return false;
        }
    }
    return true;
}

} // namespace engine
