#include "engine/storage/UserDefault.h"

#include "engine/base/Log.h"
#include "tests/engine/storage/SettingsFolderTest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace {

using storage_test::readFile;

class UserDefaultTest : public storage_test::SettingsFolderTest {};

TEST_F(UserDefaultTest, StoreLivesInTheWritableFolder) {
    EXPECT_EQ(store().getFilePath(), settingsPath().string());
    EXPECT_FALSE(fs::exists(settingsPath())); // nothing is written before the first flush
}

TEST_F(UserDefaultTest, EveryTypeSurvivesAFlushAndReload) {
    // The NUL is added as a char because a literal would end there. The text serves as a value and
    // as a key, so both must cope with quotes, control characters and bytes outside ASCII.
    const std::string awkward =
        std::string("quote\" backslash\\ tab\t nul") + '\0' + " \xc3\xa9 end";
    store().setBoolForKey("Music", true);
    store().setBoolForKey("FX", false);
    store().setIntegerForKey("LevelUnlock", 4);
    store().setIntegerForKey("Min", std::numeric_limits<int>::min());
    store().setIntegerForKey("Max", std::numeric_limits<int>::max());
    store().setFloatForKey("GoldCoins", 12.0283f);
    // Written with a fixed handful of decimals, this would come back as zero.
    store().setFloatForKey("Tiny", 1e-30f);
    // The sum is 0.30000000000000004 and not 0.3, so it only survives if the file holds up to 17
    // significant digits.
    store().setDoubleForKey("Precise", 0.1 + 0.2);
    store().setStringForKey("Name", awkward);
    store().setStringForKey(awkward, "key with odd bytes");
    ASSERT_TRUE(store().flush());
    EXPECT_FALSE(store().hasUnsavedChanges());
    EXPECT_TRUE(tempFiles().empty());

    store().reload();
    EXPECT_TRUE(store().getBoolForKey("Music"));
    // The default is true here, so a lost key would show; with a false default it would look like
    // the stored value.
    EXPECT_FALSE(store().getBoolForKey("FX", true));
    EXPECT_EQ(store().getIntegerForKey("LevelUnlock"), 4);
    EXPECT_EQ(store().getIntegerForKey("Min"), std::numeric_limits<int>::min());
    EXPECT_EQ(store().getIntegerForKey("Max"), std::numeric_limits<int>::max());
    EXPECT_EQ(store().getFloatForKey("GoldCoins"), 12.0283f); // bit for bit, not nearly
    EXPECT_EQ(store().getFloatForKey("Tiny"), 1e-30f);
    EXPECT_DOUBLE_EQ(store().getDoubleForKey("Precise"), 0.1 + 0.2);
    EXPECT_EQ(store().getStringForKey("Name"), awkward);
    EXPECT_EQ(store().getStringForKey(awkward), "key with odd bytes");
    // One entry for each of the ten keys set above: none lost and none added.
    EXPECT_EQ(store().getValues().size(), 10u);
}

// A default marks a read that found nothing it could use. Numbers convert among themselves when
// the value fits, while bools and text convert to nothing else.
TEST_F(UserDefaultTest, ReadsOfMissingOrOtherSortsGiveTheDefaultAndNumbersConvert) {
    store().setBoolForKey("bool", true);
    store().setIntegerForKey("int", -7);
    store().setDoubleForKey("fraction", -2.75);
    store().setDoubleForKey("huge", 1e300);
    store().setStringForKey("text", "5");

    struct Case {
        const char* key;
        bool asBool;          // default true
        int asInt;            // default 99
        float asFloat;        // default 0.5
        const char* asString; // default "none"
    };
    const Case cases[] = {
        {"missing", true, 99, 0.5f, "none"},
        {"bool", true, 99, 0.5f, "none"},
        {"int", true, -7, -7.0f, "none"},
        {"fraction", true, -2, -2.75f, "none"}, // an int read truncates toward zero
        {"huge", true, 99, 0.5f, "none"},       // fits neither an int nor a float
        {"text", true, 99, 0.5f, "5"},          // no conversion from text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store().getBoolForKey(c.key, true), c.asBool);
        EXPECT_EQ(store().getIntegerForKey(c.key, 99), c.asInt);
        EXPECT_EQ(store().getFloatForKey(c.key, 0.5f), c.asFloat);
        EXPECT_EQ(store().getStringForKey(c.key, "none"), c.asString);
    }
    // The table cannot show this: its bool default is true, and -7 turned into a bool would be
    // true as well.
    EXPECT_FALSE(store().getBoolForKey("int", false)); // a number is not a bool
    // The range is checked by the read and not by the set, so the value is still whole for a
    // double.
    EXPECT_EQ(store().getDoubleForKey("huge"), 1e300);
}

