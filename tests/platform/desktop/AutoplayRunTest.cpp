// The real `cirrus` program with the autopilot at the controls, headless.

#include "tests/support/FileText.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

class AutoplayRunTest : public ::testing::Test {
protected:
    struct Outcome {
        int exitCode = -1;
        std::string out;
        std::string err;
    };

    Outcome run(const std::string& args) {
        const std::filesystem::path out = folder / "out.txt";
        const std::filesystem::path err = folder / "err.txt";
        const std::string command =
            "'" CIRRUS_BINARY "' " + args + " >'" + out.string() + "' 2>'" + err.string() + "'";
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, test_support::fileText(out),
                test_support::fileText(err)};
    }

    // A fresh data folder of its own for each name.
    std::string dataFolder(const std::string& name) const { return (folder / name).string(); }

    // The number after " name=" on the summary line.
    static std::optional<int> field(const std::string& line, const std::string& name) {
        const std::size_t at = line.find(" " + name + "=");
        if (at == std::string::npos) {
            return std::nullopt;
        }
        return std::atoi(line.c_str() + at + name.size() + 2);
    }

    const test_support::ScratchFolder scratch{"cirrus-autoplay"};
    const std::filesystem::path folder = scratch.path();
};

// From a fresh data folder the campaign leads on from the logo through the title and the
// hangar and wins level 1 at least (the run is cut after 200 s of play). What it won is saved:
// started again on that folder, the autopilot's hangar offers the next level and starts it.
TEST_F(AutoplayRunTest, TheCampaignClearsLevelOneAndTheNextStartFindsTheLevelItOpened) {
    const std::string data = "--data-dir '" + dataFolder("data") + "'";
    const Outcome campaign =
        run("--headless --autoplay --campaign --seed 1 --frames 12000 " + data);
    ASSERT_EQ(campaign.exitCode, 0) << campaign.err;
    const std::optional<int> cleared = field(campaign.out, "levels_cleared");
    ASSERT_TRUE(cleared) << campaign.out;
    EXPECT_GE(*cleared, 1) << campaign.out;
    EXPECT_EQ(field(campaign.out, "resurrections"), 0) << campaign.out;
    EXPECT_EQ(campaign.out.rfind("frames=12000 scene=CGameLayer level=", 0), 0u) << campaign.out;
    EXPECT_EQ(field(campaign.out, "level"), *cleared + 1) << "it went on to the next level";

    const Outcome again = run("--headless --autoplay --seed 1 --frames 3000 " + data);
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.out.rfind("frames=3000 scene=CGameLayer ", 0), 0u) << again.out;
    EXPECT_EQ(field(again.out, "level"), std::min(*cleared + 1, 5))
        << "the second start's hangar had the level the first one opened: " << again.out;
}

// Without --frames an autoplayed battle ends by itself when it is won or lost, and on one seed
// it is the same battle every time, to the last point; another seed is another battle.
TEST_F(AutoplayRunTest, AnAutoplayedBattleEndsByItselfAndRepeatsOnTheSameSeed) {
    const auto battle = [&](int seed, const std::string& name) {
        return run("--headless --autoplay --battle 2 --seed " + std::to_string(seed) +
                   " --data-dir '" + dataFolder(name) + "'");
    };
    const Outcome first = battle(7, "first");
    const Outcome second = battle(7, "second");
    const Outcome other = battle(8, "other");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const std::optional<int> state = field(first.out, "state");
    ASSERT_TRUE(state) << first.out;
    EXPECT_TRUE(*state == 8 || *state == 10) << "won (statistics) or lost (resurrection panel)";
    EXPECT_EQ(field(first.out, "levels_cleared"), *state == 8 ? 1 : 0) << first.out;
    EXPECT_EQ(second.out, first.out);
    EXPECT_NE(other.out, first.out);
}

} // namespace
