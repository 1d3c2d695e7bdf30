/*
 * Checks when two triangles count as one upright rectangle of a picture. uprightQuad takes four
 * corners and six indices and answers with place, size, texture range and colour, or with an empty
 * optional. One test gives it a sprite in two index orders; the other spoils that sprite or its
 * index list in one way per case.
 */
#include "engine/render/QuadShape.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace engine;

namespace {

// The corners of a sprite as the scene submits them, already in pixels (y down): lower left,
// lower right, upper left, upper right, with the picture's texture coordinates (v down).
std::array<Vertex, 4> sprite(float left, float top, float width, float height,
                             Color4B color = Color4B{255, 255, 255, 255}) {
    const float bottom = top + height;
    const float right = left + width;
    return {Vertex{{left, bottom}, {0.25f, 0.75f}, color},
            Vertex{{right, bottom}, {0.5f, 0.75f}, color},
            Vertex{{left, top}, {0.25f, 0.5f}, color},
            Vertex{{right, top}, {0.5f, 0.5f}, color}};
}

// The two triangles share the diagonal from corner 1 to corner 2 and use all four corners between
// them.
constexpr int kSpriteIndices[6] = {0, 1, 2, 2, 1, 3};

TEST(QuadShapeTest, ASpriteIsAnUprightQuadOfItsPicture) {
    const std::array<Vertex, 4> corners = sprite(10.0f, 20.0f, 64.0f, 32.0f, {200, 100, 50, 128});
    const std::optional<UprightQuad> quad = uprightQuad(corners.data(), kSpriteIndices);
    ASSERT_TRUE(quad);
    EXPECT_FLOAT_EQ(quad->left, 10.0f);
    EXPECT_FLOAT_EQ(quad->top, 20.0f);
    EXPECT_FLOAT_EQ(quad->width, 64.0f);
    EXPECT_FLOAT_EQ(quad->height, 32.0f);
    EXPECT_FLOAT_EQ(quad->u0, 0.25f);
    EXPECT_FLOAT_EQ(quad->v0, 0.5f);
    EXPECT_FLOAT_EQ(quad->u1, 0.5f);
    EXPECT_FLOAT_EQ(quad->v1, 0.75f);
    EXPECT_EQ(quad->color, (Color4B{200, 100, 50, 128}));

    // The same two triangles in another order of corners are the same quad.
    const int other[6] = {3, 2, 1, 1, 2, 0};
    // This list starts at corner 3, the upper right, so left must still be 10 and not the 74 of
    // the first index.
    const std::optional<UprightQuad> again = uprightQuad(corners.data(), other);
    ASSERT_TRUE(again);
    EXPECT_FLOAT_EQ(again->left, 10.0f);
    EXPECT_FLOAT_EQ(again->u1, 0.5f);
}

TEST(QuadShapeTest, WhatIsNotAnUprightQuad) {
    struct Case {
        const char* what;
        std::array<Vertex, 4> corners;
        std::array<int, 6> indices;
    };
    std::vector<Case> cases;
    // Builds a new sprite on each call, so no case inherits another's change.
    const auto changed = [](auto change) {
        std::array<Vertex, 4> corners = sprite(10.0f, 20.0f, 64.0f, 32.0f);
        change(corners);
        return corners;
    };
    const std::array<int, 6> plain{0, 1, 2, 2, 1, 3};
    // The lower right corner drops from y 52 to 55 while the lower left stays at 52.
    cases.push_back({"rotated a little",
                     changed([](auto& c) { c[1].position.y += 3.0f; }), plain});
    cases.push_back({"one corner tinted", changed([](auto& c) { c[3].color.r = 10; }), plain});
    // The shape stays a rectangle, but u now falls from 0.5 to 0.25 going right.
    cases.push_back({"mirrored left to right", changed([](auto& c) {
                         std::swap(c[0].texCoord.x, c[1].texCoord.x);
                         std::swap(c[2].texCoord.x, c[3].texCoord.x);
                     }),
                     plain});
    cases.push_back({"upside down", changed([](auto& c) {
                         std::swap(c[0].texCoord.y, c[2].texCoord.y);
                         std::swap(c[1].texCoord.y, c[3].texCoord.y);
                     }),
                     plain});
    // The right edge has u 0.6 above and 0.5 below, so no single u1 fits it.
    cases.push_back({"the picture skewed", changed([](auto& c) { c[3].texCoord.x = 0.6f; }),
                     plain});
    cases.push_back({"no width", changed([](auto& c) {
                         c[1].position.x = c[0].position.x;
                         c[3].position.x = c[2].position.x;
                     }),
                     plain});
    // These share the bottom edge 0-1 instead of a diagonal: they overlap and leave a gap at the
    // top.
    cases.push_back({"two separate triangles", sprite(10.0f, 20.0f, 64.0f, 32.0f),
                     {0, 1, 2, 1, 3, 0}});
    // Corner 3 is never used, so half of the rectangle stays empty.
    cases.push_back({"one triangle twice", sprite(10.0f, 20.0f, 64.0f, 32.0f),
                     {0, 1, 2, 0, 1, 2}});
    cases.push_back({"a corner used twice in a triangle", sprite(10.0f, 20.0f, 64.0f, 32.0f),
                     {0, 0, 2, 2, 1, 3}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(uprightQuad(c.corners.data(), c.indices.data()));
    }
}

} // namespace
