#include "engine/render/SoftwareTriangles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

using namespace engine;

namespace {

constexpr Color4B kWhite{255, 255, 255, 255};

// What SDL's software renderer computes for a triangle, corners in the order given: the third
// corner's whole texels times twice the area in half pixels must stay within 32 bits.
bool withinSdlArithmetic(const Vertex& a, const Vertex& b, const Vertex& c, int wide, int high) {
    auto fixed = [](float v) { return static_cast<std::int64_t>(v) * 2; };
    const std::int64_t doubledArea =
        (fixed(b.position.x) - fixed(a.position.x)) * (fixed(c.position.y) - fixed(a.position.y)) -
        (fixed(b.position.y) - fixed(a.position.y)) * (fixed(c.position.x) - fixed(a.position.x));
    const auto texelX = static_cast<std::int64_t>(c.texCoord.x * static_cast<float>(wide));
    const auto texelY = static_cast<std::int64_t>(c.texCoord.y * static_cast<float>(high));
    const std::int64_t largest = INT32_MAX;
    return std::llabs(doubledArea) * std::llabs(texelX) <= largest &&
           std::llabs(doubledArea) * std::llabs(texelY) <= largest;
}

double signedArea(Vec2 a, Vec2 b, Vec2 c) {
    return (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
           (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x);
}

// A grid cell over the whole output in pixels (y down), drawn as the grid draws it: lower left,
// lower right, upper left, upper right, each corner moved by its own offset (y up).
std::array<Vertex, 4> shakenCell(float wide, float high, const std::array<Vec2, 4>& offsets) {
    auto at = [&](int i, float x, float y) {
        return Vec2{x + offsets[i].x, high - (y + offsets[i].y)};
    };
    return {Vertex{at(0, 0, 0), {0, 1}, kWhite}, Vertex{at(1, wide, 0), {1, 1}, kWhite},
            Vertex{at(2, 0, high), {0, 0}, kWhite}, Vertex{at(3, wide, high), {1, 0}, kWhite}};
}
constexpr int kCellIndices[6] = {0, 1, 2, 2, 1, 3};

TEST(SoftwareTrianglesTest, AShakenFullScreenCellKeepsItsCornersAndComesWithinSdlsArithmetic) {
    struct Case {
        int wide, high;
        std::array<Vec2, 4> offsets;
    };
    const Case cases[] = {{1280, 720, {{{-5, 3}, {4, -5}, {2, 5}, {-3, -4}}}},
                          {1280, 720, {{{0, 0}, {0, 0}, {0, 0}, {1, 0}}}},
                          {1920, 1080, {{{5, 5}, {-5, 4}, {5, -5}, {-4, -5}}}},
                          {3840, 2160, {{{-2, 1}, {3, 0}, {0, -4}, {5, 2}}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.wide << " x " << c.high);
        const std::array<Vertex, 4> cell =
            shakenCell(static_cast<float>(c.wide), static_cast<float>(c.high), c.offsets);
        bool givenFits = true;
        for (int t = 0; t < 2; ++t) {
            const int* corner = kCellIndices + t * 3;
            givenFits = givenFits && withinSdlArithmetic(cell[corner[0]], cell[corner[1]],
                                                         cell[corner[2]], c.wide, c.high);
        }
        ASSERT_FALSE(givenFits) << "as the grid gives them, SDL overflows on them";

        TriangleMesh out;
        ASSERT_TRUE(fitForSoftwareBlitter(cell.data(), cell.size(), kCellIndices, 6, {}, c.wide,
                                          c.high, out));
        ASSERT_EQ(out.indices.size(), 6u) << "turned, not cut: two triangles still";
        // Each corner of the cell keeps its one position, and both triangles use it.
        ASSERT_GE(out.vertices.size(), cell.size());
        for (std::size_t i = 0; i < cell.size(); ++i) {
            EXPECT_EQ(out.vertices[i].position, cell[i].position) << "corner " << i;
            EXPECT_EQ(out.vertices[i].texCoord, cell[i].texCoord) << "corner " << i;
        }
        for (int t = 0; t < 2; ++t) {
            SCOPED_TRACE(testing::Message() << "triangle " << t);
            const int* given = kCellIndices + t * 3;
            const int* handed = out.indices.data() + t * 3;
            EXPECT_EQ((std::multiset<int>{given, given + 3}),
                      (std::multiset<int>{handed, handed + 3}))
                << "the same three corners";
            auto position = [&](const int* corners, int i) {
                return out.vertices[static_cast<std::size_t>(corners[i])].position;
            };
            EXPECT_GT(signedArea(position(given, 0), position(given, 1), position(given, 2)) *
                          signedArea(position(handed, 0), position(handed, 1), position(handed, 2)),
                      0.0)
                << "turning the same way";
            const Vertex& a = out.vertices[static_cast<std::size_t>(handed[0])];
            const Vertex& b = out.vertices[static_cast<std::size_t>(handed[1])];
            const Vertex& d = out.vertices[static_cast<std::size_t>(handed[2])];
            EXPECT_TRUE(withinSdlArithmetic(a, b, d, c.wide, c.high));
            for (const Vertex* v : {&a, &b, &d}) {
                // Inside the picture drawn into the target, nothing beyond it.
                EXPECT_TRUE(v->texCoord.x >= 0.0f && v->texCoord.x <= 1.0f &&
                            v->texCoord.y >= 0.0f && v->texCoord.y <= 1.0f);
            }
        }
    }
}

TEST(SoftwareTrianglesTest, ATriangleNoTurnCanSaveIsCutIntoPiecesOfTheSamePicture) {
    // A large triangle from the far corner of a large texture: every corner is thousands of
    // texels from the origin.
    constexpr int kTexture = 8192;
    const Vertex big[3] = {{{0, 0}, {0.5f, 0.5f}, kWhite},
                           {{3000, 40}, {0.9f, 0.55f}, kWhite},
                           {{100, 2000}, {0.52f, 0.95f}, Color4B{255, 0, 0, 255}}};
    const int indices[3] = {0, 1, 2};
    ASSERT_FALSE(withinSdlArithmetic(big[0], big[1], big[2], kTexture, kTexture));
    ASSERT_FALSE(withinSdlArithmetic(big[1], big[2], big[0], kTexture, kTexture));
    ASSERT_FALSE(withinSdlArithmetic(big[2], big[0], big[1], kTexture, kTexture));

    TriangleMesh out;
    ASSERT_TRUE(fitForSoftwareBlitter(big, 3, indices, 3, {}, kTexture, kTexture, out));
    ASSERT_GT(out.indices.size(), 3u);
    ASSERT_EQ(out.indices.size() % 3, 0u);
    // Where the whole triangle puts a point of the picture.
    const double whole = signedArea(big[0].position, big[1].position, big[2].position);
    auto textureAt = [&](Vec2 p) {
        const double w1 = signedArea(big[0].position, p, big[2].position) / whole;
        const double w2 = signedArea(big[0].position, big[1].position, p) / whole;
        const double w0 = 1.0 - w1 - w2;
        return std::array<double, 2>{
            w0 * big[0].texCoord.x + w1 * big[1].texCoord.x + w2 * big[2].texCoord.x,
            w0 * big[0].texCoord.y + w1 * big[1].texCoord.y + w2 * big[2].texCoord.y};
    };
    double covered = 0.0;
    for (std::size_t i = 0; i < out.indices.size(); i += 3) {
        const Vertex& a = out.vertices[static_cast<std::size_t>(out.indices[i])];
        const Vertex& b = out.vertices[static_cast<std::size_t>(out.indices[i + 1])];
        const Vertex& c = out.vertices[static_cast<std::size_t>(out.indices[i + 2])];
        EXPECT_TRUE(withinSdlArithmetic(a, b, c, kTexture, kTexture)) << "piece " << i / 3;
        const double area = signedArea(a.position, b.position, c.position);
        EXPECT_GT(area * whole, 0.0) << "piece " << i / 3 << " turns as the whole does";
        covered += area;
        for (const Vertex* v : {&a, &b, &c}) {
            const std::array<double, 2> expected = textureAt(v->position);
            EXPECT_NEAR(v->texCoord.x, expected[0], 1e-5);
            EXPECT_NEAR(v->texCoord.y, expected[1], 1e-5);
        }
    }
    EXPECT_NEAR(covered, whole, std::abs(whole) * 1e-6) << "the pieces cover it exactly";
    // The given corners are where they were.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(out.vertices[static_cast<std::size_t>(i)].position, big[i].position);
    }
}

TEST(SoftwareTrianglesTest, WhatSdlDrawsRightIsHandedOverAsGiven) {
    TriangleMesh out;
    // A sprite: small, wherever its texels are.
    const Vertex sprite[4] = {{{100, 140}, {0.9f, 1}, kWhite},
                              {{140, 140}, {1, 1}, kWhite},
                              {{100, 100}, {0.9f, 0.9f}, kWhite},
                              {{150, 90}, {1, 0.9f}, kWhite}};
    EXPECT_FALSE(fitForSoftwareBlitter(sprite, 4, kCellIndices, 6, {}, 2048, 2048, out));
    // An upright full-screen picture: too large for the mapping, but SDL copies such a pair.
    const std::array<Vertex, 4> upright = shakenCell(1280, 720, {});
    EXPECT_FALSE(fitForSoftwareBlitter(upright.data(), 4, kCellIndices, 6, {}, 1280, 720, out));
    EXPECT_TRUE(out.vertices.empty() && out.indices.empty()) << "left alone";
    // The same cell shaken, drawn from a small texture: well within SDL's range.
    const std::array<Vertex, 4> shaken = shakenCell(1280, 720, {{{-5, 3}, {4, -5}, {2, 5}, {}}});
    EXPECT_FALSE(fitForSoftwareBlitter(shaken.data(), 4, kCellIndices, 6, {}, 16, 16, out));
}

TEST(SoftwareTrianglesTest, SdlsOwnRenderScaleCountsInTheTrianglesSize) {
    // Half the cell of a 640 x 360 output fits; scaled up by SDL four times it does not.
    const std::array<Vertex, 4> cell = shakenCell(640, 360, {{{-5, 3}, {4, -5}, {2, 5}, {1, 1}}});
    TriangleMesh out;
    EXPECT_FALSE(fitForSoftwareBlitter(cell.data(), 4, kCellIndices, 6, {}, 640, 360, out));
    EXPECT_TRUE(
        fitForSoftwareBlitter(cell.data(), 4, kCellIndices, 6, {4.0f, 4.0f}, 2560, 1440, out));
}

} // namespace
