// The settings store never writes a file bigger than it reads back: a save that has grown near
// the limit (keys of another version, a value the game made huge) is still saved, and the
// game's own progress is never lost to a file the next start would refuse.

#include "engine/base/Log.h"
#include "engine/storage/UserDefault.h"
#include "tests/engine/storage/SettingsFolderTest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace engine;
using namespace storage_test;

namespace {

class UserDefaultSizeTest : public SettingsFolderTest {
protected:
    // A save just under the limit: the game's progress and a crowd of keys it does not know,
    // written as compactly as JSON allows.
    static std::string crowdedSave() {
        std::string text = "{\"GoldCoins\":779,\"Level1_MaxScore\":99999";
        char key[32];
        for (int i = 0; text.size() < UserDefault::maxFileSize - 4096; ++i) {
            std::snprintf(key, sizeof key, ",\"Unknown%06d\":", i);
            text += key;
            text += "\"" + std::string(24, 'u') + "\"";
        }
        text += "}";
        return text;
    }

    std::uintmax_t savedSize() const { return fs::file_size(settingsPath()); }
};

TEST_F(UserDefaultSizeTest, ASaveNearTheLimitStaysReadableThroughTheGamesOwnWrites) {
    writeFile(settingsPath(), crowdedSave());
    store().reload();
    ASSERT_EQ(store().getIntegerForKey("GoldCoins"), 779);

    // Two battles' worth of writes: the same keys, new values.
    for (int coins : {780, 781}) {
        store().setIntegerForKey("GoldCoins", coins);
        ASSERT_TRUE(store().flush());
        EXPECT_LE(savedSize(), UserDefault::maxFileSize);
    }
    store().reload();
    EXPECT_TRUE(keptAside().empty()) << "the store refused its own file";
    EXPECT_EQ(store().getIntegerForKey("GoldCoins"), 781);
    EXPECT_EQ(store().getIntegerForKey("Level1_MaxScore"), 99999);
    EXPECT_TRUE(store().hasKey("Unknown000000")) << "what still fits is kept";

    // The game's own value grows the save past the limit: what the game has not touched this
    // run is left out, never its progress.
    store().getIntegerForKey("Level1_MaxScore");
    store().setStringForKey("LastReplay", std::string(300 * 1024, 'r'));
    LogCapture log;
    ASSERT_TRUE(store().flush());
    EXPECT_LE(savedSize(), UserDefault::maxFileSize);
    EXPECT_TRUE(log.contains("leaving out")) << "it did not say what it left out";
    store().reload();
    EXPECT_TRUE(keptAside().empty()) << "the store refused its own file";
    EXPECT_EQ(store().getIntegerForKey("GoldCoins"), 781);
    EXPECT_EQ(store().getIntegerForKey("Level1_MaxScore"), 99999);
    EXPECT_EQ(store().getStringForKey("LastReplay").size(), 300u * 1024);
}

TEST_F(UserDefaultSizeTest, AWriteTheStoreCouldNotReadBackIsRefusedAndTheLastSaveKept) {
    store().setIntegerForKey("GoldCoins", 779);
    ASSERT_TRUE(store().flush());
    const std::string lastGood = readFile(settingsPath());

    LogCapture log;
    store().setStringForKey("LastReplay", std::string(UserDefault::maxFileSize, 'r'));
    store().setIntegerForKey("GoldCoins", 780);
    EXPECT_FALSE(store().flush());
    EXPECT_FALSE(store().flush());
    EXPECT_EQ(log.lines().size(), 1u) << "said once, not at every flush";
    EXPECT_EQ(readFile(settingsPath()), lastGood);
    EXPECT_TRUE(store().hasUnsavedChanges());

    // Once the value shrinks again, the pending progress is saved.
    store().setStringForKey("LastReplay", "short");
    EXPECT_TRUE(store().flush());
    store().reload();
    EXPECT_TRUE(keptAside().empty());
    EXPECT_EQ(store().getIntegerForKey("GoldCoins"), 780);
}

} // namespace
