/*
 * Drives file lookup and reading through the shared FileUtils, against a scratch folder that the
 * fixture installs as search path. The tests cover what counts as a readable file, how relative
 * search folders resolve, and how often a failed read is logged. Reads that might block go through
 * the watchdog, and a LogCapture opened around each group of reads counts the lines they cause.
 */
#include "engine/base/FileUtils.h"

#include "engine/base/Log.h"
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

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = files.getSearchPaths();
        // FileUtils is a singleton that outlives the fixture, so the paths it had are saved first
        // and put back in TearDown.
        files.setSearchPaths({folder});
    }
    void TearDown() override { files.setSearchPaths(saved); }

    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
    }

    FileUtils& files = FileUtils::getInstance();
    // Members are initialised in the order of their declaration, and folder takes its value from
    // scratch, so scratch has to stay above it.
    const test_support::ScratchFolder scratch{"cirrus-files"};
    const std::string folder = scratch.string();
    std::vector<std::string> saved;
};

// 3 MB that no shorter or shifted read reproduces.
std::string largeContent() {
    // The extra 17 bytes keep the length off any round block size, so a reader that handles whole
    // blocks only would lose the tail.
    std::string bytes(3 * 1024 * 1024 + 17, '\0');
    std::uint32_t x = 12345;
    for (char& c : bytes) {
        // Unsigned arithmetic wraps modulo 2^32, which makes the sequence the same on each run.
        // The top byte is taken because the low bits of such a generator repeat after a short
        // period.
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 24);
    }
    return bytes;
}

TEST_F(FileUtilsTest, ReadsWholeFilesAndRefusesWhatIsNoFileWithoutWaiting) {
    const std::string large = largeContent();
    write("empty.bin", "");
    write("one.txt", "x");
    write("large.bin", large);
    std::filesystem::create_directory(folder + "/folder");
    // Opening a FIFO for reading normally waits until a writer comes, and none does here, so a
    // reader that does not check the file type would hang.
    ASSERT_EQ(mkfifo((folder + "/pipe").c_str(), 0600), 0);

    struct Case {
        std::string name;
        // An empty string means a successful read of an empty file, while nullopt means the read
        // is refused. The two must not be confused.
        std::optional<std::string> content;
    };
    const Case cases[] = {
        {"empty.bin", std::string()},
        {"one.txt", std::string("x")},
        {"large.bin", large},
        {folder + "/large.bin", large},
        {"missing.bin", std::nullopt},
        {"folder", std::nullopt},
        {folder + "/folder", std::nullopt},
        {"pipe", std::nullopt},
        {folder + "/pipe", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // Both getters read the same name under one capture, so the single line expected below for
        // a refused name also shows that they share the record of what was already reported.
        const std::optional<std::vector<std::uint8_t>> data = read_watchdog::readWithin(
            c.name, [this](const std::string& name) { return files.getDataFromFile(name); });
        const std::optional<std::string> text = read_watchdog::readWithin(
            c.name, [this](const std::string& name) { return files.getStringFromFile(name); });
        ASSERT_EQ(data.has_value(), c.content.has_value());
        ASSERT_EQ(text.has_value(), c.content.has_value());
        if (c.content) {
            // Compared inside EXPECT_TRUE because EXPECT_EQ would print both contents on failure,
            // up to 3 MB each.
            EXPECT_TRUE(*text == *c.content) << text->size() << " bytes read";
            EXPECT_TRUE(std::string(data->begin(), data->end()) == *c.content);
            EXPECT_TRUE(log.lines().empty());
        } else {
            EXPECT_EQ(log.lines().size(), 1u) << "one line for the name, however often it is read";
        }
    }
}

// A search folder given relative to the working directory (as `--assets rel` gives it): what a
// name resolves to reads back as the same file, also when it is handed back for reading.
TEST_F(FileUtilsTest, ARelativeSearchFolderResolvesEachNameOnce) {
    std::filesystem::create_directories(folder + "/rel/json");
    write("rel/json/table.json", "[1]");
    // The working directory belongs to the whole process, so it is noted here and set back at the
    // end.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    for (const std::string& search : {std::string("rel"), std::string("./rel"), folder + "/rel"}) {
        SCOPED_TRACE(search);
        LogCapture log;
        files.setSearchPaths({search});
        const std::string path = files.fullPathForFilename("json/table.json");
        EXPECT_EQ(std::filesystem::path(path).lexically_normal(),
                  std::filesystem::path(folder) / "rel/json/table.json");
        // The resolved path goes in as a name again. Joining it to the search folder a second time
        // would look for something like rel/rel/json/table.json.
        EXPECT_EQ(files.getStringFromFile(path), "[1]");
        EXPECT_EQ(files.getStringFromFile("json/table.json"), "[1]");
        EXPECT_TRUE(files.isFileExist(path));
        // The streamed message is evaluated only when the check fails, and then there is a first
        // line for front() to return.
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    }
    std::filesystem::current_path(before);
}

// A name the game keeps asking for (a missing picture, once per sprite) is one line, until the
// search folders change and the answer may be another.
TEST_F(FileUtilsTest, AFailedReadIsLoggedOnceForEachNameUntilTheFoldersChange) {
    std::filesystem::create_directory(folder + "/folder");
    // The first name does not exist and the second is a directory, so both kinds of failure are
    // held to the same count.
    for (const std::string name : {"missing.png", "folder"}) {
        SCOPED_TRACE(name);
        LogCapture log;
        for (int i = 0; i < 5; ++i) {
            EXPECT_FALSE(files.getDataFromFile(name).has_value());
            EXPECT_FALSE(files.getStringFromFile(name).has_value());
        }
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains(name));

        // Setting the very same folder again is enough to forget which names were reported; the
        // list need not differ.
        files.setSearchPaths({folder});
        EXPECT_FALSE(files.getDataFromFile(name).has_value());
        EXPECT_EQ(log.lines().size(), 2u) << "new folders, a new answer to report";
        // Adding a folder has the same effect as setting the list, hence the third line.
        files.addSearchPath(folder + "/folder");
        EXPECT_FALSE(files.getDataFromFile(name).has_value());
        EXPECT_EQ(log.lines().size(), 3u);
    }
    LogCapture log;
    EXPECT_FALSE(files.getDataFromFile("other.png").has_value());
    EXPECT_EQ(log.lines().size(), 1u) << "each name has its own line";
}

} // namespace
