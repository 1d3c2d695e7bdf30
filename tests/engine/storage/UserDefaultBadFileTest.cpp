// What the settings store does with a save it cannot use: it keeps every such file under a
// name of its own and starts from the first-run values, and when it cannot keep a file aside, or
// may not read it, it leaves the file alone and plays without saving.

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/storage/UserDefault.h"
#include "tests/engine/storage/ChildProcess.h"
#include "tests/engine/storage/SettingsFolderTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace engine;
using namespace storage_test;

namespace {

// Plants something unusable at the settings path, makes the store load it through a reload, and
// judges the result by the store's state, the log and the entries left in the folder. Where a load
// could hang or needs an ordinary user's rights, it runs in a child process: the parent lets go of
// the folder first, the child takes it with useFolder, and the parent checks the failures that
// come back. Tests that must know a kept file's name in advance fix the clock for names before
// they reload.
class UserDefaultBadFileTest : public SettingsFolderTest {
protected:
    // Kept-aside names are built from the time of day; a fixed one makes them known.
    static constexpr TimeStamp fixedNow{1766520246, 0};
    // Must run before the reload whose kept file is looked up by name. The fixture's TearDown
    // passes nullptr to the same setter, so the fixed time does not reach the next test.
    static void fixTheClockForNames() {
        UserDefault::setClockForNames([] { return fixedNow; });
    }
    // Spells fixedNow in UTC, so the two constants must change together: 1766520246 is 72246
    // seconds past a UTC midnight, which is 20:04:06 and gives the 200406 at the end.
    static constexpr const char* fixedStamp = "settings.json.corrupt-20251223-200406";

