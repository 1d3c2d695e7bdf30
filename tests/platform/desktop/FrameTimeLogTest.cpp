#include "platform/desktop/FrameTimeLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

} // namespace