TEST_F(UserDefaultTest, FlushWritesOnlyWhenSomethingChanged) {
    // Having nothing to write counts as success.
    EXPECT_TRUE(store().flush());
    EXPECT_FALSE(fs::exists(settingsPath())) << "an unchanged empty store writes nothing";

    store().setIntegerForKey("SuperBombNum", 2);
    EXPECT_TRUE(store().hasUnsavedChanges());
    ASSERT_TRUE(store().flush());
    // Time and text are both kept: equal text alone would not reveal a file rewritten with the
    // same content.
    const auto firstWrite = fs::last_write_time(settingsPath());
    const std::string firstText = readFile(settingsPath());

    store().setIntegerForKey("SuperBombNum", 2); // same value again
    EXPECT_FALSE(store().hasUnsavedChanges());
    // The kind of number is part of the comparison, so 2 and 2.0 differ and the key counts as
    // changed.
    store().setFloatForKey("SuperBombNum", 2.0f); // same number, but now a float
    EXPECT_TRUE(store().hasUnsavedChanges());
    store().reload(); // drops the pending change
    EXPECT_FALSE(store().hasUnsavedChanges());
    // The reload took back the float but kept the key, which had been saved before.
    EXPECT_EQ(store().getValues().count("SuperBombNum"), 1u);
    EXPECT_TRUE(store().flush());
    EXPECT_EQ(fs::last_write_time(settingsPath()), firstWrite);
    EXPECT_EQ(readFile(settingsPath()), firstText);
}

