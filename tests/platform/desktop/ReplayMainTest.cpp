// The real program recording and playing replays: seeded runs, the save a run starts from,
// the player's data folder, and every way a replay file can be damaged.

#include "tests/support/FileText.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;
using test_support::ProgramOutcome;

void writeText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Every file under `folder` with its bytes.
std::map<std::string, std::string> snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        files[fs::relative(entry.path(), folder).string()] =
            entry.is_regular_file() ? test_support::fileText(entry.path()) : "<folder>";
    }
    return files;
}

class ReplayMainTest : public ::testing::Test {
protected:
    ProgramOutcome run(const std::string& args) {
        // The replay's scratch folder is made in TMPDIR: a folder of the test's own, so what
        // is left there can be seen.
        return test_support::runProgram(CIRRUS_BINARY, args, folder,
                                        "TMPDIR='" + temp.string() + "'");
    }

    // Records `args` into a file of the scratch folder; its summary line comes back.
    std::string record(const std::string& args, const fs::path& file) {
        const ProgramOutcome recorded =
            run("--headless " + args + " --record '" + file.string() + "'");
        EXPECT_EQ(recorded.exitCode, 0) << recorded.err;
        return recorded.out;
    }

    ProgramOutcome replay(const fs::path& file, const std::string& more = "") {
        return run("--headless --replay '" + file.string() + "' " + more);
    }

    void SetUp() override { fs::create_directories(temp); }

    const test_support::ScratchFolder scratch{"cirrus-replay-main"};
    const fs::path folder = scratch.path();
    const fs::path temp = folder / "tmp";
};

// Each seed is its own game; each replays to the line it was recorded with, digest and all.
TEST_F(ReplayMainTest, SeededRunsReplayToTheirOwnSummaryLine) {
    std::string before;
    for (const char* seed : {"1", "7", "123456"}) {
        SCOPED_TRACE(seed);
        const fs::path file = folder / (std::string(seed) + ".replay");
        const std::string line =
            record(std::string("--seed ") + seed + " --battle 3 --frames 1500 --data-dir '" +
                       (folder / "data").string() + seed + "'",
                   file);
        ASSERT_NE(test_support::summaryDigest(line), "") << line;
        EXPECT_NE(line, before) << "another seed, another game";
        before = line;
        const ProgramOutcome played = replay(file);
        EXPECT_EQ(played.exitCode, 0) << played.err;
        EXPECT_EQ(played.out, line) << played.err;
    }
}

// The replay starts from the save the recording started from, not from a fresh one: the
// second battle of a save that won level 1 carries that save's coins and progress.
TEST_F(ReplayMainTest, TheRunStartsFromTheRecordedSave) {
    const fs::path data = folder / "data";
    record("--battle 1 --frames 6000 --data-dir '" + data.string() + "'", folder / "first.replay");
    ASSERT_TRUE(fs::exists(data / "settings.json"));
    const fs::path file = folder / "second.replay";
    const std::string line =
        record("--battle 2 --frames 600 --data-dir '" + data.string() + "'", file);
    const std::string text = test_support::fileText(file);
    EXPECT_EQ(text.find("\nsave none\n"), std::string::npos) << "the save is in the file";

    const ProgramOutcome played = replay(file);
    EXPECT_EQ(played.exitCode, 0) << played.err;
    EXPECT_EQ(played.out, line);

    // The same file with no save plays another game, and says where it went another way.
    std::string fresh = text;
    const std::size_t save = fresh.find("\nsave ");
    fresh.replace(save, fresh.find('\n', save + 1) - save, "\nsave none");
    writeText(folder / "fresh.replay", fresh);
    const ProgramOutcome other = replay(folder / "fresh.replay");
    EXPECT_EQ(other.exitCode, 4) << other.out << other.err;
    EXPECT_NE(other.err.find("data"), std::string::npos) << other.err;
}

