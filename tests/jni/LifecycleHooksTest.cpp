#include "tests/jni/JniTest.h"

#include <cstdint>

namespace {

using jni_test::JniTest;

TEST_F(JniTest, PauseAndResumeAreNothingBeforeTheFirstSurface) {
    library.nativeOnPause();
    EXPECT_FALSE(probe().paused());
    EXPECT_TRUE(probe().animating());
    library.nativeOnResume();
    EXPECT_FALSE(probe().paused());
    EXPECT_TRUE(probe().animating());
}

TEST_F(JniTest, PauseStopsTheFramesAndResumeBringsThemBack) {
    library.nativeInit(1280, 720);
    // The first frame starts the count of real time; each one after it is one step.
    library.nativeRender(11);
    ASSERT_EQ(probe().framesRun(), 10u);

    library.nativeOnPause();
    EXPECT_TRUE(probe().paused());
    EXPECT_FALSE(probe().animating());
    library.nativeRender(5);
    EXPECT_EQ(probe().framesRun(), 10u) << "a paused app draws no frame";

    library.nativeOnResume();
    EXPECT_FALSE(probe().paused());
    EXPECT_TRUE(probe().animating());
    // However long the app was away, the first frame back owes the game nothing.
    library.nativeRenderAfter(30.0);
    EXPECT_EQ(probe().framesRun(), 10u);
    library.nativeRender(5);
    EXPECT_EQ(probe().framesRun(), 15u);
    EXPECT_EQ(layerClass(), "CLogoScene") << "the game goes on where it was";
}

} // namespace
