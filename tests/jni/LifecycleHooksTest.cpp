/*
 * Calls the pause and resume hooks before and after a first nativeInit and reads their effect from
 * the probe's paused and animating flags and its frame count.
 */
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
    library.nativeRender(10);
    ASSERT_EQ(probe().framesRun(), 10u);

    library.nativeOnPause();
    EXPECT_TRUE(probe().paused());
    EXPECT_FALSE(probe().animating());
    // The render hook is still called while paused, so the count has to stay at 10; five frames
    // after resuming then make 15, not 20.
    library.nativeRender(5);
    EXPECT_EQ(probe().framesRun(), 10u) << "a paused app draws no frame";

    library.nativeOnResume();
    EXPECT_FALSE(probe().paused());
    EXPECT_TRUE(probe().animating());
    library.nativeRender(5);
    EXPECT_EQ(probe().framesRun(), 15u);
    EXPECT_EQ(layerClass(), "CLogoScene") << "the game goes on where it was";
}

} // namespace
