/*
 * Checks a renderer that cuts triangles to a rectangle and hands what is left to another renderer.
 * A NullRenderer stands at the far end and records the draw calls, and the tests compare the
 * outermost x and u values of the recorded vertices. Frames are opened and closed on that target
 * directly, while drawing goes through the clipping wrapper.
 */
#include "engine/ui/ClippingRenderer.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/NodeGrid.h"
#include "tests/engine/scene/QuadNode.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;
using namespace engine::ui;

namespace {

// A 100 x 100 square at the origin whose texture runs u 0..1 left to right.
const Vertex kSquare[4] = {
    {{0, 0}, {0, 1}, {255, 255, 255, 255}},
    {{100, 0}, {1, 1}, {255, 255, 255, 255}},
    {{0, 100}, {0, 0}, {255, 255, 255, 255}},
    {{100, 100}, {1, 0}, {255, 255, 255, 255}},
};
// Two triangles, 0-1-2 and 2-1-3, that share the diagonal from corner 1 to corner 2.
const int kIndices[6] = {0, 1, 2, 2, 1, 3};

// The clip is given as x, y, width and height, so {25, 0, 50, 100} spans x 25 to 75. The four
// expected limits are read just for cases that draw something.
struct ClipCase {
    const char* what;
    Rect clip;
    bool drawn;
    float minX, maxX, minU, maxU;
};

// Across the square u equals x / 100, so a cut at x 50 must give new vertices u 0.5. Moving the
// positions without the texture coordinates would squeeze the whole picture into the remaining
// strip.
TEST(ClippingRendererTest, CutsTrianglesToTheRectangleAndKeepsTheirTexture) {
    const ClipCase cases[] = {
        {"all inside", {-10, -10, 200, 200}, true, 0, 100, 0, 1},
        {"right half", {50, -10, 200, 200}, true, 50, 100, 0.5f, 1},
        {"a middle strip", {25, 0, 50, 100}, true, 25, 75, 0.25f, 0.75f},
        {"beside it", {200, 0, 100, 100}, false, 0, 0, 0, 0},
        {"touching its edge only", {100, 0, 100, 100}, false, 0, 0, 0, 0},
    };
    for (const ClipCase& c : cases) {
        NullRenderer target;
        target.setRecording(true);
        target.beginFrame({});
        ClippingRenderer clipped(target, c.clip);
        clipped.drawTriangles(7, BlendMode::Alpha, kSquare, 4, kIndices, 6);
        target.endFrame();
        const auto& calls = target.getLastFrameDrawCalls();
        // A clip that shares no area with the square must produce no draw call at all. The last
        // case starts at x 100, exactly on the square's right edge, and counts as outside.
        ASSERT_EQ(!calls.empty(), c.drawn) << c.what;
        if (!c.drawn) {
            continue;
        }
        const auto& v = calls.front().vertices;
        // Cutting may change the number and order of the vertices, so the test looks at the
        // extremes and not at particular indices.
        auto [minX, maxX] = std::minmax_element(
            v.begin(), v.end(), [](auto& a, auto& b) { return a.position.x < b.position.x; });
        auto [minU, maxU] = std::minmax_element(
            v.begin(), v.end(), [](auto& a, auto& b) { return a.texCoord.x < b.texCoord.x; });
        EXPECT_FLOAT_EQ(minX->position.x, c.minX) << c.what;
        EXPECT_FLOAT_EQ(maxX->position.x, c.maxX) << c.what;
        EXPECT_FLOAT_EQ(minU->texCoord.x, c.minU) << c.what;
        EXPECT_FLOAT_EQ(maxU->texCoord.x, c.maxU) << c.what;
        EXPECT_EQ(calls.front().texture, 7u) << c.what;
    }
}

TEST(ClippingRendererTest, TexturesBelongToTheRendererItDrawsThrough) {
    NullRenderer target;
    ClippingRenderer clipped(target, {0, 0, 10, 10});
    EXPECT_EQ(&clipped.getTextureOwner(), &target);
    const std::uint8_t pixel[4] = {1, 2, 3, 4};
    // The id comes from the wrapper but must be known to the target, since the draw calls with
    // that id end up there.
    const TextureId id = clipped.createTexture(1, 1, pixel);
    EXPECT_NE(target.findTexture(id), nullptr);
}

TEST(ClippingRendererTest, AGridPictureIsMadeWholeAndClippedOnlyWhereItIsDrawn) {
    // A clip is in screen space, which the picture's space (the node's own, x 0..200 here) is
    // not: applied while the picture is made, x 250..400 would cut away all of it.
    NullRenderer target;
    target.setRecording(true);
    {
        // The node covers x 300 to 500 on the screen and the clip covers 250 to 400. Its grid
        // makes the node and its child draw into a picture first, and that picture is then drawn
        // to the screen.
        RefPtr<Node> node = test::QuadNode::create(5, {300, 0}, {200, 100});
        node->addChild(test::QuadNode::create(6, {0, 0}, {200, 100}));
        node->setGrid(NodeGrid::create({1, 1}));
        target.beginFrame({});
        ClippingRenderer clipped(target, {250, 0, 150, 720});
        node->visit(clipped, AffineTransform::identity(), Color4B{255, 255, 255, 255});
        target.endFrame();
    }
    // Objects from create can outlive the RefPtr in the autorelease pool. Emptying it here ends
    // them while the target they drew to still exists.
    AutoreleasePool::getInstance().clear();

    const auto& calls = target.getLastFrameDrawCalls();
    ASSERT_EQ(target.getLastFrameTargetPasses().size(), 1u);
    // Two calls make the picture, one for the node and one for its child, and the third draws the
    // finished picture.
    ASSERT_EQ(calls.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        auto [minX, maxX] =
            std::minmax_element(calls[i].vertices.begin(), calls[i].vertices.end(),
                                [](auto& a, auto& b) { return a.position.x < b.position.x; });
        EXPECT_FLOAT_EQ(minX->position.x, 0) << "call " << i << " is made whole";
        EXPECT_FLOAT_EQ(maxX->position.x, 200) << "call " << i << " is made whole";
    }
    const auto& v = calls[2].vertices;
    auto [minX, maxX] = std::minmax_element(
        v.begin(), v.end(), [](auto& a, auto& b) { return a.position.x < b.position.x; });
    auto [minU, maxU] = std::minmax_element(
        v.begin(), v.end(), [](auto& a, auto& b) { return a.texCoord.x < b.texCoord.x; });
    // The visible part runs from 300 to 400 of a picture that is 200 wide, which is its left half:
    // u 0 to 0.5.
    EXPECT_FLOAT_EQ(minX->position.x, 300);
    EXPECT_FLOAT_EQ(maxX->position.x, 400) << "the picture is cut at the clip";
    EXPECT_FLOAT_EQ(minU->texCoord.x, 0);
    EXPECT_FLOAT_EQ(maxU->texCoord.x, 0.5f);
    EXPECT_EQ(calls[2].target, 0u);
}

} // namespace
