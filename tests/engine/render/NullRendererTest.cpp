/*
 * Checks the bookkeeping of a renderer that shows nothing: how it merges submissions into draw
 * calls, counts per frame, hands out texture ids and tracks render target passes. Each test
 * submits small triangles between beginFrame and endFrame and then reads the results for the last
 * frame. The counts are there in any case, but the calls and passes themselves are kept only after
 * setRecording(true). Ids belong to the device: a simulated reset makes the earlier ones unknown.
 */
#include "engine/render/NullRenderer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// The x offset marks a triangle, so a test can tell from a recorded position which submission it
// came from.
std::vector<Vertex> triangle(float x) {
    return {Vertex{{x, 0}, {0, 0}, {}}, Vertex{{x + 1, 0}, {1, 0}, {}}, Vertex{{x, 1}, {0, 1}, {}}};
}

TEST(NullRendererTest, MergesConsecutiveSubmissionsOfOneTextureAndBlend) {
    NullRenderer r;
    r.setRecording(true);
    const std::uint8_t pixel[4] = {1, 2, 3, 4};
    const TextureId a = r.createTexture(1, 1, pixel);
    const TextureId b = r.createTexture(1, 1, pixel);
    // Id 0 stands for drawing without a texture and for a failed creation, so a real texture must
    // not get it.
    ASSERT_NE(a, 0u);
    ASSERT_NE(a, b);

    struct Submission {
        TextureId texture;
        BlendMode blend;
    };
    // Only the first two entries agree in both texture and blend, so six submissions make five
    // calls. The last entry matches the first two again but is not joined to them, because other
    // calls lie between.
    const Submission frame[] = {{a, BlendMode::Alpha},    {a, BlendMode::Alpha},
                                {a, BlendMode::Additive}, {b, BlendMode::Additive},
                                {0, BlendMode::Additive}, {a, BlendMode::Alpha}};
    const int indices[3] = {0, 1, 2};
    r.beginFrame(Color4B{1, 2, 3, 255});
    float x = 0;
    for (const Submission& s : frame) {
        auto v = triangle(x);
        r.drawTriangles(s.texture, s.blend, v.data(), v.size(), indices, 3);
        // The submissions sit at x = 0, 10, 20 and so on; the sixth is at 50, which is how the
        // last call is recognised below.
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
    // Between the five calls the texture switches a -> b -> none -> a, the blend mode
    // alpha -> additive -> alpha; the first call's state is a set-up, not a switch.
    EXPECT_EQ(r.getStateChangesLastFrame().textures, 3);
    EXPECT_EQ(r.getStateChangesLastFrame().blends, 2);
}

TEST(NullRendererTest, CountsStartAfreshEachFrameAndTriangleListsNeedNoIndices) {
    NullRenderer r;
    auto v = triangle(0);
    r.beginFrame(Color4B{});
    // With no indices the vertices are taken three by three in order. The two equal submissions
    // still merge, giving one call with two triangles.
    r.drawTriangles(0, BlendMode::Alpha, v.data(), v.size(), nullptr, 0);
    r.drawTriangles(0, BlendMode::Alpha, v.data(), v.size(), nullptr, 0);
    r.endFrame();
    EXPECT_EQ(r.getDrawCallsLastFrame(), 1);
    EXPECT_EQ(r.getTrianglesLastFrame(), 2);
    EXPECT_TRUE(r.getLastFrameDrawCalls().empty()) << "nothing is kept unless recording";

    const std::uint8_t pixel[4] = {1, 2, 3, 4};
    const TextureId texture = r.createTexture(1, 1, pixel);
    r.beginFrame(Color4B{});
    // Texture and blend both differ from what the previous frame ended with, so a comparison
    // carried over between frames would show up as a switch here.
    r.drawTriangles(texture, BlendMode::Additive, v.data(), v.size(), nullptr, 0);
    r.endFrame();
    EXPECT_EQ(r.getStateChangesLastFrame().textures, 0)
        << "a frame's first call changes nothing, whatever the last frame ended with";
    EXPECT_EQ(r.getStateChangesLastFrame().blends, 0);

    // An empty frame must bring the counts back to zero and still be counted as ended, the third
    // one here.
    r.beginFrame(Color4B{});
    r.endFrame();
    EXPECT_EQ(r.getDrawCallsLastFrame(), 0);
    EXPECT_EQ(r.getTrianglesLastFrame(), 0);
    EXPECT_EQ(r.getFramesEnded(), 3u);
}

TEST(NullRendererTest, DeviceResetForgetsTexturesAndIdsAreNeverReused) {
    NullRenderer r;
    const std::uint8_t pixels[16] = {};
    const TextureId a = r.createTexture(2, 2, pixels);
    // An empty size or missing pixels yields id 0 and no texture.
    EXPECT_EQ(r.createTexture(0, 2, pixels), 0u);
    EXPECT_EQ(r.createTexture(2, 2, nullptr), 0u);
    // The generation rises with a reset, which is how a holder of ids can tell that they have gone
    // stale.
    const std::uint32_t before = r.getTextureGeneration();
    r.simulateDeviceReset();
    EXPECT_GT(r.getTextureGeneration(), before);
    EXPECT_EQ(r.findTexture(a), nullptr);
    r.destroyTexture(a); // stale: ignored
    const TextureId b = r.createTexture(2, 2, pixels);
    // The first id is not handed out again. Were it reused, the late destroyTexture of a stale id
    // could delete somebody else's new texture.
    EXPECT_NE(a, b);
    ASSERT_NE(r.findTexture(b), nullptr);
    EXPECT_EQ(r.findTexture(b)->width, 2);
    // Only the two successful creations count: the refused ones add nothing, and the reset does
    // not set the count back.
    EXPECT_EQ(r.getTextureUploads(), 2);
}

TEST(NullRendererTest, RenderTargetsCoverTheirDesignSizeOnePixelPerUnit) {
    struct Case {
        Size size;
        bool made;
        int width, height;
    };
    // Part of a unit still gets a whole pixel: 99.6 by 0.4 becomes 100 by 1, not a target without
    // height. A side of zero or less is refused.
    const Case cases[] = {
        {{200, 100}, true, 200, 100}, {{1280, 720}, true, 1280, 720}, {{99.6f, 0.4f}, true, 100, 1},
        {{0, 100}, false, 0, 0},      {{100, -1}, false, 0, 0},
    };
    NullRenderer r;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.size.width << " x " << c.size.height);
        const TextureId id = r.createRenderTarget(c.size);
        ASSERT_EQ(id != 0, c.made);
        // A refused target has id 0, so there is no texture to look up.
        if (!c.made) {
            continue;
        }
        const NullRenderer::TextureInfo* info = r.findTexture(id);
        ASSERT_NE(info, nullptr);
        EXPECT_TRUE(info->renderTarget);
        EXPECT_EQ(info->width, c.width);
        EXPECT_EQ(info->height, c.height);
    }
    EXPECT_EQ(r.getTextureUploads(), 0) << "a target is made, not uploaded";
}

