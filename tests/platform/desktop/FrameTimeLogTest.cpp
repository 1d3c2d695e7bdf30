#include "platform/desktop/FrameTimeLog.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using host::FrameTimeLog;
using namespace std::chrono_literals;

class FrameTimeLogTest : public ::testing::Test {
protected:
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("cirrus-frame-times-" + std::to_string(::getpid()));
    void SetUp() override { std::filesystem::create_directories(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }

    static std::vector<std::string> lines(const std::filesystem::path& path) {
        std::ifstream in(path);
        std::vector<std::string> read;
        for (std::string line; std::getline(in, line);) {
            read.push_back(line);
        }
        return read;
    }
};

// One line a frame, in the order drawn: when it ended on the monotonic clock (seconds), and
// its work (milliseconds), which the pacing measurement cuts and sorts.
TEST_F(FrameTimeLogTest, WritesEachFramesEndAndWork) {
    FrameTimeLog log;
    const FrameTimeLog::Clock::time_point start{100s};
    log.record(start, start + 4250us);
    log.record(start + 16ms, start + 16ms + 12ms + 500us);
    log.record(start + 2s, start + 2s);
    EXPECT_EQ(log.size(), 3u);

    const std::filesystem::path path = folder / "frames.txt";
    ASSERT_TRUE(log.writeTo(path.string()));
    EXPECT_EQ(lines(path), (std::vector<std::string>{"100.004250 4.250", "100.028500 12.500",
                                                     "102.000000 0.000"}));
}

TEST_F(FrameTimeLogTest, SaysWhenTheFileCannotBeWritten) {
    FrameTimeLog log;
    log.record(FrameTimeLog::Clock::time_point{1s}, FrameTimeLog::Clock::time_point{2s});
    // A folder cannot be opened for writing, nor can a file in a folder that is not there.
    EXPECT_FALSE(log.writeTo(folder.string()));
    EXPECT_FALSE(log.writeTo((folder / "missing" / "frames.txt").string()));
}

// Writes on another thread, so that a write that waits for a reader on a FIFO fails the test
// instead of hanging it: after the deadline the FIFO gets a reader, which lets the write on.
bool writesWithin(const FrameTimeLog& log, const std::filesystem::path& path) {
    auto pending = std::async(std::launch::async, [&] { return log.writeTo(path.string()); });
    if (pending.wait_for(std::chrono::seconds(5)) == std::future_status::ready) {
        return pending.get();
    }
    ADD_FAILURE() << "writing " << path << " hung";
    const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    const bool written = pending.get();
    if (reader >= 0) {
        ::close(reader);
    }
    return written;
}

// The file is for measuring: a run that lost its lines must say so, and no file the flag
// names can hold the game up at its exit.
TEST_F(FrameTimeLogTest, AFileThatCannotHoldTheLinesIsAFailureNeverAWait) {
    FrameTimeLog log;
    for (int frame = 0; frame < 100; ++frame) {
        const FrameTimeLog::Clock::time_point end{std::chrono::milliseconds(16 * frame)};
        log.record(end - 5ms, end);
    }
    const std::filesystem::path fifo = folder / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::filesystem::path link = folder / "link";
    std::filesystem::create_symlink(folder / "elsewhere.txt", link);
    for (const std::filesystem::path& path :
         {fifo, std::filesystem::path("/dev/full"), link, folder}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(writesWithin(log, path));
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "elsewhere.txt"));
    EXPECT_EQ(std::filesystem::symlink_status(fifo).type(), std::filesystem::file_type::fifo);
}

// A disk that fills up mid-write (here a file size limit, which fails the write as a full disk
// does) is a failure, even when the lines are still in a buffer when the file is closed.
TEST_F(FrameTimeLogTest, AWriteThatRunsOutOfRoomIsAFailure) {
    FrameTimeLog log;
    for (int frame = 0; frame < 100; ++frame) {
        const FrameTimeLog::Clock::time_point end{std::chrono::milliseconds(16 * frame)};
        log.record(end - 5ms, end);
    }
    const std::string path = (folder / "frames.txt").string();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 256;
        setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(log.writeTo(path) ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the cut-short file was reported as written";
}

} // namespace
