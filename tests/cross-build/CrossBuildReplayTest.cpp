// A replay recorded with one build plays to the same state in the debug, release and asan
// programs: their floating-point results agree, so a player's last.replay can be played by
// whichever build the developer has.

#include "tests/support/ProgramRun.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScriptedRecording.h"

#include "platform/shell/ReplayFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Program {
    const char* build;
    const char* path;
};

const std::vector<Program>& programs() {
    static const std::vector<Program> all = {
        {"debug", CIRRUS_BINARY}, {"release", CIRRUS_RELEASE_BINARY}, {"asan", CIRRUS_ASAN_BINARY}};
    return all;
}

class CrossBuildReplayTest : public ::testing::Test {
protected:
    // This test exists because the other builds are expected: a missing one fails it.
    void SetUp() override {
        for (const Program& program : programs()) {
            ASSERT_TRUE(fs::is_regular_file(program.path))
                << "the " << program.build << " program " << program.path
                << " is missing: build it (make test builds all three)";
        }
    }

    test_support::ProgramOutcome play(const Program& program, const std::string& args) {
        // The asan program reports leaks unless it is told which are the system's own.
        return test_support::runProgram(program.path, args, scratch.path(),
                                        std::string("LSAN_OPTIONS=suppressions=") +
                                            CIRRUS_LSAN_SUPPRESSIONS);
    }

    const test_support::ScratchFolder scratch{"cirrus-cross-build"};
};

// Level 1 flown by keys and a finger up to its boss, recorded in this (debug) process: every
// program plays it to the recorded end.
TEST_F(CrossBuildReplayTest, ARunWithInputEndsAlikeInEveryBuild) {
    test_support::ScriptedRun run{
        {1, 2, false}, 6000, [](test_support::TestEnvironment& game, std::uint64_t step) {
            // Back and forth across the screen, with the bomb now and then.
            const std::uint64_t phase = step % 240;
            if (phase == 0) {
                game.arrowPressed(step % 480 == 0 ? 5 : 7);
            } else if (phase == 100) {
                game.arrowReleased(step % 480 == 100 ? 9 : 11);
            } else if (phase == 150 && step % 1200 == 150) {
                game.centerPressed();
            } else if (phase == 170) {
                game.touchBegan(2, {600.5f, 150.25f});
            } else if (phase > 170 && phase < 230 && phase % 4 == 0) {
                game.touchMoved(2, {600.5f + static_cast<float>(phase - 170) * 3.3f, 150.25f});
            } else if (phase == 230) {
                game.touchEnded(2, {798.5f, 150.25f});
            }
        }};
    const host::Replay recorded = test_support::recordScriptedRun(run, CIRRUS_VERSION);
    const fs::path file = scratch.path() / "scripted.replay";
    std::string why;
    ASSERT_TRUE(host::writeReplayFile(file.string(), recorded, why)) << why;
    for (const Program& program : programs()) {
        SCOPED_TRACE(program.build);
        const test_support::ProgramOutcome played =
            play(program, "--headless --replay '" + file.string() + "'");
        EXPECT_EQ(played.exitCode, 0) << played.err;
        EXPECT_EQ(test_support::summaryDigest(played.out), host::digestHex(recorded.end.digest))
            << played.out << played.err;
    }
}

// Runs recorded by the release program, among them boss 3's heaviest moment (hundreds of
// bullets, the boss, a full wave): the debug and asan programs play each to the release
// program's own summary line.
TEST_F(CrossBuildReplayTest, RunsRecordedByTheReleaseProgramEndAlikeInEveryBuild) {
    for (const char* args : {"--seed 5 --battle 3 --frames 3000", "--peak-fight --frames 3000"}) {
        SCOPED_TRACE(args);
        const fs::path file = scratch.path() / "release.replay";
        const test_support::ProgramOutcome recorded =
            play(programs()[1], std::string("--headless ") + args + " --data-dir '" +
                                    (scratch.path() / "data").string() + "' --record '" +
                                    file.string() + "'");
        ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
        for (const Program& program : programs()) {
            SCOPED_TRACE(program.build);
            const test_support::ProgramOutcome played =
                play(program, "--headless --replay '" + file.string() + "'");
            EXPECT_EQ(played.exitCode, 0) << played.err;
            EXPECT_EQ(played.out, recorded.out);
        }
    }
}

// The autopilot's campaign from a fresh data folder, the logo to the last level's statistics,
// recorded by the release program: every program plays it to the same end. Its summary has the
// autopilot's counters besides; the replay, which needs no autopilot, has the rest of it.
TEST_F(CrossBuildReplayTest, TheAutopilotsCampaignEndsAlikeInEveryBuild) {
    const fs::path file = scratch.path() / "campaign.replay";
    const test_support::ProgramOutcome recorded =
        play(programs()[1], "--headless --autoplay --campaign --seed 1 --data-dir '" +
                                (scratch.path() / "campaign-data").string() + "' --record '" +
                                file.string() + "'");
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    const std::size_t pilotFields = recorded.out.find(" levels_cleared=");
    ASSERT_NE(pilotFields, std::string::npos) << recorded.out;
    EXPECT_EQ(recorded.out.find(" levels_cleared=0 "), std::string::npos)
        << "the campaign cleared no level: " << recorded.out;
    const std::string gameFields = recorded.out.substr(0, pilotFields) + "\n";
    for (const Program& program : programs()) {
        SCOPED_TRACE(program.build);
        const test_support::ProgramOutcome played =
            play(program, "--headless --replay '" + file.string() + "'");
        EXPECT_EQ(played.exitCode, 0) << played.err;
        EXPECT_EQ(played.out, gameFields);
    }
}

} // namespace
