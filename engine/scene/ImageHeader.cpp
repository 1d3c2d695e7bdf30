/*
 * Reads a picture's width and height from its header and refuses, with a reason, any file it
 * cannot accept. readImageHeader tells a PNG by its signature and has readPngHeader check the IHDR
 * fields directly; all other data goes through the Huffman table check and then stb_image's header
 * pass. Both paths end in withinLimits, so the two formats share the same size limits. No state is
 * kept between calls.
 */
#include "engine/scene/ImageHeader.h"

#include "engine/scene/JpegTables.h"

#include <stb_image.h>

#include <array>
#include <climits>
#include <cstring>
#include <string>
#include <utility>

namespace engine {

namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Each byte is widened before the shift, so a first byte of 0x80 or more cannot reach a signed
// int's sign bit. The bytes 00 00 08 00 give 8 * 256 = 2048.
std::uint32_t bigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

bool isPng(const std::uint8_t* data, std::size_t size) {
    // The length test comes first, so memcmp never reads past a shorter file.
    return size >= kPngSignature.size() &&
           std::memcmp(data, kPngSignature.data(), kPngSignature.size()) == 0;
}

// The bit depths PNG allows for each colour type (grey, -, RGB, palette, grey + alpha, -, RGBA).
bool knownDepth(int colourType, int depth) {
    switch (colourType) {
    case 0:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6:
        return depth == 8 || depth == 16;
    default:
        return false;
    }
}

constexpr const char* kNotAPicture = "not a PNG or JPEG picture";

// Lets a caller record the reason and return nullopt in one statement; a null `refusal` drops the
// reason. A successful read leaves the string untouched.
std::optional<ImageHeader> refuse(std::string* refusal, std::string why) {
    if (refusal) {
        *refusal = std::move(why);
    }
    return std::nullopt;
}

std::optional<ImageHeader> withinLimits(std::int64_t width, std::int64_t height,
                                        std::string* refusal) {
    if (width <= 0 || height <= 0) {
        return refuse(refusal, "its header gives no size");
    }
    // The sides are tested before the product, so the multiplication sees at most 8192 * 8192 and
    // cannot overflow. That square passes the side test but its 67108864 pixels exceed the
    // 33554432 allowed. Past this point both sides fit an int.
    if (width > kMaxImageSide || height > kMaxImageSide || width * height > kMaxImagePixels) {
        return refuse(refusal, "its header claims " + std::to_string(width) + "x" +
                                   std::to_string(height) + " pixels, more than the " +
                                   std::to_string(kMaxImageSide) + " on a side and " +
                                   std::to_string(kMaxImagePixels) + " in all a picture may have");
    }
    return ImageHeader{static_cast<int>(width), static_cast<int>(height)};
}

// Signature, then the IHDR chunk, which PNG puts first: length 13, name, width, height,
// bit depth, colour type, compression, filter, interlace.
std::optional<ImageHeader> readPngHeader(const std::uint8_t* data, std::size_t size,
                                         std::string* refusal) {
    // This comes to 29 bytes, so ihdr[12], at file offset 28, is the last byte read. The chunk's
    // CRC is neither required nor checked.
    constexpr std::size_t kIhdrEnd = 8 + 4 + 4 + 13;
    if (size < kIhdrEnd) {
        return refuse(refusal, "a PNG cut short inside its header");
    }
    const std::uint8_t* chunk = data + 8;
    if (bigEndian32(chunk) != 13 || std::memcmp(chunk + 4, "IHDR", 4) != 0) {
        return refuse(refusal, "a PNG without its IHDR header first");
    }
    const std::uint8_t* ihdr = chunk + 8;
    const int depth = ihdr[8];
    const int colourType = ihdr[9];
    if (!knownDepth(colourType, depth) || ihdr[10] != 0 || ihdr[11] != 0 || ihdr[12] > 1) {
        return refuse(refusal, "a PNG header of an unknown kind");
    }
    // The unsigned values widen to 64 bits, so a width of 2^31 or more stays positive and is
    // refused as too large.
    return withinLimits(bigEndian32(ihdr), bigEndian32(ihdr + 4), refusal);
}

} // namespace

std::optional<ImageHeader> readImageHeader(const std::uint8_t* data, std::size_t size,
                                           std::string* refusal) {
    if (!data || size == 0) {
        return refuse(refusal, "no data");
    }
    // stb_image takes the length as an int, so this test must stay ahead of the cast below.
    if (size > static_cast<std::size_t>(INT_MAX)) {
        return refuse(refusal, "a file too large to be a picture");
    }
    if (isPng(data, size)) {
        return readPngHeader(data, size, refusal);
    }
    // JPEG (the decoder reads no other kind): the decoder's own header pass, which walks a
    // JPEG's markers up to its frame header and reads no scan data, building the tables it
    // meets on the way.
    if (!jpegHuffmanTablesFit(data, size)) {
        return refuse(refusal, "a Huffman table of more than 256 symbols");
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!stbi_info_from_memory(data, static_cast<int>(size), &width, &height, &channels)) {
        return refuse(refusal, kNotAPicture);
    }
    return withinLimits(width, height, refusal);
}

} // namespace engine
