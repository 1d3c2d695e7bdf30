// Feeds arbitrary bytes to the picture header reader, and to the decoder behind it: a header it
// accepts gives a size within the limits, and a picture that then decodes has exactly that size
// (textures are measured from the header long before they are decoded, so the two must agree).
//
// A PNG or JPEG (the generated pictures seed the corpus) goes in as it is. Any other input
// has its first byte pick how the rest becomes a file, to let plain mutations reach past the
// PNG signature and into the kinds of PNG the generated ones are not:
//   0  the bytes as they are;
//   1  a PNG signature and an IHDR chunk name, then the bytes (the header's fields, whatever
//      follows);
//   2  a well-formed IHDR built from the next bytes (a small size, a colour type and a bit
//      depth that go together), then the rest as the data of one IDAT chunk;
//   3  the same IHDR, then the rest as scanlines in an uncompressed zlib stream, so the
//      decoder reaches filtering and pixel conversion.

#include "engine/scene/ImageDecoder.h"
#include "engine/scene/ImageHeader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Decoding is only tried for pictures of up to this many pixels, to keep each run small.
constexpr std::int64_t kDecodedPixels = 1 << 18;

void put32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(v >> shift));
    }
}

// A chunk; the CRC is left 0, which the decoder does not check.
void putChunk(Bytes& out, const std::string& name, const Bytes& body) {
    put32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), name.begin(), name.end());
    out.insert(out.end(), body.begin(), body.end());
    put32(out, 0);
}

// Signature and an IHDR from three bytes of input; the rest goes on from `at`.
Bytes validStart(const std::uint8_t* data, std::size_t size, std::size_t& at) {
    auto next = [&] { return at < size ? data[at++] : std::uint8_t{0}; };
    struct Layout {
        std::uint8_t colourType;
        std::uint8_t depth;
    };
    static constexpr Layout kLayouts[] = {{0, 1}, {0, 2},  {0, 4},  {0, 8}, {0, 16},
                                          {2, 8}, {2, 16}, {3, 1},  {3, 2}, {3, 4},
                                          {3, 8}, {4, 8},  {4, 16}, {6, 8}, {6, 16}};
    const std::uint8_t sizes = next();
    const std::uint8_t form = next();
    const Layout layout = kLayouts[form % std::size(kLayouts)];
    Bytes ihdr;
    put32(ihdr, 1u + (sizes & 0x0F));
    put32(ihdr, 1u + (sizes >> 4));
    ihdr.insert(ihdr.end(), {layout.depth, layout.colourType, 0, 0,
                             static_cast<std::uint8_t>((form >> 4) & 1)});
    Bytes file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    putChunk(file, "IHDR", ihdr);
    if (layout.colourType == 3) {
        putChunk(file, "PLTE", Bytes(3 * 256, 0x80));
    }
    return file;
}

bool startsWith(const std::uint8_t* data, std::size_t size, std::initializer_list<int> start) {
    return size >= start.size() && std::equal(start.begin(), start.end(), data);
}

Bytes makeFile(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return {};
    }
    if (startsWith(data, size, {0x89, 'P', 'N', 'G'}) || startsWith(data, size, {0xFF, 0xD8})) {
        return Bytes(data, data + size);
    }
    std::size_t at = 1;
    switch (data[0] % 4) {
    case 1: {
        Bytes file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
        file.insert(file.end(), data + 1, data + size);
        return file;
    }
    case 2: {
        Bytes file = validStart(data, size, at);
        putChunk(file, "IDAT", Bytes(data + at, data + size));
        putChunk(file, "IEND", {});
        return file;
    }
    case 3: {
        Bytes file = validStart(data, size, at);
        const std::size_t length = std::min<std::size_t>(size - at, 0xFFFF);
        Bytes zlib{0x78,
                   0x01,
                   0x01,
                   static_cast<std::uint8_t>(length),
                   static_cast<std::uint8_t>(length >> 8),
                   static_cast<std::uint8_t>(~length),
                   static_cast<std::uint8_t>(~length >> 8)};
        zlib.insert(zlib.end(), data + at, data + at + length);
        put32(zlib, 0); // Adler-32, not checked
        putChunk(file, "IDAT", zlib);
        putChunk(file, "IEND", {});
        return file;
    }
    default:
        return Bytes(data, data + size);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Bytes file = makeFile(data, size);
    const std::optional<engine::ImageHeader> header =
        engine::readImageHeader(file.data(), file.size());
    if (!header) {
        return 0;
    }
    const std::int64_t pixels = std::int64_t{header->width} * header->height;
    if (header->width <= 0 || header->height <= 0 || header->width > engine::kMaxImageSide ||
        header->height > engine::kMaxImageSide || pixels > engine::kMaxImagePixels) {
        std::abort();
    }
    if (pixels > kDecodedPixels) {
        return 0;
    }
    const std::optional<engine::DecodedImage> image = engine::decodeImage(file.data(), file.size());
    if (image && (image->width != header->width || image->height != header->height ||
                  image->rgba.size() != static_cast<std::size_t>(pixels) * 4)) {
        std::abort();
    }
    return 0;
}