    const std::string savedProgress = "{\n  \"GoldCoins\": 1234.0,\n  \"isExisted\": true\n}\n";
};

// The cases share one folder and kept files pile up, so each pass compares the folder just before
// its own reload with the folder just after it.
TEST_F(UserDefaultBadFileTest, UnusableFilesAreKeptUnderTheirOwnNamesAndTheStoreStartsEmpty) {
    // A parser that calls itself once per bracket could run out of stack on this, so the case asks
    // for a clean refusal, not only for a parse error.
    std::string deep(200000, '[');
    // The padding alone is maxFileSize bytes; the key, quotes and braces add 15 more, so the size
    // is the only thing wrong with this text.
    std::string huge = "{\"Padding\": \"" + std::string(UserDefault::maxFileSize, 'x') + "\"}";
    struct Case {
        const char* name;
        // Holds a std::string rather than a C string because the binary case starts with a NUL
        // byte; its explicit length of 5 keeps the bytes after it.
        std::string text;
    };
    const Case cases[] = {
        {"empty file", ""},
        {"not JSON", "isExisted = true"},
        {"truncated", "{\"isExisted\": true, \"GoldCoins\": 12.5, \"Lev"},
        {"array at the top", "[true, 1]"},
        {"number at the top", "42"},
        {"null value", "{\"isExisted\": null}"},
        {"array value", "{\"LevelUnlock\": [1, 2]}"},
        {"object value", "{\"LevelUnlock\": {\"x\": 1}}"},
        {"trailing garbage", "{\"a\": 1} {\"b\": 2}"},
        {"binary", std::string("\x00\xff\xfe{\x01", 5)},
        {"overlong exponent", "{\"GoldCoins\": 1.000000000000e-2147483640}"},
        {"number too big", "{\"GoldCoins\": 1e999}"},
        {"number that overflows to infinity", "{\"GoldCoins\": -211.7976931348623157e308}"},
        {"deep nesting", deep},
        {"a key given twice", "{\"GoldCoins\": 779, \"GoldCoins\": 99999}"},
        {"a key given twice, spelt with an escape", "{\"GoldCoins\": 779, \"Gold\\u0043oins\": 1}"},
        {"a key that is not UTF-8", "{\"Gold\xff\xfe"
                                    "Coins\": 779}"},
        {"a value that is not UTF-8", "{\"PlayerName\": \"Ace\xc3\"}"},
        {"a key with an overlong UTF-8 sequence", "{\"\xc0\xaf"
                                                  "Coins\": 1}"},
        {"valid but bigger than any save", huge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(settingsPath(), c.text);
        const std::vector<fs::path> before = keptAside();
        LogCapture log;
        store().reload();
        EXPECT_TRUE(log.contains("unusable"));
        EXPECT_TRUE(store().getValues().empty());
        EXPECT_FALSE(store().isSavingDisabled());
        EXPECT_FALSE(fs::exists(settingsPath()));

        // One more kept file, beside every earlier one.
        const std::vector<fs::path> after = keptAside();
        std::vector<fs::path> added;
        // set_difference needs both lists sorted, which entriesStartingWith guarantees.
        std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                            std::back_inserter(added));
        ASSERT_EQ(added.size(), 1u);
        // One added name and a total grown by one together prove that no earlier kept file
        // vanished; a replaced name would leave the total unchanged.
        ASSERT_EQ(after.size(), before.size() + 1);
        EXPECT_EQ(readFile(added[0]), c.text) << "the bad file is kept as it was";

        // The next flush writes a sound file in its place.
        store().setBoolForKey("isExisted", true);
        ASSERT_TRUE(store().flush());
        store().reload();
        EXPECT_TRUE(store().getBoolForKey("isExisted"));
    }
}

TEST_F(UserDefaultBadFileTest, ThingsThatAreNotPlainFilesAreKeptAsideAndNeverFollowed) {
    const fs::path victim = spare / "victim.json";
    writeFile(victim, savedProgress);
    struct Case {
        const char* name;
        // The kind of entry expected under the kept-aside name. Both link cases expect a link, so
        // a store that kept a copy of the target would fail.
        fs::file_type type;
    };
    const Case cases[] = {
        {"folder", fs::file_type::directory},
        {"FIFO", fs::file_type::fifo},
        {"symlink to a sound save", fs::file_type::symlink},
        {"dangling symlink", fs::file_type::symlink},
    };
    letGoOfFolder(); // each case runs in a child that owns the folder
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(settingsPath()); // the save the last case wrote
        // The child expects exactly one kept entry, so leftovers of the last case must go.
        // remove_all is needed because the first case leaves a folder with a file in it.
        for (const fs::path& old : keptAside()) {
            fs::remove_all(old);
        }
        // A std::string makes the comparisons below compare text; on the char pointers they would
        // compare addresses.
        const std::string name = c.name;
        if (name == "folder") {
            fs::create_directory(settingsPath());
            writeFile(settingsPath() / "inside", "x");
        } else if (name == "FIFO") {
            // Nothing opens this FIFO for writing, so a plain blocking open for reading would wait
            // forever.
            ASSERT_EQ(mkfifo(settingsPath().c_str(), 0644), 0);
        } else if (name == "dangling symlink") {
            fs::create_symlink(spare / "nothing-here", settingsPath());
        } else {
            fs::create_symlink(victim, settingsPath());
        }

        const ChildResult result = runInChild([&](ChildChecks& check) {
            LogCapture log;
            useFolder(folder); // must not hang on a FIFO
            check.expect(log.contains("unusable"), "the load did not call it unusable");
            check.expect(store().getValues().empty(), "the store did not start empty");
            // symlink_status looks at the name itself. fs::exists on the path would follow the
            // dangling link and report false even if it had never been moved.
            check.expect(!fs::exists(fs::symlink_status(settingsPath())), "it was not moved");
            const std::vector<fs::path> kept = keptAside();
            check.expect(kept.size() == 1, "not kept aside exactly once");
            if (kept.size() == 1) {
                check.expect(fs::symlink_status(kept[0]).type() == c.type,
                             "what was kept is not what was there");
            }
            store().setFloatForKey("GoldCoins", 5.0f);
            check.expect(store().flush(), "the flush after it failed");
            check.expect(fs::symlink_status(settingsPath()).type() == fs::file_type::regular,
                         "the new save is not a plain file");
            // Read after the flush, so it covers both moments at which a link could be followed:
            // the load and the write.
            check.expect(readFile(victim) == savedProgress, "the link's target changed");
        });
        EXPECT_EQ(result.failures, "");
    }
}

TEST_F(UserDefaultBadFileTest, EveryBadFileIsKeptAndNoEarlierOneIsOverwritten) {
    fixTheClockForNames();
    writeFile(folder / "settings.json.corrupt", "kept by an older version");
    // With the plain stamped name taken, the first bad file has to go to "-2" and the second to
    // "-3".
    writeFile(folder / fixedStamp, "kept earlier this second");
    for (const char* text : {"bad one", "bad two"}) {
        writeFile(settingsPath(), text);
        store().reload();
    }
    EXPECT_EQ(readFile(folder / "settings.json.corrupt"), "kept by an older version");
    EXPECT_EQ(readFile(folder / fixedStamp), "kept earlier this second");
    EXPECT_EQ(readFile(folder / (std::string(fixedStamp) + "-2")), "bad one");
    EXPECT_EQ(readFile(folder / (std::string(fixedStamp) + "-3")), "bad two");
    EXPECT_EQ(keptAside().size(), 4u);
}

