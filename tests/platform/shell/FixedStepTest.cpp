#include "platform/shell/FixedStep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using host::FixedStep;

// Total steps over `frames` drawn frames of `frameSeconds` each, and the most in one frame.
struct Played {
    int steps = 0;
    int mostInOneFrame = 0;
};

Played play(FixedStep& clock, int frames, double frameSeconds) {
    Played run;
    for (int i = 0; i < frames; ++i) {
        const int steps = clock.advance(frameSeconds);
        run.steps += steps;
        run.mostInOneFrame = std::max(run.mostInOneFrame, steps);
    }
    return run;
}

TEST(FixedStepTest, GameTimeFollowsRealTimeOnAnyDisplay) {
    struct Display {
        double hertz;
        int mostInOneFrame;
    };
    // One second of frames is 60 steps on every display.
    for (Display display : {Display{60.0, 1}, Display{144.0, 1}, Display{30.0, 2},
                            Display{59.94, 1}, Display{20.0, 3}}) {
        SCOPED_TRACE(display.hertz);
        FixedStep clock;
        const int frames = static_cast<int>(display.hertz * 10.0 + 0.5);
        Played run = play(clock, frames, 1.0 / display.hertz);
        EXPECT_NEAR(run.steps, 600, 1);
        EXPECT_EQ(run.mostInOneFrame, display.mostInOneFrame);
    }
}

TEST(FixedStepTest, AtMostFourStepsPerFrameAndTheRestIsDropped) {
    FixedStep clock;
    // A stall of a whole second.
    EXPECT_EQ(clock.advance(1.0 + 0.5 / 60.0), 4);
    EXPECT_NEAR(clock.getOwedSeconds(), 0.5 / 60.0, 1e-9);
    // The game then goes on at the normal pace instead of racing to catch up.
    EXPECT_EQ(clock.advance(1.0 / 60.0), 1);
    EXPECT_EQ(clock.advance(0.5 / 60.0), 1);
    EXPECT_EQ(clock.advance(0.0), 0);
}

TEST(FixedStepTest, OwesNothingAfterAReset) {
    FixedStep clock;
    EXPECT_EQ(clock.advance(0.9 / 60.0), 0);
    clock.reset();
    EXPECT_EQ(clock.advance(0.9 / 60.0), 0);
    EXPECT_EQ(clock.advance(-5.0), 0) << "a clock that went back owes nothing";
    EXPECT_EQ(clock.advance(0.2 / 60.0), 1);
}

} // namespace