TEST(NullRendererTest, TargetPassesRecordWhatWentIntoThemInOrderAndNest) {
    NullRenderer r;
    r.setRecording(true);
    const TextureId outer = r.createRenderTarget({100, 100});
    const TextureId inner = r.createRenderTarget({10, 10});
    const std::uint8_t pixel[4] = {};
    const TextureId picture = r.createTexture(1, 1, pixel);
    auto v = triangle(0);

    r.beginFrame(Color4B{});
    r.drawTriangles(0, BlendMode::Alpha, v.data(), v.size(), nullptr, 0); // 0: screen
    ASSERT_TRUE(r.beginRenderTarget(outer, Color4B{1, 2, 3, 4}));
    EXPECT_EQ(r.getCurrentTarget(), outer);
    // Same texture and blend as the screen's call: a pass boundary must still split them.
    r.drawTriangles(0, BlendMode::Alpha, v.data(), v.size(), nullptr, 0); // 1: outer
    ASSERT_TRUE(r.beginRenderTarget(inner, Color4B{}));
    r.drawTriangles(picture, BlendMode::Alpha, v.data(), v.size(), nullptr, 0); // 2: inner
    r.endRenderTarget();
    // Closing the inner pass returns to the outer target, not to the screen, and the inner target
    // can now be drawn from as a texture.
    r.drawTriangles(inner, BlendMode::Alpha, v.data(), v.size(), nullptr, 0); // 3: outer
    r.endRenderTarget();
    EXPECT_EQ(r.getCurrentTarget(), 0u);
    r.drawTriangles(outer, BlendMode::Alpha, v.data(), v.size(), nullptr, 0); // 4: screen
    r.endRenderTarget();                                                      // none open: ignored
    r.endFrame();

    const auto& calls = r.getLastFrameDrawCalls();
    ASSERT_EQ(calls.size(), 5u);
    // One entry per call in the order of submission: first the target drawn into, then the texture
    // drawn from, with 0 for the screen and for no texture.
    const TextureId drawnInto[] = {0, outer, inner, outer, 0};
    const TextureId drawnFrom[] = {0, 0, picture, inner, outer};
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].target, drawnInto[i]) << "call " << i;
        EXPECT_EQ(calls[i].texture, drawnFrom[i]) << "call " << i;
    }
    const auto& passes = r.getLastFrameTargetPasses();
    // Passes are listed in the order they were begun, so the outer one comes first although it
    // ends last.
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_EQ(passes[0].target, outer);
    EXPECT_EQ(passes[0].clear, (Color4B{1, 2, 3, 4}));
    EXPECT_EQ(passes[0].firstCall, 1u);
    // endCall is one past the last call. The outer pass covers calls 1 to 3, including call 2,
    // which went into the nested target; the inner pass covers call 2 alone.
    EXPECT_EQ(passes[0].endCall, 4u);
    EXPECT_TRUE(passes[0].ended);
    EXPECT_EQ(passes[1].target, inner);
    EXPECT_EQ(passes[1].firstCall, 2u);
    EXPECT_EQ(passes[1].endCall, 3u);
    EXPECT_EQ(r.getDrawCallsLastFrame(), 5);
}

