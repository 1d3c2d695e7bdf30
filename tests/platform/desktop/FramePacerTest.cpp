#include "platform/desktop/FramePacer.h"

#include <gtest/gtest.h>

namespace {

using host::FramePacer;
using Beat = FramePacer::Beat;

constexpr double kFrame = 1.0 / 60.0;

// Feeds the pacer the frames it learns from: each `interval` long, `slept` of it asleep.
void present(FramePacer& pacer, int frames, double interval, double slept) {
    for (int i = 0; i < frames; ++i) {
        pacer.recordPresentedFrame(interval, slept);
    }
}

constexpr int kFramesToDecide = FramePacer::kFramesToSkip + FramePacer::kFramesToLearn;

TEST(FramePacerTest, LearnsFromTheFirstFramesWhoKeepsTheBeat) {
    struct Case {
        const char* display;
        double interval;
        double slept;
        Beat beat;
    };
    const Case cases[] = {
        // The present held each frame until the screen took it: nothing left to sleep.
        {"working vsync at 60 Hz", kFrame, 0.0001, Beat::Display},
        {"working vsync, a little sleep for an early frame", kFrame, 0.001, Beat::Display},
        // The present came back at once and the loop slept out the rest of the frame.
        {"vsync ignored by the driver", kFrame, 0.012, Beat::Sleep},
        {"virtual X server, a slow present", kFrame, 0.004, Beat::Sleep},
        // At 144 Hz the present waits a screen refresh, but the 1/60 s steps are the loop's.
        {"working vsync at 144 Hz", kFrame, 0.008, Beat::Sleep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        FramePacer pacer(true);
        present(pacer, kFramesToDecide - 1, c.interval, c.slept);
        EXPECT_EQ(pacer.getBeat(), Beat::Learning) << "decided before the last frame";
        present(pacer, 1, c.interval, c.slept);
        EXPECT_EQ(pacer.getBeat(), c.beat);
        // Once decided, later frames change nothing.
        present(pacer, 100, c.interval, c.beat == Beat::Display ? 0.012 : 0.0);
        EXPECT_EQ(pacer.getBeat(), c.beat);
    }
}

TEST(FramePacerTest, TheStartUpFramesDoNotCount) {
    FramePacer pacer(true);
    // A slow first few frames (textures uploading, the window mapping) that slept a lot...
    present(pacer, FramePacer::kFramesToSkip, 0.2, 0.19);
    // ...then a vsync that works.
    present(pacer, FramePacer::kFramesToLearn, kFrame, 0.0);
    EXPECT_EQ(pacer.getBeat(), Beat::Display);
}

TEST(FramePacerTest, WithoutVsyncTheSleepKeepsTheBeatFromTheStart) {
    FramePacer pacer(false);
    EXPECT_EQ(pacer.getBeat(), Beat::Sleep);
    present(pacer, kFramesToDecide, kFrame, 0.0);
    EXPECT_EQ(pacer.getBeat(), Beat::Sleep) << "no frames teach a vsync the renderer lacks";
}

TEST(FramePacerTest, PlansACoarseSleepAndAShortFinalWait) {
    struct Case {
        const char* what;
        bool vsync;
        double untilDue;
        double coarse;
        double finalPart;
    };
    FramePacer sleeping(false);
    const double margin = sleeping.getMargin();
    ASSERT_GE(margin, FramePacer::kLeastMargin);
    ASSERT_LE(margin, FramePacer::kMostMargin);
    const Case cases[] = {
        {"a whole frame, own beat", false, 0.016, 0.016 - margin, margin},
        {"less than the margin, own beat", false, margin / 2, 0.0, margin / 2},
        {"nothing to wait", false, 0.0, 0.0, 0.0},
        {"a step already late", false, -0.002, 0.0, 0.0},
        {"a whole frame, display's beat", true, 0.016, 0.016, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FramePacer pacer(c.vsync);
        if (c.vsync) {
            present(pacer, kFramesToDecide, kFrame, 0.0);
            ASSERT_EQ(pacer.getBeat(), Beat::Display);
        }
        const FramePacer::Wait wait = pacer.planWait(c.untilDue);
        EXPECT_NEAR(wait.coarseSeconds, c.coarse, 1e-12);
        EXPECT_NEAR(wait.finalSeconds, c.finalPart, 1e-12);
        EXPECT_GE(wait.coarseSeconds, 0.0);
        EXPECT_GE(wait.finalSeconds, 0.0);
    }
}

TEST(FramePacerTest, TheFinalWaitFollowsHowLateTheSleepWakes) {
    FramePacer pacer(false);
    // A system whose sleeps wake a millisecond late: the sleep ends that much sooner at once,
    // so the next frame is not late too.
    pacer.recordOversleep(0.001);
    EXPECT_GE(pacer.getMargin(), 0.001);
    const FramePacer::Wait wait = pacer.planWait(0.016);
    EXPECT_NEAR(wait.coarseSeconds + wait.finalSeconds, 0.016, 1e-12);
    EXPECT_GE(wait.finalSeconds, 0.001);

    // Punctual wake-ups bring it back down slowly, never below the least margin.
    pacer.recordOversleep(0.00005);
    EXPECT_GT(pacer.getMargin(), 0.0009) << "one punctual wake-up does not undo the lesson";
    for (int i = 0; i < 500; ++i) {
        pacer.recordOversleep(0.00001);
    }
    EXPECT_NEAR(pacer.getMargin(), FramePacer::kLeastMargin, 1e-6);

    // A wild wake-up (a stalled machine) is capped: the loop never watches the clock for long.
    pacer.recordOversleep(0.5);
    EXPECT_DOUBLE_EQ(pacer.getMargin(), FramePacer::kMostMargin);
}

} // namespace
