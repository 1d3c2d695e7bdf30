// Games recorded in this process, inputs and all, then played back by the real program in
// another: the replay must end where the recording did, and agree at every check on the way.

#include "tests/support/ProgramRun.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScriptedRecording.h"

#include "platform/headless/SceneSummary.h"
#include "platform/shell/ReplayFile.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using test_support::ScriptedRun;
using test_support::TestEnvironment;

// The arrow codes: pressed 5 left, 6 up, 7 right, 8 down; released 9..12.
constexpr int kLeft = 5;
constexpr int kUp = 6;
constexpr int kRight = 7;
constexpr int kReleased = 4;

// Flies the plane about by keys and by a finger, and sets the bomb off.
void flyAbout(TestEnvironment& game, std::uint64_t step) {
    switch (step) {
    case 60:
        game.arrowPressed(kLeft);
        break;
    case 130:
        game.arrowReleased(kLeft + kReleased);
        break;
    case 150:
        game.arrowPressed(kUp);
        game.arrowPressed(kRight);
        break;
    case 210:
        game.arrowReleased(kUp + kReleased);
        break;
    case 260:
        game.arrowReleased(kRight + kReleased);
        break;
    case 280:
        game.centerPressed();
        break;
    case 330:
        game.touchBegan(1, {640.25f, 180.5f});
        break;
    case 420:
        game.touchEnded(1, {402.125f, 260.0f});
        break;
    case 640:
        game.enterPressed();
        break;
    default:
        if (step > 330 && step < 420 && step % 3 == 0) {
            // A drag whose points are no round numbers: they must read back exactly.
            const float t = static_cast<float>(step - 330) / 90.0f;
            game.touchMoved(1, {640.25f - 238.125f * t, 180.5f + 79.5f * t * t});
        }
        break;
    }
}

struct Case {
    const char* name;
    ScriptedRun run;
};

class ReplayRoundTripTest : public ::testing::TestWithParam<Case> {};

TEST_P(ReplayRoundTripTest, TheProgramPlaysTheRecordingToTheSameEnd) {
    const Case& c = GetParam();
    const host::Replay recorded = test_support::recordScriptedRun(c.run, CIRRUS_VERSION);
    ASSERT_EQ(recorded.endStep, c.run.steps) << "the script ran every step";
    ASSERT_FALSE(recorded.inputs.empty());
    ASSERT_EQ(recorded.checks.size(), c.run.steps / host::kReplayCheckEvery);

    const test_support::ScratchFolder scratch("cirrus-round-trip");
    const std::filesystem::path file = scratch.path() / "run.replay";
    std::string why;
    ASSERT_TRUE(host::writeReplayFile(file.string(), recorded, why)) << why;
    const test_support::ProgramOutcome played = test_support::runProgram(
        CIRRUS_BINARY, "--headless --replay '" + file.string() + "'", scratch.path());
    EXPECT_EQ(played.exitCode, 0) << played.err;
    EXPECT_EQ(played.out.rfind("frames=" + std::to_string(c.run.steps) + " ", 0), 0u) << played.out;
    EXPECT_EQ(test_support::summaryDigest(played.out), host::digestHex(recorded.end.digest))
        << played.out << played.err;
}

// A run of the menus: the logo, the title, the hangar and back, by keys and by taps.
void walkTheMenus(TestEnvironment& game, std::uint64_t step) {
    switch (step) {
    case 420:
        game.enterPressed();
        break;
    case 520:
        game.arrowPressed(kRight);
        break;
    case 524:
        game.arrowReleased(kRight + kReleased);
        break;
    case 600:
        game.centerPressed();
        break;
    case 700:
        game.tap({640.0f, 360.0f});
        break;
    case 800:
        game.backPressed();
        break;
    case 900:
        game.enterPressed();
        break;
    case 1000:
        game.arrowPressed(kLeft);
        break;
    case 1003:
        game.arrowReleased(kLeft + kReleased);
        break;
    case 1100:
        game.enterPressed();
        break;
    case 1300:
        game.enterPressed();
        break;
    default:
        break;
    }
}

// A battle that goes to the background and back, and loses its drawing surface, in the middle.
void leaveAndComeBack(TestEnvironment& game, std::uint64_t step) {
    flyAbout(game, step);
    if (step == 450) {
        game.host().enterBackground();
        // The game stands still while it is away.
        game.step();
        game.step();
        game.host().enterForeground();
    } else if (step == 700) {
        game.host().recreateSurface();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ReplayRoundTripTest,
    ::testing::Values(Case{"BattleWithInput", {{1, std::nullopt, false}, 1500, flyAbout}},
                      Case{"OtherPlane", {{4, 2, false}, 900, flyAbout}},
                      Case{"Menus", {{}, 1800, walkTheMenus}},
                      Case{"BackgroundAndSurfaceLoss",
                           {{2, std::nullopt, false}, 1200, leaveAndComeBack}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The menu run above is only worth its name if it left the logo for other screens.
TEST(ReplayRoundTripScriptTest, TheMenuScriptVisitsSeveralScreens) {
    std::set<std::string> visited;
    test_support::recordScriptedRun({{},
                                     1800,
                                     [&visited](TestEnvironment& game, std::uint64_t step) {
                                         walkTheMenus(game, step);
                                         visited.insert(host::runningLayerClassName());
                                     }},
                                    CIRRUS_VERSION);
    EXPECT_GE(visited.size(), 3u) << "screens seen: " << visited.size();
}

} // namespace
