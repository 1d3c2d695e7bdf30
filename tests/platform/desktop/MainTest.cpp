// Runs the real `cirrus` program.

#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The summary line with its digest field taken out; a line without a well-formed digest
// comes back marked, so it matches no expected line.
std::string withoutDigest(const std::string& out) {
    const std::size_t field = out.find(" digest=");
    if (field == std::string::npos || out.size() < field + 8 + 16 + 1 ||
        out.find_first_not_of("0123456789abcdef", field + 8) != field + 8 + 16 ||
        out[field + 8 + 16] != '\n') {
        return "<no digest> " + out;
    }
    return out.substr(0, field) + out.substr(field + 8 + 16);
}

class MainTest : public ::testing::Test {
protected:
    // `environment` is put before the program ("env -u DISPLAY", "cd DIR &&").
    Outcome run(const std::string& args, const std::string& environment = "") {
        const std::filesystem::path out = folder / "out.txt";
        const std::filesystem::path err = folder / "err.txt";
        const std::string command = environment + " '" CIRRUS_BINARY "' " + args + " >'" +
                                    out.string() + "' 2>'" + err.string() + "'";
        const int status = std::system(command.c_str());
        Outcome outcome;
        outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        outcome.out = readAll(out);
        outcome.err = readAll(err);
        return outcome;
    }

    const test_support::ScratchFolder scratch{"cirrus-main"};
    const std::filesystem::path folder = scratch.path();
};

TEST_F(MainTest, HeadlessRunPlaysTheLogoIntoTheTitleScreen) {
    Outcome o = run("--headless --frames 600 --data-dir '" + (folder / "data").string() + "'");
    EXPECT_EQ(o.exitCode, 0) << o.err;
    EXPECT_EQ(withoutDigest(o.out), "frames=600 scene=CMainUILayer\n") << o.err;
}

TEST_F(MainTest, HeadlessRunStopsAtTheFrameCount) {
    Outcome o = run("--headless --frames 30 --data-dir '" + (folder / "data").string() + "'");
    EXPECT_EQ(o.exitCode, 0) << o.err;
    EXPECT_EQ(withoutDigest(o.out), "frames=30 scene=CLogoScene\n") << o.err;
}

// Straight into a battle: after 2 s the first waves are in the air and the plane flies; the
// menus' choice of level and plane is not saved.
TEST_F(MainTest, HeadlessBattleStartPrintsTheBattleFields) {
    const std::string data = (folder / "data").string();
    Outcome o = run("--headless --battle 2 --plane 3 --frames 600 --data-dir '" + data + "'");
    EXPECT_EQ(o.exitCode, 0) << o.err;
    const std::string prefix = "frames=600 scene=CGameLayer level=2 state=2 score=";
    EXPECT_EQ(o.out.rfind(prefix, 0), 0u) << o.out << o.err;
    EXPECT_NE(o.out.find(" lives=0 stars=0 record=0 digest="), std::string::npos) << o.out;
    const std::size_t enemies = o.out.find(" enemies=");
    ASSERT_NE(enemies, std::string::npos) << o.out;
    EXPECT_GT(std::atoi(o.out.c_str() + enemies + 9), 0) << "waves were released";
    EXPECT_EQ(o.err.find("is missing"), std::string::npos)
        << "the atlases the menus would have loaded are there: " << o.err;

    Outcome bad = run("--headless --plane 2");
    EXPECT_EQ(bad.exitCode, 2);
}

// `--assets` named relative to the working directory finds every atlas and both data tables:
// the battle plays as it does with the same folder named in full.
TEST_F(MainTest, AnAssetFolderGivenRelativeToTheWorkingDirectoryHoldsEveryFile) {
    std::filesystem::create_symlink(CIRRUS_TEST_ASSETS_DIR, folder / "rel");
    std::string played;
    for (const std::string& assets :
         {std::string("rel"), std::string("./rel"), (folder / "rel").string()}) {
        SCOPED_TRACE(assets);
        Outcome o =
            run("--headless --battle 1 --frames 300 --data-dir data --assets '" + assets + "'",
                "cd '" + folder.string() + "' &&");
        EXPECT_EQ(o.exitCode, 0) << o.err;
        EXPECT_EQ(o.err.find("not found"), std::string::npos) << o.err;
        EXPECT_EQ(o.err.find("cannot be read"), std::string::npos) << o.err;
        EXPECT_EQ(o.out.rfind("frames=300 scene=CGameLayer level=1 state=2 ", 0), 0u) << o.out;
        if (played.empty()) {
            played = o.out;
        }
        EXPECT_EQ(o.out, played);
    }
}

