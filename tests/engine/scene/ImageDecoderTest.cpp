#include "engine/scene/ImageDecoder.h"
#include "engine/scene/ImageHeader.h"

#include <stb_image_write.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

using namespace engine;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A PNG of `channels` channels whose pixel (x, y) holds x, y, x + y, ... in its channels.
Bytes pngOf(int w, int h, int channels) {
    Bytes pixels;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < channels; ++c) {
                pixels.push_back(static_cast<std::uint8_t>(c == 0 ? x : c == 1 ? y : x + y + c));
            }
        }
    }
    Bytes out;
    auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<const std::uint8_t*>(data);
        static_cast<Bytes*>(context)->insert(static_cast<Bytes*>(context)->end(), bytes,
                                             bytes + size);
    };
    EXPECT_NE(stbi_write_png_to_func(append, &out, w, h, channels, pixels.data(), w * channels), 0);
    return out;
}

TEST(ImageDecoderTest, EveryPngLayoutComesOutAsStraightRgba) {
    struct Case {
        int channels;
        // RGBA of pixel (3, 2).
        std::vector<int> expected;
    };
    const Case cases[] = {
        {1, {3, 3, 3, 255}}, // grey: opaque
        {2, {3, 3, 3, 2}},   // grey + alpha
        {3, {3, 2, 7, 255}}, // RGB: opaque
        {4, {3, 2, 7, 8}},   // RGBA as it is, not premultiplied
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channels);
        const Bytes file = pngOf(5, 4, c.channels);
        const std::optional<DecodedImage> image = decodeImage(file.data(), file.size());
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->width, 5);
        EXPECT_EQ(image->height, 4);
        ASSERT_EQ(image->rgba.size(), 5u * 4 * 4);
        const std::uint8_t* p = &image->rgba[(2 * 5 + 3) * 4];
        EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), c.expected);
    }
}

TEST(ImageDecoderTest, UndecodableDataSaysWhy) {
    Bytes truncated = pngOf(8, 8, 4);
    truncated.resize(40);
    for (const Bytes& bytes : {truncated, Bytes{'x'}, Bytes{}}) {
        SCOPED_TRACE(bytes.size());
        std::string error;
        EXPECT_FALSE(decodeImage(bytes.data(), bytes.size(), &error).has_value());
        EXPECT_FALSE(error.empty());
    }
}

// A few bytes can claim a picture of 16384 x 16384, and decoding it would reserve a gigabyte:
// the decoder refuses it from its header.
TEST(ImageDecoderTest, APictureTooLargeToHoldIsRefusedFromItsHeader) {
    Bytes file = pngOf(4, 4, 4);
    // Width and height of the IHDR, after the signature, the chunk's length and its name.
    for (const std::size_t at : {std::size_t{16}, std::size_t{20}}) {
        file[at] = 0;
        file[at + 1] = 0;
        file[at + 2] = 0x40;
        file[at + 3] = 0;
    }
    std::string error;
    EXPECT_FALSE(decodeImage(file.data(), file.size(), &error).has_value());
    EXPECT_NE(error.find("16384x16384"), std::string::npos) << error;
}

// A 32 x 32 JPEG of a gradient.
Bytes gradientJpeg() {
    constexpr int kSide = 32;
    Bytes rgb;
    for (int i = 0; i < kSide * kSide; ++i) {
        rgb.insert(rgb.end(), {static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(i / 5),
                               static_cast<std::uint8_t>(255 - i % 256)});
    }
    Bytes jpeg;
    auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<const std::uint8_t*>(data);
        static_cast<Bytes*>(context)->insert(static_cast<Bytes*>(context)->end(), bytes,
                                             bytes + size);
    };
    EXPECT_NE(stbi_write_jpg_to_func(append, &jpeg, kSide, kSide, 3, rgb.data(), 90), 0);
    return jpeg;
}

// The same with its Huffman tables cut out, as a damaged file may come.
Bytes jpegWithoutHuffmanTables() {
    const Bytes jpeg = gradientJpeg();
    // Segments after the start marker: FF, marker, 16-bit length (counting itself), body; the
    // scan data runs from the start-of-scan segment to the end.
    Bytes cut(jpeg.begin(), jpeg.begin() + 2);
    std::size_t at = 2;
    while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF && jpeg[at + 1] != 0xDA) {
        const std::size_t length = std::size_t{jpeg[at + 2]} << 8 | jpeg[at + 3];
        if (jpeg[at + 1] != 0xC4) {
            cut.insert(cut.end(), jpeg.begin() + static_cast<std::ptrdiff_t>(at),
                       jpeg.begin() + static_cast<std::ptrdiff_t>(at + 2 + length));
        }
        at += 2 + length;
    }
    cut.insert(cut.end(), jpeg.begin() + static_cast<std::ptrdiff_t>(at), jpeg.end());
    EXPECT_LT(cut.size(), jpeg.size());
    return cut;
}

