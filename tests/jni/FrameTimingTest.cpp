#include "tests/jni/JniTest.h"

#include <cstdint>

namespace {

class FrameTimingTest : public jni_test::JniTest {
protected:
    void SetUp() override {
        JniTest::SetUp();
        library.nativeInit(1280, 720);
        // The first frame only starts the count of real time.
        library.nativeRender();
        ASSERT_EQ(probe().framesRun(), 0u);
    }
};

struct DisplayRate {
    double hertz;
    int framesInTwoSeconds;
};

// Two seconds of real time are 120 game steps on every display. Every display frame gets a
// whole picture, also those with no step due (a 90 or 120 Hz screen), since the surface keeps
// nothing of the last one; a 30 Hz frame runs two steps and draws only the second.
TEST_F(FrameTimingTest, EveryDisplayRateRunsTheGameAtSixtyStepsASecond) {
    for (const DisplayRate rate : {DisplayRate{30.0, 60}, DisplayRate{60.0, 120},
                                   DisplayRate{90.0, 180}, DisplayRate{120.0, 240}}) {
        SCOPED_TRACE(rate.hertz);
        const std::uint64_t steps = probe().framesRun();
        const std::uint64_t drawn = probe().framesDrawn();
        EXPECT_TRUE(library.nativeRender(rate.framesInTwoSeconds, rate.hertz));
        EXPECT_EQ(probe().framesRun() - steps, 120u);
        EXPECT_EQ(probe().framesDrawn() - drawn,
                  static_cast<std::uint64_t>(rate.framesInTwoSeconds));
    }
}

// A late frame catches up with the steps it owes, four at most: the rest of a long stall (the
// phone busy elsewhere) is dropped instead of raced through.
TEST_F(FrameTimingTest, ALateFrameCatchesUpAtMostFourSteps) {
    struct Stall {
        double seconds;
        std::uint64_t steps;
    };
    for (const Stall stall :
         {Stall{2.0 / 60.0, 2}, Stall{3.0 / 60.0, 3}, Stall{0.25, 4}, Stall{5.0, 4}}) {
        SCOPED_TRACE(stall.seconds);
        const std::uint64_t steps = probe().framesRun();
        const std::uint64_t drawn = probe().framesDrawn();
        library.nativeRenderAfter(stall.seconds);
        EXPECT_EQ(probe().framesRun() - steps, stall.steps);
        EXPECT_EQ(probe().framesDrawn() - drawn, 1u) << "one picture a display frame";
        // The frame after the stall owes one step again, nothing more.
        library.nativeRender();
        EXPECT_EQ(probe().framesRun() - steps, stall.steps + 1);
    }
}

// Pause and resume go through the lifecycle hooks; Android sends no frames in between, so the
// first one back is the whole time away later.
TEST_F(FrameTimingTest, TheTimeAwayIsNotOwedAfterResumingNorAfterANewSurface) {
    library.nativeRender(10);
    ASSERT_EQ(probe().framesRun(), 10u);

    library.nativeOnPause();
    library.nativeOnResume();
    library.nativeRenderAfter(0.5);
    EXPECT_EQ(probe().framesRun(), 10u);
    library.nativeRender();
    EXPECT_EQ(probe().framesRun(), 11u);

    library.nativeInit(1280, 720);
    library.nativeRenderAfter(0.5);
    EXPECT_EQ(probe().framesRun(), 11u);
    library.nativeRender();
    EXPECT_EQ(probe().framesRun(), 12u);
}

} // namespace
