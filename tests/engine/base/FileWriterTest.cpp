/*
 * Exercises FileWriter against a scratch folder, from opening through write() to finish(), and
 * judges it by what is left on disk. Names already taken by links, a FIFO or a folder must be
 * refused in both modes, a plain file must be replaced whole, and a write that fails must surface
 * in finish() and error(). The failing write runs in a forked child, because the size limit that
 * provokes it holds for the whole process.
 */
#include "engine/base/FileWriter.h"
#include "tests/support/FileText.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using test_support::fileText;
using engine::FileWriter;

class FileWriterTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so scratch must stay ahead of the
    // two paths made from it.
    const test_support::ScratchFolder scratch{"cirrus-writer"};
    const fs::path folder = scratch.path();
    const fs::path outside = folder / "outside.txt";

    // What may already be at a name the game writes.
    struct Planted {
        const char* name;
        std::function<void(const fs::path&)> plant;
    };
    // The lambdas reach outside through the fixture's this pointer, so the list must not be used
    // after the fixture is gone.
    std::vector<Planted> planted() const {
        return {
            {"dangling link", [&](const fs::path& at) { fs::create_symlink(outside, at); }},
            {"link to a file",
             [&](const fs::path& at) {
                 std::ofstream(outside) << "not the game's";
                 fs::create_symlink(outside, at);
             }},
            {"FIFO", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); }},
            {"folder", [](const fs::path& at) { fs::create_directory(at); }},
        };
    }
    // Counts links themselves, not their targets, so a dangling link is one entry too.
    std::size_t entries() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }
};

TEST_F(FileWriterTest, NothingPlantedAtTheNameIsWrittenThroughOrWaitedOn) {
    for (const Planted& p : planted()) {
        for (FileWriter::Mode mode : {FileWriter::Mode::CreateNew, FileWriter::Mode::Replace}) {
            SCOPED_TRACE(std::string(p.name) +
                         (mode == FileWriter::Mode::CreateNew ? ", new" : ", replace"));
            const fs::path at = folder / "out.txt";
            p.plant(at);
            // Taken after planting, so the planted things are included: 2 for a link to a file, 1
            // for a dangling link.
            const std::size_t before = entries();
            FileWriter writer(at.string(), mode);
            EXPECT_FALSE(writer.isOpen());
            writer.write("the game's");
            EXPECT_FALSE(writer.finish());
            EXPECT_NE(writer.error(), "");
            EXPECT_EQ(entries(), before) << "it left a file of its own";
            EXPECT_NE(fileText(outside), "the game's");
            // remove_all takes away a link but not its target, so outside needs its own removal;
            // where it was never made, fs::remove just returns false.
            fs::remove_all(at);
            fs::remove(outside);
        }
    }
}

TEST_F(FileWriterTest, ReplaceSwapsAPlainFileWholeAndLeavesNoTempFile) {
    const fs::path at = folder / "out.txt";
    std::ofstream(at) << "old";
    FileWriter writer(at.string(), FileWriter::Mode::Replace);
    ASSERT_TRUE(writer.isOpen()) << writer.error();
    writer.write("new ");
    EXPECT_EQ(fileText(at), "old") << "the old file stays until the new one is whole";
    writer.write("text");
    ASSERT_TRUE(writer.finish()) << writer.error();
    EXPECT_EQ(fileText(at), "new text");
    EXPECT_EQ(entries(), 1u);

    FileWriter taken(at.string(), FileWriter::Mode::CreateNew);
    EXPECT_FALSE(taken.isOpen());
    EXPECT_EQ(taken.errorNumber(), EEXIST);
    EXPECT_EQ(fileText(at), "new text");
}

// A file size limit fails writes past it as a full disk does; the failure reaches the caller,
// and no cut-short file is left under the name.
TEST_F(FileWriterTest, AFailedWriteIsReportedAndLeavesNothingBehind) {
    for (FileWriter::Mode mode : {FileWriter::Mode::CreateNew, FileWriter::Mode::Replace}) {
        const fs::path at = folder / "out.txt";
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // By default SIGXFSZ would kill the child at the limit; ignored, it lets the write
            // fail with an error instead.
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 256;
            setrlimit(RLIMIT_FSIZE, &limit);
            FileWriter writer(at.string(), mode);
            // 1000 bytes cannot fit under the limit of 256. The second write comes after the
            // failure and must not make finish() forget it.
            writer.write(std::string(1000, 'x'));
            writer.write("more");
            const bool reported =
                !writer.finish() && writer.error().find("write") != std::string::npos;
            ::_exit(reported ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed write was reported as success";
        // The child left through _exit, which runs no destructors, so the cleanup must have
        // happened by the time finish() returned.
        EXPECT_EQ(entries(), 0u);
    }
}

} // namespace