// A replay reads and writes only its scratch folder, which it removes: the data folder on the
// command line is neither made nor touched.
TEST_F(ReplayMainTest, AReplayLeavesThePlayersDataFolderAlone) {
    const fs::path data = folder / "data";
    const fs::path file = folder / "run.replay";
    record("--battle 1 --frames 900 --data-dir '" + data.string() + "'", file);
    writeText(data / "keep.txt", "the player's own file");
    const std::map<std::string, std::string> before = snapshot(data);
    ASSERT_TRUE(before.count("settings.json"));

    const ProgramOutcome played = replay(file, "--data-dir '" + data.string() + "'");
    EXPECT_EQ(played.exitCode, 0) << played.err;
    EXPECT_EQ(snapshot(data), before);
    EXPECT_TRUE(fs::is_empty(temp)) << "the scratch folder is gone";

    const fs::path never = folder / "never";
    EXPECT_EQ(replay(file, "--data-dir '" + never.string() + "'").exitCode, 0);
    EXPECT_FALSE(fs::exists(never));
}

// A --record file that cannot be written is said, and the run's exit code says it too.
TEST_F(ReplayMainTest, ARecordFileThatCannotBeWrittenIsExitCodeThree) {
    fs::create_directories(folder / "taken.replay");
    const ProgramOutcome o = run("--headless --frames 30 --data-dir '" + (folder / "d").string() +
                                 "' --record '" + (folder / "taken.replay").string() + "'");
    EXPECT_EQ(o.exitCode, 3);
    EXPECT_NE(o.err.find("cannot write the replay"), std::string::npos) << o.err;
}

// ---- Damaged files ----

struct Damage {
    const char* name;
    std::function<std::string(const std::string&)> damage;
    int exitCode;
    // Said in the one line on stderr.
    std::vector<std::string> said;
};

std::string replaceLine(const std::string& text, const std::string& start,
                        const std::function<std::string(std::string)>& change) {
    const std::size_t at = text.find("\n" + start);
    if (at == std::string::npos) {
        return "<no line " + start + ">";
    }
    const std::size_t end = text.find('\n', at + 1);
    return text.substr(0, at + 1) + change(text.substr(at + 1, end - at - 1)) + text.substr(end);
}

std::string insertBefore(const std::string& text, const std::string& start,
                         const std::string& line) {
    const std::size_t at = text.find("\n" + start);
    return at == std::string::npos ? "<no line " + start + ">"
                                   : text.substr(0, at + 1) + line + "\n" + text.substr(at + 1);
}

// The word after `name=` in a check line, e.g. the craft group's "1:0123...".
std::string changeGroup(std::string line, const std::string& name,
                        const std::function<std::string(std::string)>& change) {
    const std::size_t at = line.find(" " + name + "=");
    const std::size_t from = at + name.size() + 2;
    const std::size_t to = line.find(' ', from);
    return line.substr(0, from) + change(line.substr(from, to - from)) +
           (to == std::string::npos ? "" : line.substr(to));
}

std::string flipLastDigit(std::string group) {
    group.back() = group.back() == '0' ? '1' : '0';
    return group;
}

std::string countOneMore(std::string group) {
    const std::size_t colon = group.find(':');
    return std::to_string(std::stoul(group.substr(0, colon)) + 1) + group.substr(colon);
}