// Left alone, the plane parked at the start shoots its way through level 1 and its boss: the
// level is won, the statistics show, and the first best score of a fresh save is a record.
TEST_F(MainTest, AParkedPlaneWinsLevelOneAndTheSummaryShowsTheStatistics) {
    const std::string data = (folder / "data").string();
    Outcome o = run("--headless --battle 1 --frames 6000 --data-dir '" + data + "'");
    EXPECT_EQ(o.exitCode, 0) << o.err;
    EXPECT_EQ(o.out.rfind("frames=6000 scene=CGameLayer level=1 state=8 ", 0), 0u) << o.out;
    EXPECT_NE(o.out.find(" record=1 digest="), std::string::npos) << o.out;
    const std::size_t stars = o.out.find(" stars=");
    ASSERT_NE(stars, std::string::npos) << o.out;
    const int earned = std::atoi(o.out.c_str() + stars + 7);
    EXPECT_GE(earned, 0);
    EXPECT_LE(earned, 3);
}

TEST_F(MainTest, HelpAndVersionGoToStandardOutput) {
    Outcome help = run("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out.find("usage: "), 0u) << help.out;
    EXPECT_NE(help.out.find("--headless"), std::string::npos);
    EXPECT_EQ(help.err, "");

    Outcome version = run("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "cirrus " CIRRUS_VERSION "\n");
}

TEST_F(MainTest, BadFlagsPrintUsageAndExitWithTwo) {
    for (const char* args : {"--frames", "--frames zero --headless", "--warp 9", "extra"}) {
        SCOPED_TRACE(args);
        Outcome o = run(args);
        EXPECT_EQ(o.exitCode, 2);
        EXPECT_EQ(o.out, "");
        EXPECT_NE(o.err.find("usage: "), std::string::npos) << o.err;
    }
}

// A flag given twice and a renderer SDL does not have are refused before anything runs, with
// the window or without: neither would do what was asked.
TEST_F(MainTest, ARepeatedFlagOrAnUnknownRendererIsABadOption) {
    const std::string data = " --data-dir '" + (folder / "data").string() + "'";
    const struct {
        std::string args;
        std::string reason;
    } cases[] = {
        {"--headless --frames 60 --battle 2 --battle 3", "--battle is given twice"},
        {"--headless --frames 60 --renderer nosuch", "--renderer 'nosuch' is not a renderer"},
        {"--frames 60 --renderer nosuch", "--renderer 'nosuch' is not a renderer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        Outcome o = run(c.args + data);
        EXPECT_EQ(o.exitCode, 2);
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(o.err.rfind("cirrus: " + c.reason, 0), 0u) << o.err;
        EXPECT_NE(o.err.find("usage: "), std::string::npos) << o.err;
        EXPECT_FALSE(std::filesystem::exists(folder / "data")) << "the game ran";
    }
    // A renderer SDL has is still taken, in any case of letters.
    Outcome taken = run("--headless --frames 30 --renderer SOFTWARE" + data);
    EXPECT_EQ(taken.exitCode, 0) << taken.err;
    EXPECT_EQ(withoutDigest(taken.out), "frames=30 scene=CLogoScene\n");
}

// Without --data-dir the save goes to the user's data folder, found by the XDG rule: an empty
// or relative XDG_DATA_HOME is ignored for $HOME/.local/share, so a run never saves at the
// filesystem root or under the folder it was started in.
TEST_F(MainTest, TheSaveGoesToTheUsersDataFolderByTheXdgRule) {
    namespace fs = std::filesystem;
    const fs::path home = folder / "home";
    const fs::path work = folder / "work";
    const fs::path own = folder / "own";
    const fs::path fromHome = home / ".local/share/CirrusStrike/settings.json";
    const struct {
        std::string xdgDataHome; // as put before the program: "" for unset
        fs::path save;
    } cases[] = {
        {"XDG_DATA_HOME=", fromHome},
        {"XDG_DATA_HOME=rel", fromHome},
        {"XDG_DATA_HOME=./rel", fromHome},
        {"", fromHome},
        {"XDG_DATA_HOME='" + own.string() + "'", own / "CirrusStrike/settings.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xdgDataHome.empty() ? "XDG_DATA_HOME unset" : c.xdgDataHome);
        for (const fs::path& emptied : {home, work}) {
            fs::remove_all(emptied);
            fs::create_directories(emptied);
        }
        fs::remove_all(own);
        Outcome o = run("--headless --frames 700", "cd '" + work.string() +
                                                       "' && env -u XDG_DATA_HOME HOME='" +
                                                       home.string() + "' " + c.xdgDataHome);
        EXPECT_EQ(o.exitCode, 0) << o.err;
        EXPECT_EQ(withoutDigest(o.out), "frames=700 scene=CMainUILayer\n") << o.err;
        EXPECT_TRUE(fs::is_regular_file(c.save)) << o.err;
        EXPECT_TRUE(fs::is_empty(work)) << "saved under the working folder";
    }

    // With no absolute HOME either there is no data folder: said once, and nothing is saved.
    Outcome o = run("--headless --frames 700",
                    "cd '" + work.string() + "' && env -u XDG_DATA_HOME HOME=home");
    EXPECT_EQ(o.exitCode, 0) << o.err;
    const std::string said = "cirrus: no data folder; progress will not be saved\n";
    EXPECT_NE(o.err.find(said), std::string::npos) << o.err;
    EXPECT_EQ(o.err.find(said), o.err.rfind(said)) << o.err;
    EXPECT_TRUE(fs::is_empty(work)) << "saved under the working folder";
}

TEST_F(MainTest, WithoutADisplayItSaysToUseHeadless) {
    Outcome o = run("--data-dir '" + (folder / "data").string() + "'",
                    "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_NE(o.err.find("--headless"), std::string::npos) << o.err;
    EXPECT_EQ(o.out, "");
}

// A measuring run whose frame times could not be kept says so and fails, and the file never
// holds the game up at its exit.
TEST_F(MainTest, FrameTimesThatCannotBeWrittenFailTheRunWithoutHoldingItUp) {
    const std::filesystem::path fifo = folder / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    for (const std::string& file : {std::string("/dev/full"), fifo.string()}) {
        SCOPED_TRACE(file);
        const std::filesystem::path data = folder / ("data" + std::to_string(file.size()));
        Outcome o =
            run("--frames 30 --frame-times '" + file + "' --data-dir '" + data.string() + "'",
                "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60");
        EXPECT_EQ(o.exitCode, 3) << o.err;
        EXPECT_NE(o.err.find("cannot write the frame times to " + file), std::string::npos)
            << o.err;
        EXPECT_EQ(o.out.rfind("frames=30 ", 0), 0u) << o.out;
    }
    EXPECT_EQ(std::filesystem::symlink_status(fifo).type(), std::filesystem::file_type::fifo);

    const std::filesystem::path written = folder / "frames.txt";
    Outcome o = run("--frames 30 --frame-times '" + written.string() + "' --data-dir '" +
                        (folder / "data").string() + "'",
                    "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60");
    EXPECT_EQ(o.exitCode, 0) << o.err;
    std::ifstream lines(written);
    int count = 0;
    for (std::string line; std::getline(lines, line);) {
        ++count;
    }
    // A line for each drawn frame, and a frame runs one to four steps: on a busy machine some
    // frames catch up with two.
    EXPECT_GE(count, 30 / 4);
    EXPECT_LE(count, 30);
}

// Headless runs replay the same clock; the bad saves they keep aside are named after the real
// time of day, so however many runs kept one at the replayed instant, the next one is kept too.
TEST_F(MainTest, HeadlessRunsKeepBadSavesUnderTheRealTimeOfDay) {
    const std::filesystem::path data = folder / "data";
    std::filesystem::create_directories(data);
    const std::string replayed = "settings.json.corrupt-20231114-221320";
    std::ofstream(data / replayed) << "kept by an earlier run";
    for (int n = 2; n <= 100; ++n) {
        std::ofstream(data / (replayed + "-" + std::to_string(n))) << "kept by an earlier run";
    }
    for (int start = 0; start < 3; ++start) {
        std::ofstream(data / "settings.json") << "{\"GoldCoins\": tr";
        Outcome o = run("--headless --frames 1 --data-dir '" + data.string() + "'");
        EXPECT_EQ(o.exitCode, 0) << o.err;
        EXPECT_EQ(o.err.find("without saving"), std::string::npos) << o.err;
        EXPECT_NE(o.err.find("keeping it as"), std::string::npos) << o.err;
    }
    int keptToday = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("settings.json.corrupt-", 0) == 0 && name.rfind(replayed, 0) != 0) {
            ++keptToday;
        }
    }
    EXPECT_EQ(keptToday, 3);
}

// The run's log lines go to the data folder's log as well as the terminal, and the next run
// keeps the last one's log beside its own.
TEST_F(MainTest, EveryLogLineOfARunGoesToTheLogFileInTheDataFolder) {
    const std::filesystem::path data = folder / "data";
    const std::string said =
        "cirrus: asset folder " + (folder / "nowhere").string() + " does not exist\n";
    const std::string args = "--headless --frames 30 --data-dir '" + data.string() +
                             "' --assets '" + (folder / "nowhere").string() + "'";
    for (const char* verbose : {"", " --verbose"}) {
        SCOPED_TRACE(*verbose ? "verbose" : "quiet");
        Outcome o = run(args + verbose);
        EXPECT_EQ(o.exitCode, 0) << o.err;
        EXPECT_EQ(withoutDigest(o.out), "frames=30 scene=CLogoScene\n") << o.err;
        EXPECT_NE(o.err.find(said), std::string::npos) << o.err;
        EXPECT_EQ(readAll(data / "cirrus.log"), said);
    }
    EXPECT_EQ(readAll(data / "cirrus.log.1"), said) << "the first run's log was not kept";
}

// A log file that cannot be made is said once, and the game plays and saves as it would.
TEST_F(MainTest, ALogFileThatCannotBeMadeIsSaidOnceAndTheGamePlaysOn) {
    namespace fs = std::filesystem;
    const struct {
        const char* where;
        fs::path data;
        std::function<void(const fs::path&)> plant;
    } cases[] = {
        {"a data folder under a plain file", folder / "plain/data",
         [&](const fs::path&) { std::ofstream(folder / "plain") << "a file"; }},
        {"a FIFO at the log's name", folder / "fifo-data",
         [](const fs::path& data) {
             fs::create_directories(data);
             ASSERT_EQ(::mkfifo((data / "cirrus.log").c_str(), 0644), 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        ASSERT_NO_FATAL_FAILURE(c.plant(c.data));
        Outcome o =
            run("--headless --frames 30 --data-dir '" + c.data.string() + "'", "timeout 60");
        EXPECT_EQ(o.exitCode, 0) << o.err;
        EXPECT_EQ(withoutDigest(o.out), "frames=30 scene=CLogoScene\n") << o.err;
        const std::string said = "cirrus: no log file this run: ";
        EXPECT_NE(o.err.find(said), std::string::npos) << o.err;
        EXPECT_EQ(o.err.find(said), o.err.rfind(said)) << o.err;
    }
    EXPECT_EQ(fs::symlink_status(folder / "fifo-data/cirrus.log").type(), fs::file_type::fifo);
    EXPECT_FALSE(fs::exists(folder / "fifo-data/cirrus.log.1"));
}

} // namespace
