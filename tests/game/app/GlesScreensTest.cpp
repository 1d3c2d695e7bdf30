// The game's own screens drawn by the OpenGL ES 2 backend and by the software path, compared
// as the backend's scene tests compare theirs (tests/engine/render/GlesRendererTest.cpp).

#include "Classes/screens/MainUIScene.h"
#include "Classes/screens/SelectUILayer.h"
#include "Classes/screens/SelectUIScene.h"

#include "tests/support/AllocationCounter.h"
#include "tests/support/GameTest.h"
#include "tests/support/RenderComparison.h"

#include "engine/render/GlesRenderer.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace engine;
using test_support::PictureDifference;
using test_support::RenderComparison;
using test_support::tooFarApart;

namespace {

// Brings the game to a chosen screen with the helpers of GameTest, then draws the running scene
// through the renderers held by the comparison. The game must already show the wanted moment when
// expectAlike is called, because that method only draws and doesn't advance the game.
class GlesScreensTest : public test_support::GameTest {
protected:
    // A fatal failure in SetUp keeps the test body from running, so a machine that can't compare
    // fails with the reason instead of with odd pictures.
    void SetUp() override {
        const std::string why = comparison.whyNotReady();
        ASSERT_TRUE(why.empty()) << why;
    }

    void expectAlike(const std::string& name) {
        Scene* scene = runningScene();
        ASSERT_NE(scene, nullptr);
        const PictureDifference difference = comparison.compare(
            name,
            [&](Renderer& renderer) {
                // Identity and opaque white leave the scene unmoved and untinted.
                scene->visit(renderer, AffineTransform::identity(), Color4B{255, 255, 255, 255});
            },
            tooFarApart);
        // The counters describe the last frame only, so they are read before anything else is
        // drawn.
        const StateChanges changes = comparison.gles().getStateChangesLastFrame();
        std::printf("gles-compare %s: largest %d, mean %.3f, largest nearby %d, apart %.3f%%; "
                    "%d draw calls, %d texture and %d blend changes\n",
                    name.c_str(), difference.largest, difference.mean,
                    difference.largestNearby, 100.0 * difference.shareApart,
                    comparison.gles().getDrawCallsLastFrame(), changes.textures, changes.blends);
        EXPECT_FALSE(tooFarApart(difference))
            << name << ": mean " << difference.mean << ", " << 100.0 * difference.shareApart
            << "% apart; see gles-differences/" << name << "-*.bmp in the test folder";
        // Alike pictures aren't enough: both paths must also group the drawing in the same way,
        // with equal numbers of draw calls, texture changes and blend changes.
        EXPECT_EQ(comparison.gles().getDrawCallsLastFrame(),
                  comparison.software().getDrawCallsLastFrame());
        EXPECT_EQ(changes.textures, comparison.software().getStateChangesLastFrame().textures);
        EXPECT_EQ(changes.blends, comparison.software().getStateChangesLastFrame().blends);
    }

    RenderComparison comparison;
};

TEST_F(GlesScreensTest, TheTitle) {
    runScene(CMainUIScene::scene());
    runSeconds(1.0);
    expectAlike("title");
}

TEST_F(GlesScreensTest, TheHangarsPageViewHalfwayThroughASlide) {
    runScene(SelectUIScene::scene());
    auto* layer = runningLayerAs<SelectUILayer>();
    ASSERT_NE(layer, nullptr);
    runFrames(5);
    // Calls the button's handler directly, without a touch; the frames run next carry the slide
    // only part of the way.
    layer->scrollPlaneToRight(nullptr, engine::ui::TouchEventType::Ended);
    // Both pages show, each cut at the view's edge.
    runFrames(6);
    expectAlike("page-view");
}

TEST_F(GlesScreensTest, TheMapAtTheBattlesStartAndAFullBattleFrame) {
    AppDelegate::LaunchOptions options;
    options.battleLevel = 1;
    ASSERT_TRUE(boot(options));
    runFrames(2);
    expectAlike("map");
    runSeconds(30.0);
    expectAlike("battle");
}

// Once its buffers have grown to a battle's frames, the backend draws the next ones without a
// trip to the heap: on a phone a frame must not wait for the allocator.
TEST_F(GlesScreensTest, BattleFramesAllocateNothingOnceTheBackendIsWarm) {
    AppDelegate::LaunchOptions options;
    options.battleLevel = 1;
    ASSERT_TRUE(boot(options));
    runSeconds(30.0);
    Scene* scene = runningScene();
    ASSERT_NE(scene, nullptr);
    GlesRenderer& gles = comparison.gles();
    // Draws without running the game, so warm-up and measured frames show the same scene and need
    // the same buffer sizes.
    const auto drawFrame = [&] {
        gles.beginFrame(Color4B{0, 0, 0, 255});
        scene->visit(gles, AffineTransform::identity(), Color4B{255, 255, 255, 255});
        gles.endFrame();
    };
    for (int warm = 0; warm < 3; ++warm) {
        drawFrame();
    }
    // Shows that the scene really draws something; an empty frame would pass the allocation check
    // without proving anything.
    ASSERT_GT(gles.getDrawCallsLastFrame(), 5);
    // Created after the warm-up and that check, so that only the ten frames below lie between it
    // and the reading of its count.
    const test_support::AllocationCounter counter;
    for (int frame = 0; frame < 10; ++frame) {
        drawFrame();
    }
    EXPECT_EQ(counter.count(), 0u);
}

} // namespace
