#include "engine/ui/ClippingRenderer.h"

#include "engine/render/NullRenderer.h"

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
const int kIndices[6] = {0, 1, 2, 2, 1, 3};

struct ClipCase {
    const char* what;
    Rect clip;
    bool drawn;
    float minX, maxX, minU, maxU;
};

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
        ASSERT_EQ(!calls.empty(), c.drawn) << c.what;
        if (!c.drawn) {
            continue;
        }
        const auto& v = calls.front().vertices;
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
    const TextureId id = clipped.createTexture(1, 1, pixel);
    EXPECT_NE(target.findTexture(id), nullptr);
}

} // namespace