// A headless game's clock starts at the same instant every run; a kept file's name says when
// it was really kept, so starts on one folder never run out of names.
TEST_F(UserDefaultBadFileTest, KeptAsideNamesComeFromTheTimeOfDayNotTheGamesClock) {
    // Builds the stamp as the names carry it, in UTC: 8 digits, a dash and 6 digits, 15 characters
    // in all. The fixed width with the largest unit first lets stamps be compared as text in time
    // order.
    const auto stampOf = [](TimeStamp when) {
        const std::time_t seconds = static_cast<std::time_t>(when.seconds);
        std::tm utc{};
        gmtime_r(&seconds, &utc);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
        return std::string(stamp);
    };
    const TimeStamp replayedStart{1'700'000'000, 0};
    // Each pass stands for one start of the game: the game's clock goes back to the same instant
    // while the time of day moves on.
    for (int start = 0; start < 3; ++start) {
        Clock::reset(replayedStart);
        writeFile(settingsPath(), "bad");
        // Taken on either side of the reload, the two stamps bracket the moment of keeping, so the
        // check holds even if a second ticks over in between.
        const std::string earliest = stampOf(Clock::timeOfDay());
        store().reload();
        const std::string latest = stampOf(Clock::timeOfDay());
        ASSERT_FALSE(store().isSavingDisabled());
        ASSERT_EQ(keptAside().size(), static_cast<std::size_t>(start + 1));
        for (const fs::path& kept : keptAside()) {
            const std::string stamp =
                kept.filename().string().substr(std::string("settings.json.corrupt-").size(), 15);
            EXPECT_NE(stamp, stampOf(replayedStart)) << kept;
        }
        // The last name in sorted order is the newest: stamps sort by time, and within one second
        // "-2" and "-3" sort after the bare stamp. Cutting the stamp to 15 characters drops such a
        // suffix.
        const std::string newest = keptAside().back().filename().string();
        SCOPED_TRACE(newest);
        const std::string stamp = newest.substr(std::string("settings.json.corrupt-").size(), 15);
        EXPECT_GE(stamp, earliest);
        EXPECT_LE(stamp, latest);
    }
}

TEST_F(UserDefaultBadFileTest, BadFileThatCannotBeMovedAsideIsNeverReplaced) {
    // Every name it could be kept under is already a folder.
    fixTheClockForNames();
    std::vector<std::string> taken = {"settings.json.corrupt", fixedStamp};
    // Numbering starts at 2 because the bare stamp is the first name of the second. The bound is
    // inclusive; one free name would let the store move the file and keep saving.
    for (int n = 2; n <= UserDefault::keptAsideNamesPerSecond; ++n) {
        taken.push_back(std::string(fixedStamp) + "-" + std::to_string(n));
    }
    for (const std::string& name : taken) {
        fs::create_directory(folder / name);
        // Content in each folder means that a plain remove cannot free the name.
        writeFile(folder / name / "inside", "x");
    }
    const std::string broken = "{\"GoldCoins\": 1234.0, \"isExisted\": tr";
    writeFile(settingsPath(), broken);

    LogCapture log;
    store().reload();
    EXPECT_TRUE(log.contains("without saving"));
    EXPECT_TRUE(store().isSavingDisabled());
    // A flush with nothing changed succeeds without writing, so a change must be pending for the
    // refusal below to mean anything.
    store().setBoolForKey("isExisted", true);
    EXPECT_FALSE(store().flush());
    EXPECT_EQ(readFile(settingsPath()), broken);
    EXPECT_EQ(keptAside().size(), taken.size());
}

TEST_F(UserDefaultBadFileTest, SaveThatMayNotBeReadIsLeftAloneAndTheGamePlaysWithoutSaving) {
    writeFile(settingsPath(), savedProgress);
    fs::permissions(settingsPath(), fs::perms::none);
    letGoOfFolder();
    const ChildResult result = runInChild(
        [&](ChildChecks& check) {
            LogCapture log;
            useFolder(folder);
            check.expect(log.contains("without saving"), "it did not say it plays without saving");
            // The two outcomes must stay apart: a file called unusable is moved aside, while one
            // that merely may not be read can be a sound save and has to stay in place.
            check.expect(!log.contains("unusable"), "it called an unreadable file corrupt");
            check.expect(store().isSavingDisabled(), "saving is still on");
            // Zero coins is what a fresh start would write, so a save that got through would wipe
            // out the 1234.
            store().setFloatForKey("GoldCoins", 0.0f);
            check.expect(!store().flush(), "the flush claims to have saved");
        },
        folder.string(), true);
    // Permission bits do not stop root, so the case only means something in a child without root's
    // rights.
    if (result.skipped) {
        GTEST_SKIP() << "cannot give up root here";
    }
    EXPECT_EQ(result.failures, "");
    EXPECT_EQ(readFile(settingsPath()), savedProgress) << "coins 1234 must survive";
    EXPECT_TRUE(keptAside().empty());
}

} // namespace