TEST(NullRendererTest, UnknownTargetsAreRefusedAndAnOpenPassEndsWithTheFrame) {
    NullRenderer r;
    r.setRecording(true);
    const std::uint8_t pixel[4] = {};
    const TextureId picture = r.createTexture(1, 1, pixel);
    const TextureId target = r.createRenderTarget({8, 8});
    auto v = triangle(0);

    r.beginFrame(Color4B{});
    // A refused pass must leave the current target as it was, so that later draws still go to the
    // screen.
    EXPECT_FALSE(r.beginRenderTarget(picture, Color4B{})) << "a plain texture is no target";
    EXPECT_FALSE(r.beginRenderTarget(999, Color4B{}));
    EXPECT_EQ(r.getCurrentTarget(), 0u);
    ASSERT_TRUE(r.beginRenderTarget(target, Color4B{}));
    r.drawTriangles(0, BlendMode::Alpha, v.data(), v.size(), nullptr, 0);
    // The frame ends with the pass still open. Its range of calls is closed all the same, at 1,
    // while ended stays false to show that endRenderTarget was not called.
    r.endFrame();
    ASSERT_EQ(r.getLastFrameTargetPasses().size(), 1u);
    EXPECT_FALSE(r.getLastFrameTargetPasses()[0].ended);
    EXPECT_EQ(r.getLastFrameTargetPasses()[0].endCall, 1u);
    EXPECT_EQ(r.getLastFrameDrawCalls()[0].target, target);

    r.beginFrame(Color4B{});
    EXPECT_EQ(r.getCurrentTarget(), 0u) << "the next frame starts on the screen";
    r.drawTriangles(0, BlendMode::Alpha, v.data(), v.size(), nullptr, 0);
    r.endFrame();
    // Recorded passes belong to one frame, so the open pass of the last frame must not show up in
    // this one.
    EXPECT_TRUE(r.getLastFrameTargetPasses().empty());
    EXPECT_EQ(r.getLastFrameDrawCalls()[0].target, 0u);

    // Render targets are forgotten in a reset like uploaded textures, and the old id is then
    // refused just like one that was never given out.
    r.simulateDeviceReset();
    EXPECT_EQ(r.findTexture(target), nullptr);
    r.beginFrame(Color4B{});
    EXPECT_FALSE(r.beginRenderTarget(target, Color4B{})) << "lost with the device";
    r.endFrame();
}

} // namespace
