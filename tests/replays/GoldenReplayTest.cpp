// The golden replays: short runs of every level and one through the menus, recorded once and
// kept with the sources. Each must play back to the checks and the end recorded in it: a change
// that moves one enemy by a thousandth of a pixel shows here, at the first check it reaches.
// After a change that is meant to change how the game plays, tools/rerecord-replays records
// them again, and the commit says why.

#include "tests/support/FileText.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ScratchFolder.h"

#include "platform/shell/ReplayFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kFolder = CIRRUS_GOLDEN_REPLAYS;

struct Recipe {
    std::string name;
    std::string flags;
};

// The recipes file's lines that name a replay: "NAME FLAGS...".
std::vector<Recipe> recipes() {
    std::vector<Recipe> found;
    std::istringstream lines(test_support::fileText(kFolder / "recipes.txt"));
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const std::size_t space = line.find(' ');
        found.push_back({line.substr(0, space),
                         space == std::string::npos ? std::string() : line.substr(space + 1)});
    }
    return found;
}

class GoldenReplayTest : public ::testing::Test {
protected:
    const test_support::ScratchFolder scratch{"cirrus-golden"};
};

// Every replay of the folder has its recipe and every recipe its replay, so rerecording makes
// them all and none is left behind unchecked.
TEST_F(GoldenReplayTest, EveryRecipeHasItsReplayAndEveryReplayItsRecipe) {
    const std::vector<Recipe> all = recipes();
    ASSERT_FALSE(all.empty()) << "no recipes in " << (kFolder / "recipes.txt");
    std::set<std::string> named;
    for (const Recipe& recipe : all) {
        EXPECT_TRUE(named.insert(recipe.name).second) << recipe.name << " is named twice";
        EXPECT_TRUE(fs::is_regular_file(kFolder / (recipe.name + ".replay")))
            << recipe.name << ".replay is missing: run tools/rerecord-replays";
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(kFolder)) {
        if (entry.path().extension() == ".replay") {
            EXPECT_TRUE(named.count(entry.path().stem().string()))
                << entry.path().filename() << " has no recipe in recipes.txt";
        }
    }
}

// Each plays to its end with every check met; the summary's digest is the end line's, and the
// run went the way its recipe asked (a battle ends in a battle, the menus reach the battles).
TEST_F(GoldenReplayTest, EveryReplayPlaysToItsRecordedEnd) {
    for (const Recipe& recipe : recipes()) {
        SCOPED_TRACE(recipe.name + ": " + recipe.flags);
        const fs::path file = kFolder / (recipe.name + ".replay");
        const host::ReplayReading reading = host::readReplayFile(file.string(), CIRRUS_VERSION);
        ASSERT_TRUE(reading.replay) << reading.error << " (after a version change, run "
                                                        "tools/rerecord-replays)";
        const host::Replay& replay = *reading.replay;
        EXPECT_GE(replay.checks.size(), 10u) << "a minute of play has a check every 5 s";
        EXPECT_FALSE(replay.inputs.empty()) << "the autopilot gave no input";

        const test_support::ProgramOutcome played = test_support::runProgram(
            CIRRUS_BINARY, "--headless --replay '" + file.string() + "'", scratch.path());
        EXPECT_EQ(played.exitCode, 0) << played.err;
        EXPECT_EQ(test_support::summaryDigest(played.out), host::digestHex(replay.end.digest))
            << played.out << played.err;
        EXPECT_EQ(played.out.rfind("frames=" + std::to_string(replay.endStep) +
                                       " scene=CGameLayer ",
                                   0),
                  0u)
            << played.out;
    }
}

} // namespace
