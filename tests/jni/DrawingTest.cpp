#include "tests/jni/JniTest.h"

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The share of the surface's pixels that are not black, 0 to 1.
double litShare(const std::vector<std::uint8_t>& rgba) {
    std::size_t lit = 0;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        if (rgba[i] > 16 || rgba[i + 1] > 16 || rgba[i + 2] > 16) {
            ++lit;
        }
    }
    return rgba.empty() ? 0.0 : static_cast<double>(lit) / static_cast<double>(rgba.size() / 4);
}

// The share of pixels that differ clearly between two pictures of the same size.
double changedShare(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    std::size_t changed = 0;
    for (std::size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
        for (std::size_t c = 0; c < 3; ++c) {
            const int difference = static_cast<int>(a[i + c]) - static_cast<int>(b[i + c]);
            if (difference > 24 || difference < -24) {
                ++changed;
                break;
            }
        }
    }
    return a.empty() ? 0.0 : static_cast<double>(changed) / static_cast<double>(a.size() / 4);
}

// What the surface holds after a swap that keeps nothing: black, here.
void blackOutSurface() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

// The library draws with the engine's OpenGL ES 2 backend in the context current on the
// renderer thread, here Mesa's software one.
class DrawingTest : public jni_test::JniTest {
protected:
    void SetUp() override {
        JniTest::SetUp();
        library.nativeInit(1280, 720);
        // The logo fades in for half a second, then holds.
        library.nativeRender(60);
        ASSERT_EQ(layerClass(), "CLogoScene");
    }

    // On until the title is up (the logo takes a few seconds), and half a second more.
    void renderToTheTitle() {
        for (int second = 0; second < 20 && layerClass() == "CLogoScene"; ++second) {
            library.nativeRender(60);
        }
        ASSERT_EQ(layerClass(), "CMainUILayer");
        library.nativeRender(30);
    }
};

TEST_F(DrawingTest, TheLogoIsDrawnOnTheSurface) {
    EXPECT_GT(litShare(gl.readPixels()), 0.05) << "the logo's picture covers part of the screen";
    EXPECT_GE(probe().textureUploads(), 1);
}

TEST_F(DrawingTest, TheTitleIsDrawnAfterTheLogo) {
    const std::vector<std::uint8_t> logo = gl.readPixels();
    renderToTheTitle();
    const std::vector<std::uint8_t> title = gl.readPixels();
    EXPECT_GT(litShare(title), 0.5) << "the title's background fills the screen";
    EXPECT_GT(changedShare(logo, title), 0.3) << "another picture than the logo's";
}

// The phone slept, the app went away and came back, the system took the GPU: each time the
// context and every texture in it are gone, and the library is handed a new one. The title's
// textures upload again as it draws them (the logo's, still cached, would when shown again).
TEST_F(DrawingTest, ASurfaceLostThreeTimesIsDrawnAgainWithItsTexturesUploadedAgain) {
    renderToTheTitle();
    const std::vector<std::uint8_t> before = gl.readPixels();
    ASSERT_GT(probe().liveTextures(), 0);
    int reuploadedFirstTime = -1;
    for (int loss = 1; loss <= 3; ++loss) {
        SCOPED_TRACE(loss);
        const int uploads = probe().textureUploads();
        ASSERT_TRUE(gl.loseContext()) << gl.getError();
        library.nativeInit(1280, 720);
        EXPECT_EQ(probe().liveTextures(), 0) << "the old context's textures are forgotten";

        library.nativeRender(2);
        EXPECT_EQ(layerClass(), "CMainUILayer") << "the running scene goes on";
        const int reuploaded = probe().textureUploads() - uploads;
        EXPECT_GT(reuploaded, 0);
        EXPECT_EQ(probe().liveTextures(), reuploaded) << "every texture alive is a new one";
        if (loss == 1) {
            reuploadedFirstTime = reuploaded;
        }
        EXPECT_EQ(reuploaded, reuploadedFirstTime) << "the same textures each time";
        const std::vector<std::uint8_t> after = gl.readPixels();
        EXPECT_GT(litShare(after), 0.5);
        // The title moves a little (its frame is animated): close to the picture before.
        EXPECT_LT(changedShare(before, after), 0.2);
    }
}

TEST_F(DrawingTest, PauseAndResumeDrawTheSameSceneOnAgain) {
    renderToTheTitle();
    const std::vector<std::uint8_t> before = gl.readPixels();
    const std::uint64_t steps = probe().framesRun();
    library.nativeOnPause();
    EXPECT_TRUE(probe().paused());
    library.nativeOnResume();
    EXPECT_FALSE(probe().paused());
    library.nativeRender(3);
    EXPECT_EQ(probe().framesRun(), steps + 2) << "the first frame back only starts the count";
    EXPECT_EQ(layerClass(), "CMainUILayer");
    EXPECT_LT(changedShare(before, gl.readPixels()), 0.2);
}

// A frame with no step due (a 120 Hz display) is drawn whole again, not left to whatever the
// surface held.
TEST_F(DrawingTest, AFrameWithNoStepDueShowsTheScene) {
    renderToTheTitle();
    const std::uint64_t steps = probe().framesRun();
    blackOutSurface();
    ASSERT_EQ(litShare(gl.readPixels()), 0.0);
    library.nativeRenderAfter(0.001);
    EXPECT_EQ(probe().framesRun(), steps);
    EXPECT_GT(litShare(gl.readPixels()), 0.5);
}

} // namespace
