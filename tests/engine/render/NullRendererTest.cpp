#include "engine/render/NullRenderer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

std::vector<Vertex> triangle(float x) {
    return {Vertex{{x, 0}, {0, 0}, {}}, Vertex{{x + 1, 0}, {1, 0}, {}}, Vertex{{x, 1}, {0, 1}, {}}};
}

TEST(NullRendererTest, MergesConsecutiveSubmissionsOfOneTextureAndBlend) {
    NullRenderer r;
    r.setRecording(true);
    const std::uint8_t pixel[4] = {1, 2, 3, 4};
    const TextureId a = r.createTexture(1, 1, pixel);
    const TextureId b = r.createTexture(1, 1, pixel);
    ASSERT_NE(a, 0u);
    ASSERT_NE(a, b);

    struct Submission {
        TextureId texture;
        BlendMode blend;
    };
    const Submission frame[] = {{a, BlendMode::Alpha},    {a, BlendMode::Alpha},
                                {a, BlendMode::Additive}, {b, BlendMode::Additive},
                                {0, BlendMode::Additive}, {a, BlendMode::Alpha}};
    const int indices[3] = {0, 1, 2};
    r.beginFrame(Color4B{1, 2, 3, 255});
    float x = 0;
    for (const Submission& s : frame) {
        auto v = triangle(x);
        r.drawTriangles(s.texture, s.blend, v.data(), v.size(), indices, 3);
        x += 10;
    }
    r.endFrame();

    EXPECT_EQ(r.getDrawCallsLastFrame(), 5);
    EXPECT_EQ(r.getTrianglesLastFrame(), 6);
    EXPECT_EQ(r.getLastClearColor(), (Color4B{1, 2, 3, 255}));
    const auto& calls = r.getLastFrameDrawCalls();
    ASSERT_EQ(calls.size(), 5u);
    // The first call holds both triangles, its indices shifted past the first one's vertices.
    EXPECT_EQ(calls[0].vertices.size(), 6u);
    EXPECT_EQ(calls[0].indices, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(calls[0].vertices[3].position, Vec2(10, 0));
    EXPECT_EQ(calls[1].blend, BlendMode::Additive);
    EXPECT_EQ(calls[3].texture, 0u);
    EXPECT_EQ(calls[4].vertices[0].position, Vec2(50, 0));
}

TEST(NullRendererTest, CountsStartAfreshEachFrameAndTriangleListsNeedNoIndices) {
    NullRenderer r;
    auto v = triangle(0);
    r.beginFrame(Color4B{});
    r.drawTriangles(0, BlendMode::Alpha, v.data(), v.size(), nullptr, 0);
    r.drawTriangles(0, BlendMode::Alpha, v.data(), v.size(), nullptr, 0);
    r.endFrame();
    EXPECT_EQ(r.getDrawCallsLastFrame(), 1);
    EXPECT_EQ(r.getTrianglesLastFrame(), 2);
    EXPECT_TRUE(r.getLastFrameDrawCalls().empty()) << "nothing is kept unless recording";

    r.beginFrame(Color4B{});
    r.endFrame();
    EXPECT_EQ(r.getDrawCallsLastFrame(), 0);
    EXPECT_EQ(r.getTrianglesLastFrame(), 0);
    EXPECT_EQ(r.getFramesEnded(), 2u);
}

TEST(NullRendererTest, DeviceResetForgetsTexturesAndIdsAreNeverReused) {
    NullRenderer r;
    const std::uint8_t pixels[16] = {};
    const TextureId a = r.createTexture(2, 2, pixels);
    EXPECT_EQ(r.createTexture(0, 2, pixels), 0u);
    EXPECT_EQ(r.createTexture(2, 2, nullptr), 0u);
    const std::uint32_t before = r.getTextureGeneration();
    r.simulateDeviceReset();
    EXPECT_GT(r.getTextureGeneration(), before);
    EXPECT_EQ(r.findTexture(a), nullptr);
    r.destroyTexture(a); // stale: ignored
    const TextureId b = r.createTexture(2, 2, pixels);
    EXPECT_NE(a, b);
    ASSERT_NE(r.findTexture(b), nullptr);
    EXPECT_EQ(r.findTexture(b)->width, 2);
    EXPECT_EQ(r.getTextureUploads(), 2);
}

} // namespace
