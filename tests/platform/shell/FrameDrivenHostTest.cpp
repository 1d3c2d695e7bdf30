#include "platform/shell/FrameDrivenHost.h"

#include "platform/shell/GameInput.h"
#include "tests/support/TestEnvironment.h"

#include "engine/director/Director.h"
#include "engine/render/NullRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using host::FrameDrivenHost;
using test_support::TestEnvironment;

// Display time stamps start far from zero, as a browser's do after the page loaded.
constexpr double kFirstStamp = 1234.5;

AppDelegate::LaunchOptions battleOfLevelOne() {
    AppDelegate::LaunchOptions options;
    options.battleLevel = 1;
    return options;
}

struct Played {
    std::uint64_t steps = 0;
    int mostStepsInOneFrame = 0;
    int framesDrawn = 0;
    std::uint64_t picturesEnded = 0;
    std::string battle;
};

// Level 1's battle driven by `seconds` of frames of a `hertz` display.
Played playBattle(double hertz, double seconds) {
    TestEnvironment game;
    EXPECT_TRUE(game.boot(battleOfLevelOne()));
    const std::uint64_t picturesBefore = game.renderer().getFramesEnded();
    FrameDrivenHost host;
    Played run;
    const int frames = static_cast<int>(std::lround(hertz * seconds));
    for (int i = 0; i <= frames; ++i) {
        const FrameDrivenHost::Frame frame = host.onFrame(kFirstStamp + i / hertz);
        run.mostStepsInOneFrame = std::max(run.mostStepsInOneFrame, frame.steps);
        run.framesDrawn += frame.drawn ? 1 : 0;
        EXPECT_EQ(frame.drawn, frame.steps > 0);
    }
    run.steps = host.getStepsRun();
    run.picturesEnded = game.renderer().getFramesEnded() - picturesBefore;
    run.battle = game.app()->summaryFields();
    return run;
}

// The same battle stepped on the headless host, which draws none of its steps.
std::string battleAfterSteps(std::uint64_t steps) {
    TestEnvironment game;
    EXPECT_TRUE(game.boot(battleOfLevelOne()));
    game.runFrames(static_cast<int>(steps));
    return game.app()->summaryFields();
}

TEST(FrameDrivenHostTest, EveryDisplayRatePlaysTheGameAtTheSameSpeed) {
    struct Display {
        double hertz;
        int mostStepsInOneFrame;
    };
    constexpr double kSeconds = 20.0;
    std::vector<std::string> battles;
    std::uint64_t steps = 0;
    for (Display display : {Display{30.0, 2}, Display{60.0, 1}, Display{90.0, 1},
                            Display{120.0, 1}}) {
        SCOPED_TRACE(display.hertz);
        const Played run = playBattle(display.hertz, kSeconds);
        // Twenty seconds are 1200 steps on every display, give or take the step under way.
        EXPECT_NEAR(static_cast<double>(run.steps), 1200.0, 1.0);
        EXPECT_EQ(run.mostStepsInOneFrame, display.mostStepsInOneFrame);
        // One picture a frame that stepped, never one a step.
        EXPECT_EQ(run.picturesEnded, static_cast<std::uint64_t>(run.framesDrawn));
        EXPECT_LE(static_cast<double>(run.framesDrawn), display.hertz * kSeconds + 1.0);
        if (steps == 0) {
            steps = run.steps;
        }
        if (run.steps == steps) {
            battles.push_back(run.battle);
        }
    }
    // Skipped pictures change nothing in the game: after as many steps, the battle is where
    // steps that are never drawn take it.
    ASSERT_GE(battles.size(), 2u);
    const std::string expected = battleAfterSteps(steps);
    EXPECT_NE(expected.find("score="), std::string::npos) << expected;
    for (const std::string& battle : battles) {
        EXPECT_EQ(battle, expected);
    }
}

TEST(FrameDrivenHostTest, AStalledFrameRunsFourStepsAndDropsTheRest) {
    TestEnvironment game;
    ASSERT_TRUE(game.boot());
    FrameDrivenHost host;
    EXPECT_EQ(host.onFrame(kFirstStamp).steps, 0) << "the first frame only starts the count";
    const std::uint64_t picturesBefore = game.renderer().getFramesEnded();
    const FrameDrivenHost::Frame stalled = host.onFrame(kFirstStamp + 2.0);
    EXPECT_EQ(stalled.steps, 4);
    EXPECT_TRUE(stalled.drawn);
    EXPECT_EQ(game.renderer().getFramesEnded(), picturesBefore + 1);
    // The next frame of a 60 Hz display is one step again, not a race to catch up.
    EXPECT_EQ(host.onFrame(kFirstStamp + 2.0 + 1.0 / 60.0).steps, 1);
    EXPECT_EQ(host.getStepsRun(), 5u);
}

TEST(FrameDrivenHostTest, TimeInTheBackgroundIsNotCaughtUp) {
    TestEnvironment game;
    ASSERT_TRUE(game.boot());
    FrameDrivenHost host;
    double stamp = kFirstStamp;
    for (int i = 0; i < 30; ++i, stamp += 1.0 / 60.0) {
        host.onFrame(stamp);
    }
    const std::uint64_t before = host.getStepsRun();
    host::deliverInput({host::InputEvent::Kind::Background});
    // A hidden page may still get the odd frame; the game stays where it was.
    for (int i = 0; i < 5; ++i, stamp += 1.0) {
        EXPECT_EQ(host.onFrame(stamp).steps, 0);
    }
    EXPECT_EQ(host.getStepsRun(), before);
    host::deliverInput({host::InputEvent::Kind::Foreground});
    stamp += 3.0;
    EXPECT_EQ(host.onFrame(stamp).steps, 0) << "the frame after coming back restarts the count";
    EXPECT_EQ(host.onFrame(stamp + 1.0 / 60.0).steps, 1);

    // A display that sends no frames while the game is hidden: the host is told.
    host::deliverInput({host::InputEvent::Kind::Background});
    host::deliverInput({host::InputEvent::Kind::Foreground});
    host.forgetTime();
    stamp += 60.0;
    EXPECT_EQ(host.onFrame(stamp).steps, 0);
    EXPECT_EQ(host.onFrame(stamp + 2.0 / 60.0).steps, 2);
}

// Writes down the step numbers it was asked about.
class RecordingSource : public host::InputSource {
public:
    void beforeStep(std::uint64_t step) override { asked.push_back(step); }
    std::vector<std::uint64_t> asked;
};

TEST(FrameDrivenHostTest, AnInputSourceIsAskedBeforeEveryStep) {
    TestEnvironment game;
    ASSERT_TRUE(game.boot());
    FrameDrivenHost host;
    RecordingSource source;
    host.feedFrom(&source);
    host.onFrame(kFirstStamp);
    host.onFrame(kFirstStamp + 3.0 / 60.0);
    host.onFrame(kFirstStamp + 5.0 / 60.0);
    EXPECT_EQ(source.asked, (std::vector<std::uint64_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(host.getStepsRun(), 5u);
}

} // namespace