std::vector<Damage> damages() {
    return {
        {"Empty", [](const std::string&) { return std::string(); }, 2, {"empty"}},
        {"CutInTheMiddle",
         [](const std::string& t) { return t.substr(0, t.size() / 2); },
         2,
         {"cut short"}},
        {"CutAtALineEnd",
         [](const std::string& t) { return t.substr(0, t.rfind("\nend ") + 1); },
         2,
         {"no end line"}},
        {"UnknownVersion",
         [](const std::string& t) { return "cirrus-replay 99" + t.substr(t.find('\n')); },
         2,
         {"version 99", "version 1"}},
        {"AnotherBuild",
         [](const std::string& t) {
             return replaceLine(t, "build ", [](std::string) { return "build 9.9.9"; });
         },
         2,
         {"9.9.9", CIRRUS_VERSION}},
        {"NotAReplay",
         [](const std::string&) { return std::string("{\"isExisted\":true}\n"); },
         2,
         {"not a replay file"}},
        {"InputPastTheEnd",
         [](const std::string& t) { return insertBefore(t, "end ", "950 centre"); },
         2,
         {"step 950", "end at step 900"}},
        {"StepsOutOfOrder",
         [](const std::string& t) { return insertBefore(t, "check 900 ", "500 back"); },
         2,
         {"line ", "step 500", "never go back"}},
        {"GarbageLine",
         [](const std::string& t) { return insertBefore(t, "check 600 ", "#~@ garbage"); },
         2,
         {"line ", "#~@ garbage"}},
        {"UnknownArrowCode",
         [](const std::string& t) { return insertBefore(t, "check 600 ", "400 press 17"); },
         2,
         {"400 press 17"}},
        {"TextAfterTheEnd",
         [](const std::string& t) { return t + "900 back\n"; },
         2,
         {"nothing may follow the end"}},
        {"ASaveThatIsNotOne",
         [](const std::string& t) {
             return replaceLine(t, "save ", [](std::string) { return "save {%22a%22:"; });
         },
         2,
         {"save"}},
        {"ABrokenClockLine",
         [](const std::string& t) {
             return replaceLine(t, "clock ", [](std::string) { return "clock soon"; });
         },
         2,
         {"clock"}},
        {"AChangedDigest",
         [](const std::string& t) {
             return replaceLine(t, "check 600 ", [](std::string line) {
                 return changeGroup(line, "craft", flipLastDigit);
             });
         },
         4,
         {"step 600", "craft"}},
        {"AChangedCount",
         [](const std::string& t) {
             return replaceLine(t, "check 600 ", [](std::string line) {
                 return changeGroup(line, "enemies", countOneMore);
             });
         },
         4,
         {"step 600", "enemies (", "recorded"}},
        {"AnInputThatWasNotPlayed",
         [](const std::string& t) { return insertBefore(t, "check 600 ", "420 press 5"); },
         4,
         {"step 600", "craft"}},
        {"AChangedEnd",
         [](const std::string& t) {
             return replaceLine(t, "end ", [](std::string line) {
                 return changeGroup(line, "bullets", flipLastDigit);
             });
         },
         4,
         {"step 900", "bullets"}},
    };
}

// Each damage gets its one clear line and its own exit code, before the game starts (a
// damaged file) or at the first step whose state differs (a changed recording); none crashes.
TEST_F(ReplayMainTest, DamagedReplaysAreReportedNeverFollowed) {
    const fs::path good = folder / "good.replay";
    const std::string line =
        record("--battle 1 --frames 900 --data-dir '" + (folder / "d").string() + "'", good);
    const std::string text = test_support::fileText(good);
    ASSERT_NE(text.find("\ncheck 600 "), std::string::npos) << text;
    const ProgramOutcome intact = replay(good);
    ASSERT_EQ(intact.exitCode, 0) << intact.err;
    ASSERT_EQ(intact.out, line);

    for (const Damage& d : damages()) {
        SCOPED_TRACE(d.name);
        const fs::path file = folder / (std::string(d.name) + ".replay");
        writeText(file, d.damage(text));
        const ProgramOutcome o = replay(file);
        EXPECT_EQ(o.exitCode, d.exitCode) << o.out << o.err;
        EXPECT_EQ(o.out, "") << "no summary line for a replay that did not play through";
        EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << "one line: " << o.err;
        EXPECT_EQ(o.err.rfind("cirrus: replay " + file.string() + ": ", 0), 0u) << o.err;
        for (const std::string& said : d.said) {
            EXPECT_NE(o.err.find(said), std::string::npos) << "'" << said << "' in " << o.err;
        }
    }
    EXPECT_TRUE(fs::is_empty(temp)) << "no scratch folder is left behind";
}

} // namespace
