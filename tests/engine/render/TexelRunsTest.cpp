#include "engine/render/TexelRuns.h"

#include "engine/render/PixelBlend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

using namespace engine;

namespace {

using Kind = TexelRuns::Kind;
using TexelRun = TexelRuns::Run;

// A row described by its stretches: `c` clear, `o` opaque, `m` half see-through, and the
// alphas next to the ends, `1` (alpha 1) and `9` (alpha 254), which must be blended.
std::vector<std::uint32_t> rowOf(const std::string& pattern, std::mt19937& random) {
    std::vector<std::uint32_t> row;
    for (char texel : pattern) {
        const std::uint32_t colour = random() & 0x00ffffffu;
        switch (texel) {
        case 'c':
            row.push_back(colour);
            break;
        case 'o':
            row.push_back(colour | 0xff000000u);
            break;
        case '1':
            row.push_back(colour | 0x01000000u);
            break;
        case '9':
            row.push_back(colour | 0xfe000000u);
            break;
        default:
            row.push_back(colour | ((random() % 253 + 1) << 24));
            break;
        }
    }
    return row;
}

struct Picture {
    std::vector<std::uint32_t> texels;
    int width = 0;
    int height = 0;
};

Picture pictureOf(const std::vector<std::string>& rows, std::mt19937& random) {
    Picture picture;
    picture.width = static_cast<int>(rows.front().size());
    picture.height = static_cast<int>(rows.size());
    for (const std::string& pattern : rows) {
        const std::vector<std::uint32_t> row = rowOf(pattern, random);
        picture.texels.insert(picture.texels.end(), row.begin(), row.end());
    }
    return picture;
}

std::string stretch(int count, char texel) {
    return std::string(static_cast<std::size_t>(count), texel);
}

// Rows of 75 texels: nine groups of eight and three over.
const std::vector<std::string> kRows = {
    stretch(75, 'c'), // all clear
    stretch(75, 'o'), // all opaque
    stretch(75, 'm'), // nothing to spare
    // Long clear and opaque stretches, a group half see-through and half clear, and a clear
    // stretch that takes in the short last group.
    stretch(16, 'c') + stretch(8, 'm') + stretch(24, 'o') + stretch(4, 'm') + stretch(20, 'c') +
        stretch(3, 'c'),
    // One texel beside clear or opaque spoils its group; a lone clear group and the short
    // last group, opaque, are not worth a run of their own.
    stretch(16, 'c') + stretch(7, 'c') + stretch(1, '1') + stretch(16, 'o') + stretch(3, 'o') +
        stretch(1, '9') + stretch(4, 'o') + stretch(16, 'o') + stretch(8, 'c') + stretch(3, 'o'),
    // A lone opaque and a lone clear group go to the blend; a long opaque stretch ends the row.
    stretch(8, 'o') + stretch(8, 'c') + stretch(16, 'o') + stretch(16, 'c') + stretch(1, 'm') +
        stretch(23, 'o') + stretch(3, 'o'),
};

TEST(TexelRunsTest, RowsAreCutInGroupsWhereTheirKindChangesAndShortStretchesAreBlended) {
    std::mt19937 random(11);
    const Picture picture = pictureOf(kRows, random);
    // The rows lie further apart than their width, as in a texture's own memory.
    const int pitchTexels = picture.width + 5;
    std::vector<std::uint32_t> padded(static_cast<std::size_t>(pitchTexels * picture.height),
                                      0xff000000u);
    for (int y = 0; y < picture.height; ++y) {
        std::copy_n(picture.texels.begin() + y * picture.width, picture.width,
                    padded.begin() + y * pitchTexels);
    }
    const TexelRuns runs(padded.data(), picture.width, picture.height, pitchTexels * 4);
    ASSERT_FALSE(runs.isEmpty());
    const std::vector<std::vector<TexelRun>> expected = {
        {{75, Kind::Clear}},
        {{75, Kind::Opaque}},
        {{75, Kind::Mixed}},
        {{16, Kind::Clear},
         {24, Kind::Mixed},
         {48, Kind::Opaque},
         {56, Kind::Mixed},
         {75, Kind::Clear}},
        {{16, Kind::Clear},
         {24, Kind::Mixed},
         {40, Kind::Opaque},
         {48, Kind::Mixed},
         {64, Kind::Opaque},
         {75, Kind::Mixed}},
        {{16, Kind::Mixed},
         {32, Kind::Opaque},
         {48, Kind::Clear},
         {56, Kind::Mixed},
         {75, Kind::Opaque}},
    };
    for (int y = 0; y < picture.height; ++y) {
        SCOPED_TRACE(kRows[static_cast<std::size_t>(y)]);
        const std::span<const TexelRun> got = runs.runsOf(y);
        EXPECT_EQ(std::vector<TexelRun>(got.begin(), got.end()),
                  expected[static_cast<std::size_t>(y)]);
    }
    EXPECT_TRUE(runs.runsOf(-1).empty());
    EXPECT_TRUE(runs.runsOf(picture.height).empty());
}

// Every stretch of every row, as a clip or a picture's edge cuts it, over a destination with
// every kind of pixel: the runs must give the plain blend bit for bit.
TEST(TexelRunsTest, BlendingByRunsGivesThePlainBlendForEveryStretchOfEveryRow) {
    std::mt19937 random(23);
    const Picture picture = pictureOf(kRows, random);
    const TexelRuns runs(picture.texels.data(), picture.width, picture.height, picture.width * 4);
    std::vector<std::uint32_t> ground(static_cast<std::size_t>(picture.width));
    int differing = 0;
    for (int y = 0; y < picture.height; ++y) {
        const std::uint32_t* row = picture.texels.data() + y * picture.width;
        for (int from = 0; from < picture.width; ++from) {
            for (int count = 0; from + count <= picture.width; ++count) {
                for (std::uint32_t& pixel : ground) {
                    pixel = random();
                }
                std::vector<std::uint32_t> plain = ground;
                std::vector<std::uint32_t> byRuns = ground;
                blendRowOver(plain.data(), row + from, count);
                runs.blendRow(y, from, count, row + from, byRuns.data());
                if (plain != byRuns && differing++ < 3) {
                    ADD_FAILURE() << "row " << y << ", texels " << from << " to " << from + count;
                }
            }
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST(TexelRunsTest, APictureTooWideForItsRunsHasNoneAndStillBlends) {
    const int wide = 70000;
    std::vector<std::uint32_t> row(static_cast<std::size_t>(wide), 0x80402010u);
    const TexelRuns runs(row.data(), wide, 1, wide * 4);
    EXPECT_TRUE(runs.isEmpty());
    std::vector<std::uint32_t> plain(row.size(), 0xff112233u);
    std::vector<std::uint32_t> byRuns = plain;
    blendRowOver(plain.data(), row.data(), wide);
    runs.blendRow(0, 0, wide, row.data(), byRuns.data());
    EXPECT_EQ(plain, byRuns);
}

} // namespace
