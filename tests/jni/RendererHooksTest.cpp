#include "tests/jni/FakeJavaVm.h"
#include "tests/jni/JniTest.h"

#include <cstdint>

namespace {

using jni_test::FakeJavaVm;

constexpr const char* kForeground = "event_come_to_foreground";

class RendererHooksTest : public jni_test::JniTest {
protected:
    void SetUp() override {
        JniTest::SetUp();
        ASSERT_EQ(library.onLoad(vm.get()), 0x10004);
    }

    FakeJavaVm vm;
};

TEST_F(RendererHooksTest, TheFirstSurfaceMakesTheViewAndLaunchesTheGameOnItsLogo) {
    library.nativeInit(1920, 1080);
    float width = 0.0f;
    float height = 0.0f;
    probe().frameSize(&width, &height);
    EXPECT_EQ(width, 1920.0f);
    EXPECT_EQ(height, 1080.0f);
    EXPECT_NE(probe().application(), nullptr);
    EXPECT_EQ(probe().framesRun(), 0u) << "the hook itself runs no frame";
    EXPECT_EQ(layerClass(), "none") << "the first scene comes on stage with the first frame";

    // The first frame only starts the count of real time; the surface still gets a picture.
    library.nativeRender();
    EXPECT_EQ(probe().framesRun(), 0u);
    EXPECT_EQ(probe().framesDrawn(), 1u);
    library.nativeRender();
    EXPECT_EQ(probe().framesRun(), 1u);
    EXPECT_EQ(layerClass(), "CLogoScene");

    // Half a second: the first picture is fading in, uploaded and drawn.
    library.nativeRender(30);
    EXPECT_EQ(probe().framesRun(), 31u);
    EXPECT_EQ(layerClass(), "CLogoScene");
    EXPECT_GE(probe().textureUploads(), 1);
    EXPECT_EQ(probe().liveTextures(), probe().textureUploads());
}

TEST_F(RendererHooksTest, ALaterSurfaceRestoresTheEngineAndTheRunningSceneGoesOn) {
    library.nativeInit(1280, 720);
    library.nativeRender(30);
    ASSERT_EQ(layerClass(), "CLogoScene");
    const void* scene = probe().runningScene();
    const void* app = probe().application();
    const int textures = probe().liveTextures();
    ASSERT_GT(textures, 0);
    probe().listen(kForeground);

    // The GL context was lost twice: the phone slept, then the app went away and came back.
    for (int surface = 2; surface <= 3; ++surface) {
        SCOPED_TRACE(surface);
        const std::uint64_t frames = probe().framesRun();
        const int uploads = probe().textureUploads();

        library.nativeInit(1280, 720);
        EXPECT_EQ(probe().heardWithoutObject(kForeground), surface - 1);
        EXPECT_EQ(probe().heardWithObject(kForeground), 0);
        EXPECT_EQ(probe().liveTextures(), 0) << "the old surface's textures are gone";
        EXPECT_EQ(probe().framesRun(), frames);

        // Its first frame only starts the count again: the time the new surface took is
        // not owed to the game.
        library.nativeRender(2);
        EXPECT_EQ(probe().runningScene(), scene) << "no new scene";
        EXPECT_EQ(probe().application(), app) << "no new application";
        EXPECT_EQ(layerClass(), "CLogoScene");
        EXPECT_EQ(probe().framesRun(), frames + 1);
        EXPECT_EQ(probe().liveTextures(), textures) << "every texture is on the new surface";
        EXPECT_EQ(probe().textureUploads(), uploads + textures);
    }
}

} // namespace
