/*
 * Checks that readImageHeader finds a picture's width and height in the first bytes of a PNG or
 * JPEG, and refuses data that is damaged, foreign or too large. PngStart builds PNG beginnings by
 * hand so that a case can spoil a chosen field, while encoded() makes complete files through
 * stb_image_write. The first two tests run tables of such bytes and compare the size or the
 * refusal text. The last one hands the same file to decodeImage too, so that header and decoder
 * must agree.
 */
#include "engine/scene/ImageHeader.h"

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

// Appends v with its most significant byte first, the order PNG uses: 640 is 0x00000280 and goes
// out as 00 00 02 80.
void put32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(v >> shift));
    }
}

// The signature and a first chunk as a PNG starts (the CRC is not looked at).
struct PngStart {
    // The defaults form an acceptable start, 640 x 480 with 8 bits a channel and colour type 6
    // (RGBA), so a case sets just the fields it is about.
    std::uint32_t width = 640;
    std::uint32_t height = 480;
    int depth = 8;
    int colourType = 6;
    int compression = 0;
    int filter = 0;
    int interlace = 0;
    // Length and name are fields so that a case can make them wrong: bytes() writes the same 13
    // bytes of data whatever length claims.
    std::uint32_t length = 13;
    std::string name = "IHDR";

    // Lays out 8 signature bytes, 4 of length, the name, 13 of data and 4 of CRC. With a
    // four-letter name that is 33 bytes, with the width at offset 16 and the height at offset 20.
    Bytes bytes() const {
        Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        put32(out, length);
        out.insert(out.end(), name.begin(), name.end());
        put32(out, width);
        put32(out, height);
        for (int field : {depth, colourType, compression, filter, interlace}) {
            out.push_back(static_cast<std::uint8_t>(field));
        }
        put32(out, 0); // CRC
        return out;
    }
};

// Encodes an even grey w x h picture in memory. A failing encoder is recorded as a test failure
// without ending the test, and the bytes written so far are returned.
Bytes encoded(bool jpeg, int w, int h) {
    Bytes out;
    const Bytes rgb(static_cast<std::size_t>(w) * h * 3, 90);
    // The library may call this several times for one file, so it appends to the vector passed as
    // context. It captures nothing, which lets it convert to the plain function pointer the
    // library takes.
    auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<const std::uint8_t*>(data);
        static_cast<Bytes*>(context)->insert(static_cast<Bytes*>(context)->end(), bytes,
                                             bytes + size);
    };
    // The last arguments differ in meaning: 90 is the JPEG quality, while w * 3 is the distance in
    // bytes from one PNG row to the next, with no padding between rows.
    const int ok = jpeg ? stbi_write_jpg_to_func(append, &out, w, h, 3, rgb.data(), 90)
                        : stbi_write_png_to_func(append, &out, w, h, 3, rgb.data(), w * 3);
    EXPECT_NE(ok, 0);
    return out;
}

