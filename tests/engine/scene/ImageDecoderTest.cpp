#include "engine/scene/ImageDecoder.h"

#include <stb_image_write.h>

#include <gtest/gtest.h>

#include <cstdint>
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

} // namespace
