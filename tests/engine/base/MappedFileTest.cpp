/*
 * Opens files through MappedFile and compares the mapped bytes with what was written. The first
 * test runs through a table of paths, of which only a regular file with content may be mapped. The
 * second keeps a mapping while its file is replaced on disk, then moves it by construction and by
 * assignment.
 */
#include "engine/base/MappedFile.h"

#include "tests/engine/base/ReadWatchdog.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>

#include <sys/stat.h>

using namespace engine;

namespace {

// An empty file is refused as well, with a reason of its own, so a successful open has bytes to
// show.
TEST(MappedFileTest, MapsRegularFilesAndRefusesEverythingElse) {
    const test_support::ScratchFolder scratch("cirrus-map");
    const std::string folder = scratch.string();
    // Opening a FIFO for reading normally waits for a writer, and none ever comes here; hence the
    // watchdog around each open.
    ASSERT_EQ(mkfifo((folder + "/pipe").c_str(), 0600), 0);
    std::ofstream(folder + "/file.txt", std::ios::binary) << "twelve bytes";
    std::ofstream(folder + "/empty.txt", std::ios::binary);

    struct Case {
        std::string path;
        bool mapped;
        const char* error; // part of the reason, when refused
    };
    const Case cases[] = {
        {folder + "/file.txt", true, ""},
        {folder, false, "folder"},
        {folder + "/pipe", false, "not a regular file"},
        {folder + "/missing", false, "No such file"},
        {folder + "/empty.txt", false, "empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        const std::optional<MappedFile> file = read_watchdog::readWithin(
            c.path, [&error](const std::string& path) { return MappedFile::open(path, error); });
        EXPECT_EQ(file.has_value(), c.mapped);
        if (file) {
            // The mapped bytes have no terminating zero, so the string is built from pointer and
            // length.
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(file->data()), file->size()),
                      "twelve bytes");
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}

TEST(MappedFileTest, TheBytesStayWithTheMappingAsItMovesAndAfterTheFileIsReplaced) {
    const test_support::ScratchFolder scratch("cirrus-map");
    const std::string path = scratch.string() + "/font.ttf";
    std::ofstream(path, std::ios::binary) << "the old bytes";
    std::string error;
    std::optional<MappedFile> opened = MappedFile::open(path, error);
    ASSERT_TRUE(opened.has_value()) << error;

    // Replaced as a package upgrade replaces it: a new file renamed over the old one.
    std::ofstream(path + ".new", std::ios::binary) << "new";
    // The rename gives the name to a new file; the mapping still belongs to the old one, whose
    // bytes last as long as it is mapped.
    std::filesystem::rename(path + ".new", path);

    MappedFile moved = std::move(*opened);
    // The optional still holds a value after the move, so looking at the emptied object through it
    // is allowed.
    EXPECT_EQ(opened->data(), nullptr) << "the moved-from file gave its mapping away";
    EXPECT_EQ(opened->size(), 0u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(moved.data()), moved.size()),
              "the old bytes");

    std::optional<MappedFile> again = MappedFile::open(path, error);
    ASSERT_TRUE(again.has_value()) << error;
    // Assigns over an object that already holds a mapping: its 13 old bytes must give way to the 3
    // new ones.
    moved = std::move(*again);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(moved.data()), moved.size()), "new");
}

} // namespace