// Fills freed heap memory with `fill`, so the next allocations of up to 64 KB are likely to
// start out holding it.
void leaveInFreedMemory(std::uint8_t fill) {
    std::vector<void*> blocks;
    for (std::size_t size = 64; size <= 65536; size *= 2) {
        for (int i = 0; i < 4; ++i) {
            void* block = std::malloc(size + static_cast<std::size_t>(i) * 24);
            std::memset(block, fill, size + static_cast<std::size_t>(i) * 24);
            blocks.push_back(block);
        }
    }
    for (void* block : blocks) {
        std::free(block);
    }
}

// A damaged picture decodes to the same pixels every time (or is refused every time): the
// decoder never builds it from whatever its memory held before.
TEST(ImageDecoderTest, ADamagedJpegDecodesTheSameWhateverTheMemoryHeldBefore) {
    const Bytes file = jpegWithoutHuffmanTables();
    std::optional<DecodedImage> first;
    for (std::uint8_t fill : {0x00, 0xFF, 0x5A, 0xA5}) {
        SCOPED_TRACE(static_cast<int>(fill));
        leaveInFreedMemory(fill);
        std::optional<DecodedImage> image = decodeImage(file.data(), file.size());
        if (fill == 0x00) {
            first = std::move(image);
            continue;
        }
        ASSERT_EQ(image.has_value(), first.has_value());
        if (image) {
            EXPECT_EQ(image->rgba, first->rgba);
        }
    }
}

// A Huffman table may hold 256 symbols; one that claims 16 x 255 would have the decoder write
// that many into its tables. Neither the header reader nor the decoder takes such a file.
TEST(ImageDecoderTest, AJpegWhoseHuffmanTableClaimsMoreThan256SymbolsIsRefused) {
    const Bytes good = gradientJpeg();
    ASSERT_TRUE(readImageHeader(good.data(), good.size()).has_value());
    ASSERT_TRUE(decodeImage(good.data(), good.size()).has_value());

    Bytes oversized = good;
    const std::uint8_t tablesMarker[] = {0xFF, 0xC4};
    auto table = std::search(oversized.begin(), oversized.end(), std::begin(tablesMarker),
                             std::end(tablesMarker));
    ASSERT_NE(table, oversized.end());
    // FF C4, the segment's length, the table's class and id, then its 16 counts.
    std::fill(table + 5, table + 21, std::uint8_t{255});
    // The decoder also reads a file as a JPEG when fill bytes come before the start marker.
    Bytes filled = oversized;
    filled.insert(filled.begin(), 0xFF);
    for (const Bytes& bad : {oversized, filled}) {
        SCOPED_TRACE(bad.size());
        std::string error;
        EXPECT_FALSE(readImageHeader(bad.data(), bad.size()).has_value());
        EXPECT_FALSE(decodeImage(bad.data(), bad.size(), &error).has_value());
        EXPECT_NE(error.find("Huffman"), std::string::npos) << error;
    }
}

// A PNG whose data chunk declares nearly 2 GB (in a file of a few hundred bytes) is refused
// before the decoder reserves room for that much.
TEST(ImageDecoderTest, APngWhoseChunkRunsPastTheEndOfTheFileIsRefusedUnread) {
    const Bytes good = pngOf(8, 8, 4);
    ASSERT_TRUE(decodeImage(good.data(), good.size()).has_value());
    Bytes bad = good;
    const std::uint8_t dataChunk[] = {'I', 'D', 'A', 'T'};
    auto type = std::search(bad.begin(), bad.end(), std::begin(dataChunk), std::end(dataChunk));
    ASSERT_NE(type, bad.end());
    // The chunk's length comes just before its type.
    const std::uint8_t hugeLength[] = {0x7F, 0xFF, 0xFF, 0x00};
    std::copy(std::begin(hugeLength), std::end(hugeLength), type - 4);
    std::string error;
    EXPECT_FALSE(decodeImage(bad.data(), bad.size(), &error).has_value());
    EXPECT_NE(error.find("past the end of the file"), std::string::npos) << error;
}

// The game's pictures are PNGs and JPEGs; files of the other kinds the decoder library knows
// are refused like any other non-picture, so its readers for them never see outside data.
TEST(ImageDecoderTest, OnlyPngAndJpegFilesAreRead) {
    auto bytesOf = [](const std::string& text) { return Bytes(text.begin(), text.end()); };
    Bytes pnm = bytesOf("P6\n2 2\n255\n");
    pnm.resize(pnm.size() + 2 * 2 * 3, 0x80);
    const Bytes pnmWithLongWidth = bytesOf("P5 54444444444444444444 1 255 ");
    for (const Bytes& file : {pnm, pnmWithLongWidth}) {
        SCOPED_TRACE(std::string(file.begin(), file.begin() + 8));
        EXPECT_FALSE(readImageHeader(file.data(), file.size()).has_value());
        EXPECT_FALSE(decodeImage(file.data(), file.size()).has_value());
    }
}

} // namespace