TEST(ImageHeaderTest, ReadsAPngsSizeFromItsIhdrAndRefusesWhatIsNoPicture) {
    struct Case {
        const char* what;
        Bytes bytes;
        std::optional<std::pair<int, int>> size;
    };
    // Builds a new PngStart for each call, so a change made for one case cannot leak into another.
    auto png = [](auto change) {
        PngStart start;
        change(start);
        return start.bytes();
    };
    Bytes cut = PngStart{}.bytes();
    // Keeps offsets 0 to 27 of 33. Width and height are complete, but the interlace byte at offset
    // 28 is gone, so a readable size alone is not enough.
    cut.resize(28);
    const Case cases[] = {
        {"RGBA 8 bits", png([](PngStart&) {}), std::pair{640, 480}},
        {"palette 4 bits, interlaced", png([](PngStart& p) {
             p.colourType = 3;
             p.depth = 4;
             p.interlace = 1;
         }),
         std::pair{640, 480}},
        {"grey 16 bits, 1 x 1", png([](PngStart& p) {
             p.colourType = 0;
             p.depth = 16;
             p.width = p.height = 1;
         }),
         std::pair{1, 1}},
        {"2048 x 1024 like the level maps", png([](PngStart& p) {
             p.width = 2048;
             p.height = 1024;
         }),
         std::pair{2048, 1024}},
        {"RGB at 4 bits", png([](PngStart& p) {
             // Grey and palette pictures may have 4 bits, but RGB takes 8 or 16: both values are
             // valid alone and the pair is not.
             p.colourType = 2;
             p.depth = 4;
         }),
         std::nullopt},
        {"colour type 5", png([](PngStart& p) { p.colourType = 5; }), std::nullopt},
        {"no width", png([](PngStart& p) { p.width = 0; }), std::nullopt},
        {"8192 x 4096, the most a picture may have", png([](PngStart& p) {
             p.width = 8192;
             p.height = 4096;
         }),
         std::pair{8192, 4096}},
        {"8193 wide", png([](PngStart& p) {
             // Height 1 keeps the area tiny, so the refusal must come from the side.
             p.width = 8193;
             p.height = 1;
         }),
         std::nullopt},
        {"8192 x 8192: more pixels than a picture may have", png([](PngStart& p) {
             // Each side passes by itself; the 67108864 pixels are twice those of the accepted
             // 8192 x 4096.
             p.width = 8192;
             p.height = 8192;
         }),
         std::nullopt},
        {"a side over 2^24", png([](PngStart& p) { p.height = (1u << 24) + 1; }), std::nullopt},
        {"more pixels than an int holds as RGBA", png([](PngStart& p) {
             // 65536 * 32768 is 2^31 pixels, one more than a 32-bit int can hold even before the
             // four bytes per pixel are counted.
             p.width = 1u << 16;
             p.height = 1u << 15;
         }),
         std::nullopt},
        {"negative as a signed width", png([](PngStart& p) { p.width = 0x80000000u; }),
         std::nullopt},
        {"compression 1", png([](PngStart& p) { p.compression = 1; }), std::nullopt},
        {"filter 1", png([](PngStart& p) { p.filter = 1; }), std::nullopt},
        {"interlace 2", png([](PngStart& p) { p.interlace = 2; }), std::nullopt},
        {"first chunk not IHDR", png([](PngStart& p) { p.name = "IDAT"; }), std::nullopt},
        {"IHDR of length 12", png([](PngStart& p) { p.length = 12; }), std::nullopt},
        {"cut inside IHDR", cut, std::nullopt},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o'}, std::nullopt},
        {"empty", Bytes{}, std::nullopt},
        {"a JPEG", encoded(true, 33, 17), std::pair{33, 17}},
        {"a JPEG cut after its start marker", Bytes{0xFF, 0xD8, 0xFF}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<ImageHeader> header = readImageHeader(c.bytes.data(), c.bytes.size());
        // A mismatch ends the test here, so below a present header means that c.size is set too.
        ASSERT_EQ(header.has_value(), c.size.has_value());
        if (header) {
            EXPECT_EQ(header->width, c.size->first);
            EXPECT_EQ(header->height, c.size->second);
        }
    }
    // A null pointer is refused even with a length that is not zero.
    EXPECT_FALSE(readImageHeader(nullptr, 10).has_value());
}

// A few bytes can claim gigabytes of pixels: the refusal names the size it refused, so the
// log line says what was wrong with the file.
TEST(ImageHeaderTest, ARefusalSaysWhy) {
    struct Case {
        const char* what;
        Bytes bytes;
        // A part that the message must contain, so the wording around it may change.
        const char* says;
    };
    PngStart huge;
    huge.width = huge.height = 16384;
    Bytes cut = PngStart{}.bytes();
    // 20 bytes end right after the width, so the height is missing.
    cut.resize(20);
    const Case cases[] = {
        {"16384 x 16384, a gigabyte of RGBA", huge.bytes(), "16384x16384"},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o'}, "not a PNG or JPEG"},
        {"empty", Bytes{}, "no data"},
        {"cut inside IHDR", cut, "cut short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New for each case, so that text from an earlier refusal cannot satisfy the search.
        std::string refusal;
        EXPECT_FALSE(readImageHeader(c.bytes.data(), c.bytes.size(), &refusal).has_value());
        EXPECT_NE(refusal.find(c.says), std::string::npos) << refusal;
    }
}

TEST(ImageHeaderTest, TheHeaderSizeIsTheDecodedSize) {
    for (const bool jpeg : {false, true}) {
        // 1 x 1 and 37 x 5 do not fill JPEG's 8 x 8 blocks, so a size rounded up to whole blocks
        // would show; unequal sides would reveal a swap.
        for (const auto& [w, h] : {std::pair{1, 1}, std::pair{37, 5}, std::pair{16, 300}}) {
            SCOPED_TRACE(std::string(jpeg ? "jpeg " : "png ") + std::to_string(w) + "x" +
                         std::to_string(h));
            const Bytes file = encoded(jpeg, w, h);
            const std::optional<ImageHeader> header = readImageHeader(file.data(), file.size());
            ASSERT_TRUE(header.has_value());
            std::string error;
            const std::optional<DecodedImage> image = decodeImage(file.data(), file.size(), &error);
            ASSERT_TRUE(image.has_value()) << error;
            EXPECT_EQ(header->width, image->width);
            EXPECT_EQ(header->height, image->height);
            // The files hold RGB, but the decoder gives four bytes a pixel: 37 x 5 makes 740.
            EXPECT_EQ(image->rgba.size(), static_cast<std::size_t>(w) * h * 4);
        }
    }
}

} // namespace
