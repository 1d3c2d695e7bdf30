#include "engine/base/FileReader.h"

#include "tests/engine/base/ReadWatchdog.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>

using namespace engine;

namespace {

// The reader on its own, with paths that FileUtils' search would already have turned away: it
// must refuse them by itself, since a path can change between the search and the read.
TEST(FileReaderTest, RefusesFoldersAndFifosAndReadsFilesThatReportNoSize) {
    const test_support::ScratchFolder scratch("cirrus-read");
    const std::string folder = scratch.string();
    ASSERT_EQ(mkfifo((folder + "/pipe").c_str(), 0600), 0);
    std::ofstream(folder + "/file.txt", std::ios::binary) << "twelve bytes";

    struct Case {
        std::string path;
        bool read;
        const char* error; // part of the reason, when refused
    };
    const Case cases[] = {
        {folder + "/file.txt", true, ""},
        {folder, false, "folder"},
        {folder + "/pipe", false, "not a regular file"},
        {folder + "/missing", false, "No such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        const std::optional<std::vector<std::uint8_t>> data =
            read_watchdog::readWithin(c.path, [&error](const std::string& path) {
                return readFileAt<std::vector<std::uint8_t>>(path, error);
            });
        EXPECT_EQ(data.has_value(), c.read);
        if (data) {
            EXPECT_EQ(std::string(data->begin(), data->end()), "twelve bytes");
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }

    // The kernel reports a size of 0 for this one, and it is not empty.
    std::string error;
    const std::optional<std::string> status = readFileAt<std::string>("/proc/self/status", error);
    ASSERT_TRUE(status.has_value()) << error;
    EXPECT_EQ(status->rfind("Name:", 0), 0u) << *status;
    EXPECT_EQ(status->back(), '\n');
}

} // namespace
