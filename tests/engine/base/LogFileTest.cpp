/*
 * Checks LogFile through the files it leaves in a scratch folder. The first test plants something
 * at the log's names, opens a log, writes one line, finishes it and compares both names with a
 * table of outcomes. The second drives lines up to and over a small size cap and compares the
 * whole text. The last one forks a child with a file size limit, so that a write fails there and
 * finish() has to report it.
 */
#include "engine/base/LogFile.h"
#include "tests/support/FileText.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using test_support::fileText;
using engine::LogFile;

class LogFileTest : public ::testing::Test {
protected:
    // Declared first because the paths below are built from it during initialisation.
    const test_support::ScratchFolder scratch{"cirrus-logfile"};
    const fs::path folder = scratch.path();
    const fs::path log = folder / "cirrus.log";
    // Where the log of the run before is expected once a new log has opened; an older file or a
    // link found here gives way to it.
    const fs::path previous = folder / "cirrus.log.1";
    const fs::path outside = folder / "outside.txt";
};

// What a new run finds at the log's names, and what it leaves there.
TEST_F(LogFileTest, TheLastRunsFileIsKeptOneGenerationAndNothingPlantedIsMoved) {
    const struct {
        const char* found;
        std::function<void()> plant;
        // One flag stands for three results: isOpen(), an empty error(), and a finish() that
        // succeeds.
        bool opens;
        // What the names hold afterwards; nullopt where nothing may be.
        std::optional<std::string> logText;
        std::optional<std::string> previousText;
        // The type of the entry itself, links not followed, so a link that was replaced by a
        // regular file would be noticed.
        fs::file_type logType;
    } cases[] = {
        {"nothing", [] {}, true, "new run\n", std::nullopt, fs::file_type::regular},
        {"the last run's file", [&] { std::ofstream(log) << "last run\n"; }, true, "new run\n",
         "last run\n", fs::file_type::regular},
        {"the last two runs' files",
         [&] {
             std::ofstream(log) << "last run\n";
             std::ofstream(previous) << "the run before\n";
         },
         true, "new run\n", "last run\n", fs::file_type::regular},
        {"a link at the kept name",
         [&] {
             std::ofstream(log) << "last run\n";
             std::ofstream(outside) << "not the game's";
             fs::create_symlink(outside, previous);
         },
         true, "new run\n", "last run\n", fs::file_type::regular},
        {"a link at the log's name",
         [&] {
             std::ofstream(outside) << "not the game's";
             fs::create_symlink(outside, log);
         },
         false, "not the game's", std::nullopt, fs::file_type::symlink},
        {"a dangling link at the log's name", [&] { fs::create_symlink(outside, log); }, false,
         std::nullopt, std::nullopt, fs::file_type::symlink},
        {"a FIFO at the log's name", [&] { ASSERT_EQ(::mkfifo(log.c_str(), 0644), 0); }, false,
         std::nullopt, std::nullopt, fs::file_type::fifo},
        {"a folder at the log's name", [&] { fs::create_directory(log); }, false, std::nullopt,
         std::nullopt, fs::file_type::directory},
        {"a folder at the kept name",
         [&] {
             // The last run's file cannot take the kept name while a folder is there. The log must
             // then refuse to open rather than overwrite that run, so its text is expected
             // unchanged.
             std::ofstream(log) << "last run\n";
             fs::create_directory(previous);
         },
         false, "last run\n", std::nullopt, fs::file_type::regular},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("found ") + c.found);
        // The cases share one fixture, so each begins by emptying the folder of what the one
        // before left.
        for (const auto& entry : fs::directory_iterator(folder)) {
            fs::remove_all(entry.path());
        }
        // An ASSERT inside the lambda only leaves the lambda; this wrapper ends the test as well
        // if planting failed.
        ASSERT_NO_FATAL_FAILURE(c.plant());

        LogFile file(log.string());
        EXPECT_EQ(file.isOpen(), c.opens) << file.error();
        EXPECT_EQ(file.error().empty(), c.opens) << file.error();
        // Also called on a log that did not open: the line must go nowhere, and finish() must
        // still return false.
        file.writeLine("new run");
        EXPECT_EQ(file.finish(), c.opens) << file.error();

        EXPECT_EQ(fs::symlink_status(log).type(), c.logType);
        // Reading through a link would show the target's text, which the check on outside covers
        // below.
        if (c.logText && c.logType != fs::file_type::symlink) {
            EXPECT_EQ(fileText(log), *c.logText);
        }
        if (c.previousText) {
            EXPECT_EQ(fs::symlink_status(previous).type(), fs::file_type::regular);
            EXPECT_EQ(fileText(previous), *c.previousText);
        } else if (fs::symlink_status(previous).type() != fs::file_type::directory) {
            // A folder planted at the kept name is still there and is let through above. Otherwise
            // the name must be free, and symlink_status makes even a dangling link count as
            // present.
            EXPECT_FALSE(fs::exists(fs::symlink_status(previous)));
        }
        // For a dangling link this file should not exist at all; had the log created it through
        // the link, its text would give that away.
        if (fs::exists(outside)) {
            EXPECT_EQ(fileText(outside), "not the game's") << "written through a link";
        }
    }
}

// However much a run logs, the file stays within its cap: the lines that fit, in order, then
// one line saying the rest was left out, and nothing after it.
TEST_F(LogFileTest, ARunPastTheCapEndsTheFileWithALineSayingSo) {
    // This line is 73 bytes with its newline, and room for it has to be kept back. 126 letters and
    // a newline make 127, and 127 + 73 = 200 just fits; one letter more makes 201, so that line is
    // dropped although it would fit by itself.
    const std::string fullLine = "log: the log file is full at 200 bytes; the rest of this run "
                                 "is left out\n";
    const struct {
        const char* run;
        std::vector<std::string> lines;
        std::string expected;
    } cases[] = {
        {"within the cap", {"one", "two"}, "one\ntwo\n"},
        {"just within, with room for the last line",
         {std::string(200 - fullLine.size() - 1, 'a')},
         std::string(200 - fullLine.size() - 1, 'a') + "\n"},
        {"one byte past it", {std::string(200 - fullLine.size(), 'a'), "lost"}, fullLine},
        {"many lines past it",
         {"first", std::string(150, 'b'), "lost", "lost too"},
         "first\n" + fullLine},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.run);
        // Otherwise the file of the previous case would be found as the last run's log.
        fs::remove(log);
        LogFile file(log.string(), 200);
        ASSERT_TRUE(file.isOpen()) << file.error();
        for (const std::string& line : c.lines) {
            file.writeLine(line);
        }
        // Leaving lines out at the cap is not a failure: finish() still succeeds.
        ASSERT_TRUE(file.finish()) << file.error();
        EXPECT_EQ(fileText(log), c.expected);
        EXPECT_LE(fs::file_size(log), 200u);
    }
}

// A full disk is not hidden: finishing the log says it was not written.
TEST_F(LogFileTest, AFailedWriteIsReportedWhenTheLogIsFinished) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Without this the signal sent at the limit would end the child before it could report
        // anything.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        // Only the soft limit is lowered, and only in the child; the parent goes on writing its
        // files freely.
        limit.rlim_cur = 256;
        setrlimit(RLIMIT_FSIZE, &limit);
        LogFile file(log.string());
        file.writeLine(std::string(1000, 'x'));
        file.writeLine("more");
        const bool reported = !file.finish() && file.error().find("write") != std::string::npos;
        ::_exit(reported ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal has no exit status to read, so that is ruled out first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed write was reported as success";
}

} // namespace