// JSON has no way to write NaN or infinity, so one such value in the file would make the next load
// refuse all of it.
TEST_F(UserDefaultTest, NonFiniteNumbersAreRefusedSoTheFileStaysValid) {
    // A good value first, to show that a refused set leaves the old one in place and does not
    // clear it.
    store().setFloatForKey("MusicValue", 0.5f);
    LogCapture log;
    store().setFloatForKey("MusicValue", std::numeric_limits<float>::quiet_NaN());
    store().setDoubleForKey("MusicValue", std::numeric_limits<double>::infinity());
    store().setFloatForKey("Other", -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(log.contains("non-finite"));
    EXPECT_EQ(store().getFloatForKey("MusicValue"), 0.5f);
    EXPECT_FALSE(store().hasKey("Other"));
    ASSERT_TRUE(store().flush());
    EXPECT_TRUE(UserDefault::parse(readFile(settingsPath())).has_value());
}

// What the file cannot hold as text is refused when it is set, as JSON cannot carry it: the
// next start would otherwise find a save it must keep aside.
TEST_F(UserDefaultTest, TextThatIsNotUtf8IsRefusedSoTheFileStaysValid) {
    store().setStringForKey("PlayerName", "Ace");
    store().setIntegerForKey("GoldCoins", 779);
    const std::string badBytes[] = {"\xff", "Ace\xc3", "\xc0\xaf", "\xed\xa0\x80"};
    for (const std::string& bad : badBytes) {
        SCOPED_TRACE(bad);
        LogCapture log;
        store().setStringForKey("PlayerName", bad);
        store().setIntegerForKey("Gold" + bad, 1);
        EXPECT_EQ(store().getStringForKey("PlayerName"), "Ace");
        EXPECT_FALSE(store().hasKey("Gold" + bad));
        EXPECT_EQ(log.lines().size(), 2u);
    }
    store().setStringForKey("PlayerName", "Ace \xc3\xa9\xe2\x82\xac\xf0\x9f\x9a\x80");
    ASSERT_TRUE(store().flush());
    store().reload();
    EXPECT_TRUE(keptAside().empty());
    EXPECT_EQ(store().getStringForKey("PlayerName"), "Ace \xc3\xa9\xe2\x82\xac\xf0\x9f\x9a\x80");
    EXPECT_EQ(store().getIntegerForKey("GoldCoins"), 779);
}

TEST_F(UserDefaultTest, FailedFlushKeepsTheChangesPending) {
    store().setIntegerForKey("LevelUnlock", 3);
    fs::remove_all(folder); // the data folder vanished under us
    LogCapture log;
    EXPECT_FALSE(store().flush());
    EXPECT_TRUE(log.contains("cannot create"));
    EXPECT_TRUE(store().hasUnsavedChanges());

    // Nothing is set again after the folder returns, so this flush has only the change the failed
    // one left pending.
    fs::create_directories(folder);
    ASSERT_TRUE(store().flush());
    store().reload();
    EXPECT_EQ(store().getIntegerForKey("LevelUnlock"), 3);
}

TEST_F(UserDefaultTest, TheAfterWriteHookSeesEveryWriteThatReachedTheDisk) {
    // What the hook finds in the file when it runs (the browser copies the file then).
    std::vector<std::string> seen;
    store().setAfterWrite([&] { seen.push_back(readFile(settingsPath())); });
    store().setIntegerForKey("GoldCoins", 12);
    ASSERT_TRUE(store().flush());
    EXPECT_TRUE(store().flush()) << "nothing changed: nothing written";
    store().setIntegerForKey("GoldCoins", 13);
    fs::remove_all(folder);
    {
        LogCapture quiet;
        EXPECT_FALSE(store().flush());
    }
    fs::create_directories(folder);
    ASSERT_TRUE(store().flush());
    store().setAfterWrite({});
    ASSERT_EQ(seen.size(), 2u) << "one call per write, none for the failed one";
    EXPECT_NE(seen[0].find("\"GoldCoins\":12"), std::string::npos) << seen[0];
    EXPECT_NE(seen[1].find("\"GoldCoins\":13"), std::string::npos) << seen[1];
}

// The block runs in a child process. std::exit runs exit handlers and the destructors of static
// objects, which _exit would skip, and the unsaved coins must be written during that.
TEST_F(UserDefaultTest, NormalExitWritesWhatWasNotFlushed) {
    // Coins are set without a flush while playing; leaving the game normally keeps them.
    EXPECT_EXIT(
        {
            store().setFloatForKey("GoldCoins", 7.25f);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    // The parent never had these coins in memory, so they can only come from the file the child
    // wrote.
    store().reload();
    EXPECT_EQ(store().getFloatForKey("GoldCoins"), 7.25f);
}

// The child keeps rewriting every key with the round number n and flushing; `flushing` is n
// before each flush starts and `flushed` is n once it returned. After a SIGKILL the file must
// load and hold one round's values, between the last finished flush and the one in progress.
struct WriterProgress {
    // The parent reads both while the child writes them, hence atomics. Storing one before and the
    // other after each flush gives a lower and an upper bound for the round on disk.
    std::atomic<long> flushing{0};
    std::atomic<long> flushed{0};
};

// Four keys for each index make 160 entries, all of which must belong to the same round.
constexpr int crashKeys = 40;

std::string keyName(const char* prefix, int i) {
    return prefix + std::to_string(i);
}

// Every value depends on the round, so a mix of two rounds shows. For n = 3 and i = 5: count5 is
// 305, flag5 is true (8 is even), ratio5 is 5.75 and name5 starts with "round-3". The count must
// fit an int, which holds up to about round 21 million.
void writeRound(UserDefault& ud, long n) {
    for (int i = 0; i < crashKeys; ++i) {
        ud.setIntegerForKey(keyName("count", i), static_cast<int>(n * 100 + i));
        ud.setBoolForKey(keyName("flag", i), (n + i) % 2 == 0);
        ud.setFloatForKey(keyName("ratio", i),
                          static_cast<float>(n) * 0.25f + static_cast<float>(i));
        ud.setStringForKey(keyName("name", i), "round-" + std::to_string(n) + "-padding-padding");
    }
}

// The round whose values the file holds, or -1 when the keys do not agree on one round.
long roundInFile(const UserDefault::Values& values) {
    auto first = values.find("count0");
    // std::get below throws if the value is of another type, so the type is checked first.
    if (first == values.end() || !std::holds_alternative<int>(first->second)) {
        return -1;
    }
    // count0 is n * 100 exactly, so 300 gives round 3. The loop then tests that guess against
    // every key.
    const long n = std::get<int>(first->second) / 100;
    for (int i = 0; i < crashKeys; ++i) {
        // Returns null for a missing key, so that a lost entry counts as disagreement and is never
        // dereferenced.
        const auto get = [&](const std::string& key) -> const UserDefault::Value* {
            auto it = values.find(key);
            return it == values.end() ? nullptr : &it->second;
        };
        const UserDefault::Value* count = get(keyName("count", i));
        const UserDefault::Value* flag = get(keyName("flag", i));
        const UserDefault::Value* ratio = get(keyName("ratio", i));
        const UserDefault::Value* name = get(keyName("name", i));
        // The ratio is worked out in float, as in writeRound, and only then widened, because a
        // fraction read from the file is held as a double.
        if (!count || !flag || !ratio || !name ||
            *count != UserDefault::Value(static_cast<int>(n * 100 + i)) ||
            *flag != UserDefault::Value((n + i) % 2 == 0) ||
            *ratio != UserDefault::Value(static_cast<double>(static_cast<float>(n) * 0.25f +
                                                             static_cast<float>(i))) ||
            *name != UserDefault::Value("round-" + std::to_string(n) + "-padding-padding")) {
            return -1;
        }
    }
    return n;
}

// Kills a writer 120 times on the same folder, each one carrying on from the file the last left
// behind, so a damaged save would also trip the next load.
TEST_F(UserDefaultTest, KilledWriterLeavesEitherTheOldOrTheNewFile) {
    // Shared and not private: after a fork the child would otherwise write to its own copy and the
    // parent would see no progress.
    void* shared = mmap(nullptr, sizeof(WriterProgress), PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    auto* progress = new (shared) WriterProgress;

    // A fixed seed repeats the delays from run to run, though where each kill lands still depends
    // on scheduling.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> killDelayMicros(0, 3000);
    long fileRound = 0; // no file yet
    int killsMidFlush = 0;
    constexpr int kills = 120;
    letGoOfFolder(); // each child in turn is the one copy of the game on the folder

    for (int k = 0; k < kills; ++k) {
        // Both start at the round on disk. A value left over from the last child could end the
        // wait below before this one has flushed anything.
        progress->flushing = fileRound;
        progress->flushed = fileRound;
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            UserDefault& ud = UserDefault::getInstance();
            useFolder(folder);
            // Carries on after the round in the file: a count0 of 1200 is round 12, so this child
            // starts with 13. Without a file it starts with 1.
            const long start = ud.hasKey("count0") ? ud.getIntegerForKey("count0") / 100 : 0;
            for (long n = start + 1;; ++n) {
                writeRound(ud, n);
                progress->flushing = n;
                if (!ud.flush()) {
                    // Ends the child without exit handlers. The parent then sees a normal end
                    // instead of SIGKILL and fails the test.
                    _exit(3);
                }
                progress->flushed = n;
            }
        }
        // Let the child get into its loop, then kill it at a random moment.
        for (int waited = 0; progress->flushing == fileRound && waited < 5000; ++waited) {
            usleep(100);
        }
        usleep(static_cast<useconds_t>(killDelayMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        // The child must be gone before the file is read: from here on nothing writes to the
        // folder or to the counters.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself, status " << status;

        const long flushing = progress->flushing;
        const long flushed = progress->flushed;
        ASSERT_GT(flushing, fileRound) << "the writer never started a flush";
        long round = 0; // before the first finished flush there may be no file at all
        // A missing file is fine only while no round has survived. Later it is parsed anyway,
        // reads as empty text and fails the assertion.
        if (fileRound > 0 || fs::exists(settingsPath())) {
            std::string error;
            auto values = UserDefault::parse(readFile(settingsPath()), &error);
            ASSERT_TRUE(values.has_value()) << "kill " << k << ": " << error;
            round = roundInFile(*values);
        }
        // With flushed at 7 and flushing at 8 the file may hold either: 8 if the kill came after
        // the new file was in place but before flushed was stored. A mixed file gives -1 and fails
        // here too.
        ASSERT_GE(round, flushed) << "kill " << k << " lost a finished flush";
        ASSERT_LE(round, flushing) << "kill " << k;
        // A kept-aside file would mean that this child's load had found the previous survivor
        // unusable.
        ASSERT_TRUE(keptAside().empty());
        // The kill fell between the two stores around a flush. This depends on timing, so the
        // count is only recorded and never asserted.
        if (flushing != flushed) {
            ++killsMidFlush;
        }
        fileRound = round;
    }
    RecordProperty("kills_mid_flush", killsMidFlush);
    // The object was built in place in mapped memory, so it is destroyed by hand before the
    // mapping goes.
    progress->~WriterProgress();
    munmap(shared, sizeof(WriterProgress));

    // The parent's own store reads the survivor normally, and clears the temp files that
    // killed writers left.
    useFolder(folder);
    EXPECT_EQ(store().getIntegerForKey("count0") / 100, fileRound);
    EXPECT_TRUE(tempFiles().empty());
}

} // namespace
