// The settings store on a data folder that misbehaves: a planted link, a second copy of the
// game, a full disk, a folder that is read-only or missing. The save on disk is never damaged,
// and a failure is said once, not at every flush.

#include "engine/base/Log.h"
#include "engine/storage/UserDefault.h"
#include "tests/engine/storage/ChildProcess.h"
#include "tests/engine/storage/SettingsFolderTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <functional>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>

using namespace engine;
using namespace storage_test;

namespace {

// Sets up real faults around the store's folder and checks the file on disk, the store's state and
// the number of log lines. The store in the parent owns its folder from SetUp on: tests about a
// second copy keep it that way and start a rival child, while the others call letGoOfFolder first
// so that the child is the owner. Size limits and mounts are made only inside children, so they
// end with them. FullDisk bundles the steps prepare, fill and makeRoom, which one test runs in
// that order for two kinds of full disk.
class UserDefaultDiskFaultTest : public SettingsFolderTest {};

// Counts lines, not occurrences: a line that holds the text twice counts once. An exact count is
// what tells "said once" from "said at every flush", which LogCapture::contains cannot.
std::size_t linesMentioning(const LogCapture& log, const std::string& text) {
    return static_cast<std::size_t>(
        std::count_if(log.lines().begin(), log.lines().end(),
                      [&](const std::string& line) { return line.find(text) != line.npos; }));
}

TEST_F(UserDefaultDiskFaultTest, LinkPlantedAtTheTempNameIsNeverWrittenThrough) {
    const fs::path victim = spare / "victim";
    writeFile(victim, "not the game's");
    // A plain open for writing at this name would follow the link and overwrite the victim.
    fs::create_symlink(victim, folder / "settings.json.tmp");

    store().setIntegerForKey("LevelUnlock", 3);
    ASSERT_TRUE(store().flush());
    EXPECT_EQ(readFile(victim), "not the game's");
    // Had the planted link been renamed into place, the settings path would now be a link, and
    // reading through it could still look right.
    EXPECT_EQ(fs::symlink_status(settingsPath()).type(), fs::file_type::regular);
    EXPECT_EQ(tempFiles(), std::vector<fs::path>{folder / "settings.json.tmp"})
        << "only the planted link is left";
    store().reload();
    EXPECT_EQ(store().getIntegerForKey("LevelUnlock"), 3);
}

TEST_F(UserDefaultDiskFaultTest, SecondCopyOnTheSameFolderPlaysWithoutSaving) {
    store().setIntegerForKey("GoldCoins", 5);
    // Puts 5 on disk while the parent goes on holding the folder, so the child below meets both a
    // save to read and an owner.
    ASSERT_TRUE(store().flush());

    const ChildResult second = runInChild([&](ChildChecks& check) {
        LogCapture log;
        useFolder(folder);
        check.expect(store().isSavingDisabled(), "the second copy may save");
        check.expect(store().getIntegerForKey("GoldCoins") == 5, "it did not read the save");
        // Gives the flushes something to write; without a pending change they would succeed by
        // doing nothing.
        store().setIntegerForKey("GoldCoins", 99);
        check.expect(!store().flush(), "the second copy's flush claims to have saved");
        check.expect(!store().flush(), "the second copy's flush claims to have saved");
        // The capture began before useFolder, so the single line has to cover the load and both
        // refused flushes.
        check.expect(linesMentioning(log, "UserDefault") == 1,
                     "it said so " + std::to_string(linesMentioning(log, "UserDefault")) +
                         " times, not once");
        check.expect(log.contains("without saving"), "it did not say it plays without saving");
    });
    EXPECT_EQ(second.failures, "");
    // Parses the file itself, since the parent's store would answer from memory and hide a write
    // by the child.
    EXPECT_EQ(UserDefault::parse(readFile(settingsPath()))->at("GoldCoins"), UserDefault::Value(5));

    // The first copy saves on as before; once it has ended, the next copy saves again.
    store().setIntegerForKey("GoldCoins", 6);
    ASSERT_TRUE(store().flush());
    // Stands in for the end of the first copy. Without it the next child would be refused just as
    // the second one was.
    letGoOfFolder();
    const ChildResult next = runInChild([&](ChildChecks& check) {
        useFolder(folder);
        check.expect(!store().isSavingDisabled(), "the only copy may not save");
        check.expect(store().getIntegerForKey("GoldCoins") == 6, "it did not read the save");
        store().setIntegerForKey("GoldCoins", 7);
        check.expect(store().flush(), "the only copy could not save");
    });
    EXPECT_EQ(next.failures, "");
    EXPECT_EQ(UserDefault::parse(readFile(settingsPath()))->at("GoldCoins"), UserDefault::Value(7));
}

// Whatever happens to the files in the folder while a copy of the game runs, or before it
// starts, a second copy on the folder is still kept from saving over the first one's progress.
TEST_F(UserDefaultDiskFaultTest, NoFileInTheFolderCanTakeTheLockAway) {
    const fs::path lockName = folder / "settings.json.lock";
    struct Case {
        const char* name;
        bool beforeTheFirstCopy; // else while it runs
        // Captures by reference, so it may only run while lockName is alive, as it is throughout
        // this test.
        std::function<void()> tamper;
    };
    const Case cases[] = {
        {"lock name removed", false, [&] { fs::remove_all(lockName); }},
        {"lock name replaced by another file", false,
         [&] {
             // Removing and writing anew puts a different file under the old name. A lock held on
             // an open file stays with that file, so a newcomer relying on the name alone would
             // find nothing locked.
             fs::remove_all(lockName);
             writeFile(lockName, "");
         }},
        {"lock name replaced by a folder", false,
         [&] {
             fs::remove_all(lockName);
             fs::create_directory(lockName);
         }},
        {"a folder took the lock name first", true, [&] { fs::create_directory(lockName); }},
        {"a dangling link took the lock name first", true,
         [&] { fs::create_symlink(spare / "nowhere", lockName); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The parent still owns the folder from SetUp or from the last case. It must let go before
        // the cleanup, or the cases that tamper first would really be tampering with a running
        // copy.
        letGoOfFolder();
        std::error_code ignored;
        fs::remove_all(lockName, ignored);
        fs::remove(settingsPath(), ignored);
        if (c.beforeTheFirstCopy) {
            c.tamper();
        }
        // This is the moment the first copy takes the folder, so the two tamper calls around it
        // decide whether the store meets the obstacle at its start or has it sprung on it later.
        useFolder(folder);
        if (!c.beforeTheFirstCopy) {
            c.tamper();
        }
        // The three values tell whose write is on disk: 219 is the first copy's save, 437 would be
        // the child's, and 438 is the first copy's next one.
        store().setIntegerForKey("GoldCoins", 219);
        ASSERT_TRUE(store().flush());

        const ChildResult second = runInChild([&](ChildChecks& check) {
            useFolder(folder);
            check.expect(store().isSavingDisabled(), "the second copy may save");
            store().setIntegerForKey("GoldCoins", 437);
            check.expect(!store().flush(), "the second copy saved");
        });
        EXPECT_EQ(second.failures, "");
        EXPECT_EQ(UserDefault::parse(readFile(settingsPath()))->at("GoldCoins"),
                  UserDefault::Value(219));

        // The first copy saves on as before.
        store().setIntegerForKey("GoldCoins", 438);
        EXPECT_TRUE(store().flush());
        EXPECT_EQ(UserDefault::parse(readFile(settingsPath()))->at("GoldCoins"),
                  UserDefault::Value(438));
    }
}

// How a test fills the disk under the data folder and makes room again, in a child process.
struct FullDisk {
    const char* name;
    // Prepares the child (false: it cannot here, the test is skipped); before the first save.
    std::function<bool(const fs::path& folder)> prepare;
    // Runs after a first save, so there is an old file to protect when the next write fails.
    std::function<bool(const fs::path& folder)> fill;
    // Undoes fill in the same process, where the store still holds its unsaved changes.
    std::function<bool(const fs::path& folder)> makeRoom;
};

// A file size limit fails writes past it with EFBIG, as a full disk fails them with ENOSPC.
// It works for any user on any file system.
FullDisk fileSizeLimit() {
    // Lowers only the soft limit and never asks for more than the hard one. A process may raise
    // its soft limit back up to the hard limit without special rights, so RLIM_INFINITY, clamped
    // to the hard limit, restores as much as is allowed.
    auto setLimit = [](rlim_t bytes) {
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = std::min(bytes, limit.rlim_max);
        return setrlimit(RLIMIT_FSIZE, &limit) == 0;
    };
    // SIGXFSZ kills the process by default; ignoring it turns an oversized write into an EFBIG
    // error the store can handle. setLimit is captured by copy because the functions are called
    // after fileSizeLimit has returned.
    return {"file size limit",
            [](const fs::path&) { return std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR; },
            [=](const fs::path&) { return setLimit(256); },
            [=](const fs::path&) { return setLimit(RLIM_INFINITY); }};
}

// A real full disk: a 64 KiB tmpfs over the data folder, in a mount namespace of the child's
// own, filled up by another file. Needs the right to mount (root, here).
FullDisk smallTmpfs() {
    return {"full tmpfs",
            [](const fs::path& folder) {
                // The order matters: a namespace of its own first, then every mount in it made
                // private so that nothing spreads back to the parent, and only then the tmpfs. The
                // first failure stops the chain and the test is skipped.
                return unshare(CLONE_NEWNS) == 0 &&
                       mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                       mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") == 0;
            },
            [](const fs::path& folder) {
                std::FILE* filler = std::fopen((folder / "filler").c_str(), "wb");
                if (!filler) {
                    return false;
                }
                const std::string block(4096, 'f');
                // The flush after each block forces it out of the stdio buffer, so the loop sees
                // the disk fill up. With 4096 bytes a block, 64 KiB takes 16 blocks at most.
                while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() &&
                       std::fflush(filler) == 0) {
                }
                std::fclose(filler); // fails as well: the disk is full
                return true;
            },
            [](const fs::path& folder) { return fs::remove(folder / "filler"); }};
}

TEST_F(UserDefaultDiskFaultTest, FullDiskKeepsTheOldFileSaysSoOnceAndTheNextFlushRetries) {
    letGoOfFolder();
    for (const FullDisk& disk : {fileSizeLimit(), smallTmpfs()}) {
        SCOPED_TRACE(disk.name);
        const ChildResult result = runInChild([&](ChildChecks& check) {
            // Comes before useFolder because the tmpfs hides whatever the folder held; a store
            // loaded earlier would own the folder underneath.
            if (!disk.prepare(folder)) {
                check.skip();
                return;
            }
            useFolder(folder);
            store().setIntegerForKey("LevelUnlock", 2);
            check.expect(store().flush(), "the first flush failed");
            const std::string before = readFile(settingsPath());
            // Makes the next save too big for the limit: 40 values of 20 characters are 800 bytes
            // even without their keys, against 256 allowed. The first save, with its single
            // number, fits.
            for (int i = 0; i < 40; ++i) {
                store().setStringForKey("Key" + std::to_string(i), std::string(20, 'v'));
            }

            check.expect(disk.fill(folder), "cannot fill the disk");
            LogCapture log;
            for (int attempt = 0; attempt < 3; ++attempt) {
                check.expect(!store().flush(), "a flush onto a full disk succeeded");
            }
            check.expect(linesMentioning(log, "UserDefault") == 1,
                         "the failure was said " +
                             std::to_string(linesMentioning(log, "UserDefault")) + " times");
            check.expect(readFile(settingsPath()) == before, "the old file changed");
            // An abandoned temp file would take up space on a disk that has none left.
            check.expect(tempFiles().empty(), "a temp file was left behind");
            check.expect(store().hasUnsavedChanges(), "the changes were dropped");

            check.expect(disk.makeRoom(folder), "cannot make room again");
            check.expect(store().flush(), "the flush after space came back failed");
            check.expect(log.contains("saved again"), "it did not say the save works again");
            // Drops what is in memory, so the values checked next can only come from the file.
            store().reload();
            check.expect(store().getStringForKey("Key39") == std::string(20, 'v'),
                         "the retried flush lost a value");
            check.expect(store().getIntegerForKey("LevelUnlock") == 2, "the retry lost a value");
        });
        if (result.skipped) {
            std::printf("%s: skipped, this process cannot set it up\n", disk.name);
            // Goes on to the next kind of disk; GTEST_SKIP would leave the whole test.
            continue;
        }
        EXPECT_EQ(result.failures, "");
    }
}

TEST_F(UserDefaultDiskFaultTest, MissingOrReadOnlyDataFolderPlaysWithoutSavingAndSaysSoOnce) {
    const std::string savedProgress = "{\n  \"GoldCoins\": 1234.0,\n  \"isExisted\": true\n}\n";
    writeFile(settingsPath(), savedProgress);
    // A plain file cannot have a folder beneath it, so creating "a-file/data" fails for any user,
    // root included.
    writeFile(spare / "a-file", "");
    struct Case {
        const char* name;
        fs::path dataFolder;
        bool readOnly;
        float coins; // what the store reads
    };
    const Case cases[] = {
        {"none set", "", false, 0.0f},
        {"missing, and cannot be made", spare / "a-file" / "data", false, 0.0f},
        {"read-only", folder, true, 1234.0f},
    };
    letGoOfFolder();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read and execute without write lets the store enter the folder and read the save, but
        // not create or rename anything in it.
        if (c.readOnly) {
            fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec |
                                        fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
        }
        const ChildResult result = runInChild(
            [&](ChildChecks& check) {
                LogCapture log;
                useFolder(c.dataFolder);
                check.expect(store().isSavingDisabled(), "saving is still on");
                // Only the read-only folder holds the save, so only that case reads 1234; the
                // others get the default of 0. Both are exact as floats, so == is enough.
                check.expect(store().getFloatForKey("GoldCoins") == c.coins, "wrong coins read");
                store().setFloatForKey("GoldCoins", 1.0f);
                check.expect(!store().flush(), "a flush claims to have saved");
                check.expect(!store().flush(), "a flush claims to have saved");
                check.expect(linesMentioning(log, "UserDefault") == 1,
                             "it said so " + std::to_string(linesMentioning(log, "UserDefault")) +
                                 " times, not once");
                check.expect(log.contains("without saving"), "it did not say so");
            },
            folder.string(), c.readOnly);
        // Comes before the skip below so that every way out leaves a folder TearDown can empty; an
        // ordinary user cannot delete entries from a read-only one.
        fs::permissions(folder, fs::perms::owner_all);
        if (result.skipped) {
            GTEST_SKIP() << "cannot give up root here";
        }
        EXPECT_EQ(result.failures, "");
        EXPECT_EQ(readFile(settingsPath()), savedProgress);
    }
}

} // namespace
