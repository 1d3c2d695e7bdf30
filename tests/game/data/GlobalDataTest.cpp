/*
 * Checks how CGlobalData starts from a settings file and two JSON tables, answers look-ups from
 * them, and writes progress back. Each fixture test gets a fresh data folder with small known
 * tables and no save, then builds a CGlobalData, whose constructor reads both. The UserDefault
 * store is one shared instance sitting between the object and the disk, so tests that prepare a
 * save must write it and reload the store, or set keys and flush, before building the object.
 * Expectations look at three places separately: the object's fields, the store's values in memory,
 * and the file parsed afresh. The random number test at the end needs none of this and only sets
 * the state of the C library generator.
 */
#include "Classes/data/GlobalData.h"

#include "tests/support/TestEnvironment.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/storage/UserDefault.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;
using engine::UserDefault;

namespace {

// A file that can't be opened gives an empty string, just as an empty file does, so a caller can't
// tell the two apart. Binary mode keeps line ends as they are, which the byte comparisons of the
// save rely on.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Replaces the whole file and creates missing folders first. The stream closes when the function
// returns, so the text is there for whatever reads the file next.
void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Planes with distinct numbers in every member; every speed has a fraction to truncate.
const char* const testPlanes = R"([
  {"Armor": 3, "Attack": 10, "Health": 120, "Speed": 287.5, "Price": 0},
  {"Armor": 6, "Attack": 12, "Health": 100, "Speed": 400.9, "Price": 10},
  {"Armor": 8, "Attack": 14, "Health": 160, "Speed": 237.5, "Price": 20},
  {"Armor": 7, "Attack": 22, "Health": 130, "Speed": 337.5, "Price": 35}
])";

// Level 3 has a three-star score of 0 on purpose: the star row test needs a row that is present
// but can't be used.
const char* const testStars = R"([
  {"Level": 1, "OneStar": 100, "TwoStar": 200, "ThreeStar": 300},
  {"Level": 2, "OneStar": 110, "TwoStar": 210, "ThreeStar": 310},
  {"Level": 3, "OneStar": 120, "TwoStar": 220, "ThreeStar": 0}
])";

// Each test runs in the shared test environment (its own data folder, put back afterwards)
// with test data files of its own as the only assets.
class GlobalDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The environment is a member and so is already up when SetUp runs; root has to be set
        // before the helpers below build any path from it.
        root = env.dataFolder();
        files().setSearchPaths({(root / "assets").string()});
        writeAsset("json/PlayerData.json", testPlanes);
        writeAsset("json/LevelStar.json", testStars);
        // The environment's own start already saved the first-run values; these tests begin
        // with no save at all.
        std::error_code ec;
        // The error code overload keeps a file that isn't there from throwing. The reload has to
        // follow the removal, because the store still holds the old values in memory and they
        // would count as an existing save.
        fs::remove(settingsPath(), ec);
        store().reload();
    }

    static engine::FileUtils& files() { return engine::FileUtils::getInstance(); }
    static UserDefault& store() { return UserDefault::getInstance(); }

    void writeAsset(const std::string& name, const std::string& text) {
        writeFile(root / "assets" / name, text);
    }
    // A name that isn't there is no error here; only a real file system failure throws.
    void removeAsset(const std::string& name) { fs::remove(root / "assets" / name); }
    fs::path settingsPath() const { return root / "settings.json"; }

    // What is on disk now, as the store would load it.
    UserDefault::Values savedValues() const {
        // Goes to the file instead of asking the store, so a value that was set but not flushed
        // doesn't show up. Text that can't be parsed comes back as an empty map, which then fails
        // any comparison with expected keys.
        auto values = UserDefault::parse(readFile(settingsPath()));
        return values ? *values : UserDefault::Values{};
    }

    test_support::TestEnvironment env;
    fs::path root;
};

// The complete expected save, compared as a whole map, so a key added to the first start must be
// added here too. Write each literal in the kind its setting has: 0 for a whole number, 0.0 for a
// fraction, false for a switch.
UserDefault::Values firstRunValues() {
    UserDefault::Values v;
    v["isExisted"] = true;
    for (int i = 1; i <= 5; ++i) {
        // These keys count from 1 without padding, Level1_MaxScore to Level5_MaxScore, while the
        // point and score keys below use two digits, such as Level01Point.
        v["Level" + std::to_string(i) + "_MaxScore"] = 0;
    }
    v["PlayerPoint"] = 0;
    v["PlayerSpeed"] = 5;
    v["PlayerArmor"] = 5;
    v["PlayerAttack"] = 5;
    // The key is spelled this way in the save and feeds the field playerBonus. Correcting the
    // spelling here alone would make the comparison fail.
    v["PlayerBouns"] = 5;
    for (const char* key : {"Level01Point", "Level02Point", "Level03Point", "Level04Point",
                            "Level05Point", "Level06Point", "Level07Point"}) {
        v[key] = 3;
    }
    v["Music"] = false;
    v["FX"] = false;
    v["isDelayState"] = false;
    v["Touch"] = true;
    v["Gravity"] = false;
    v["Run"] = true;
    v["Double"] = false;
    v["MusicValue"] = 0.5;
    v["FXValue"] = 0.5;
    v["Difficulty"] = 0.0;
    for (const char* key : {"Level01Score", "Level02Score", "Level03Score", "Level04Score",
                            "Level05Score", "Level06Score", "Level07Score", "Level08Score"}) {
        v[key] = 0;
    }
    v["LevelUnlock"] = 0;
    for (const char* key : {"Plane00LevelUnlock", "Plane01LevelUnlock", "Plane02LevelUnlock",
                            "Plane03LevelUnlock", "Plane04LevelUnlock", "Plane05LevelUnlock"}) {
        v[key] = 0;
    }
    // Plane 0 is the one plane open from the start; the other five begin locked.
    v["Plane00Unlock"] = true;
    for (const char* key :
         {"Plane01Unlock", "Plane02Unlock", "Plane03Unlock", "Plane04Unlock", "Plane05Unlock"}) {
        v[key] = false;
    }
    v["PlaneUnlock"] = 0;
    v["SuperBombNum"] = 0;
    v["GoldCoins"] = 0.0;
    return v;
}

TEST_F(GlobalDataTest, FirstStartWritesEveryKeyWithItsFirstRunValue) {
    CGlobalData data;
    // Whole-map equality fails on a missing key and on an unexpected one alike, not just on a
    // wrong value.
    EXPECT_EQ(savedValues(), firstRunValues()) << "on disk, not only in memory";
    EXPECT_FALSE(store().hasUnsavedChanges());

    EXPECT_EQ(data.planeUnlockList, (std::vector<bool>{true, false, false, false, false, false}));
    EXPECT_EQ(data.planeLevelUnlockList, (std::vector<int>(6, 0)));
    EXPECT_EQ(data.levelMaxScoreList, (std::vector<int>(5, 0)));
    EXPECT_EQ(data.levelPoint, (std::array<int, 7>{3, 3, 3, 3, 3, 3, 3}));
    // The empty braces give eight zeros, one for each Level0xScore key.
    EXPECT_EQ(data.levelScore, (std::array<int, 8>{}));
    EXPECT_EQ(data.playerSpeed, 5);
    EXPECT_EQ(data.playerArmor, 5);
    EXPECT_EQ(data.playerAttack, 5);
    EXPECT_EQ(data.playerBonus, 5);
    EXPECT_TRUE(data.touchOn);
    EXPECT_FALSE(data.gravityOn);
    EXPECT_TRUE(data.runOn);
    EXPECT_FALSE(data.doubleOn);
    EXPECT_EQ(data.musicVolume, 0.5f);
    EXPECT_EQ(data.fxVolume, 0.5f);
    EXPECT_EQ(data.levelUnlock, 0);
    EXPECT_EQ(data.goldCoins, 0.0f);
    // Construction state besides the saved values.
    EXPECT_EQ(data.score, 0);
    EXPECT_EQ(data.bossHpPercentage, 100.0f);
    EXPECT_EQ(data.gameClock, 0.0f);
    EXPECT_EQ(data.itemSoundId, 0);
    ASSERT_EQ(data.levelDataList.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(data.levelDataList[i].level, i + 1);
        EXPECT_EQ(data.levelDataList[i].name, "");
        EXPECT_EQ(data.levelDataList[i].mapSpeed, 110.0f);
        EXPECT_EQ(data.levelDataList[i].bossTime, 60.0f);
    }
}

TEST_F(GlobalDataTest, SecondStartReadsTheSavedProgressAndWritesNothing) {
    { CGlobalData first; }
    // The settings differ from their first-run values, so a field left at its default shows up.
    // The fractions 0.25 and 41.75 are exact in binary, which lets them pass between float and
    // double and still compare equal.
    store().setBoolForKey("Music", true);
    store().setBoolForKey("Touch", false);
    store().setFloatForKey("FXValue", 0.25f);
    store().setFloatForKey("GoldCoins", 41.75f);
    store().setIntegerForKey("LevelUnlock", 3);
    store().setIntegerForKey("PlaneUnlock", 2);
    store().setIntegerForKey("Plane01LevelUnlock", 4);
    store().setBoolForKey("Plane02Unlock", true);
    store().setIntegerForKey("Level3_MaxScore", 4200);
    store().setIntegerForKey("PlayerArmor", 9);
    store().setIntegerForKey("SuperBombNum", 2);
    ASSERT_TRUE(store().flush());
    // Taken after the flush, so the comparison at the end covers only what building the second
    // object does to the file.
    const std::string before = readFile(settingsPath());

    CGlobalData second;
    EXPECT_TRUE(second.musicOff);
    EXPECT_FALSE(second.touchOn);
    EXPECT_EQ(second.fxVolume, 0.25f);
    EXPECT_EQ(second.goldCoins, 41.75f);
    EXPECT_EQ(second.levelUnlock, 3);
    EXPECT_EQ(second.planeUnlock, 2);
    // Plane keys count from 0, so Plane01LevelUnlock lands at index 1. Score keys count from 1, so
    // Level3_MaxScore lands at index 2 two lines further on.
    EXPECT_EQ(second.planeLevelUnlockList, (std::vector<int>{0, 4, 0, 0, 0, 0}));
    EXPECT_EQ(second.planeUnlockList, (std::vector<bool>{true, false, true, false, false, false}));
    EXPECT_EQ(second.levelMaxScoreList, (std::vector<int>{0, 0, 4200, 0, 0}));
    EXPECT_EQ(second.playerArmor, 9);
    EXPECT_EQ(second.superBombNum, 2);
    EXPECT_FALSE(store().hasUnsavedChanges());
    EXPECT_EQ(readFile(settingsPath()), before);
}

// A save edited by hand or damaged: each number the game works with is read within the range
// the game can use, and a number inside its range exactly as saved. The file keeps what it holds.
TEST_F(GlobalDataTest, SavedNumbersAreReadWithinWhatTheGameCanUse) {
    using Field = double (*)(const CGlobalData&);
    // Each reader returns double, which holds any int or float exactly, so one table can serve
    // both kinds of field. Floats are widened with braces; the ints need parentheses, because int
    // to double counts as narrowing inside braces.
    const Field difficulty = [](const CGlobalData& d) { return double{d.difficulty}; };
    const Field armor = [](const CGlobalData& d) { return double(d.playerArmor); };
    const Field attack = [](const CGlobalData& d) { return double(d.playerAttack); };
    const Field speed = [](const CGlobalData& d) { return double(d.playerSpeed); };
    const Field bonus = [](const CGlobalData& d) { return double(d.playerBonus); };
    const Field coins = [](const CGlobalData& d) { return double{d.goldCoins}; };
    const Field music = [](const CGlobalData& d) { return double{d.musicVolume}; };
    const Field effects = [](const CGlobalData& d) { return double{d.fxVolume}; };
    const Field bombs = [](const CGlobalData& d) { return double(d.superBombNum); };
    // The saved value is kept as raw JSON text, so spellings such as 1e10 or 2147483648.0 reach
    // the parser unchanged.
    struct Case {
        const char* key;
        const char* saved; // as it stands in the file
        Field field;
        double loaded;
    };
    // Difficulty and volumes are held to 0 to 1, upgrades to 0 to 1,000,000, and coins and bombs
    // to no less than 0. The coin ceiling 2147483520 is 2^31 - 128, the largest float below 2^31:
    // floats of that size are 128 apart, so the next one up no longer fits an int.
    const Case cases[] = {
        {"Difficulty", "1e10", difficulty, 1.0},
        {"Difficulty", "-3", difficulty, 0.0},
        {"Difficulty", "0.25", difficulty, 0.25},
        {"Difficulty", "1", difficulty, 1.0},
        {"PlayerArmor", "-2147483648", armor, 0},
        {"PlayerArmor", "2147483647", armor, 1'000'000},
        {"PlayerArmor", "9", armor, 9},
        {"PlayerAttack", "-2147483648", attack, 0},
        {"PlayerAttack", "1000000", attack, 1'000'000},
        {"PlayerAttack", "0", attack, 0},
        {"PlayerSpeed", "2147483647", speed, 1'000'000},
        {"PlayerSpeed", "12", speed, 12},
        {"PlayerBouns", "-1", bonus, 0},
        {"GoldCoins", "2147483648.0", coins, 2147483520.0},
        {"GoldCoins", "3.4e38", coins, 2147483520.0},
        {"GoldCoins", "-5", coins, 0.0},
        {"GoldCoins", "2147483520", coins, 2147483520.0},
        {"GoldCoins", "12.0283", coins, double{12.0283f}},
        {"MusicValue", "1e10", music, 1.0},
        {"MusicValue", "0.7", music, double{0.7f}},
        {"FXValue", "-0.5", effects, 0.0},
        {"SuperBombNum", "-3", bombs, 0},
        {"SuperBombNum", "7", bombs, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " " << c.saved);
        // Gives for example {"isExisted": true, "Difficulty": 1e10}. The isExisted flag makes it
        // count as a save from an earlier start; without it the first-run values would be written
        // over the number under test.
        const std::string text =
            std::string(R"({"isExisted": true, ")") + c.key + "\": " + c.saved + "}";
        writeFile(settingsPath(), text);
        store().reload();
        CGlobalData data;
        EXPECT_EQ(c.field(data), c.loaded);
        // Coins have a second way in, loadGoldCoins, which must apply the same limits as the
        // constructor. Setting the field to 1 first shows that the call really reads the value
        // again.
        if (std::string_view(c.key) == "GoldCoins") {
            data.goldCoins = 1.0f;
            data.loadGoldCoins();
            EXPECT_EQ(c.field(data), c.loaded) << "coins read again after a battle";
        }
        EXPECT_EQ(readFile(settingsPath()), text);
    }
}

TEST_F(GlobalDataTest, CorruptSaveStartsOverFromTheFirstRunValues) {
    // The text breaks off after the colon, as a half-written file would, so it holds no complete
    // JSON value although isExisted can be read in it.
    writeFile(settingsPath(), "{\"isExisted\": true, \"GoldCoins\": ");
    store().reload();
    CGlobalData data;
    // Counts the files directly in the data folder whose name starts with the given prefix; rfind
    // with position 0 can match only at the start. Exactly one is expected, so the damaged text is
    // kept once while a new settings.json takes its place.
    const auto keptAside = std::count_if(
        fs::directory_iterator(root), fs::directory_iterator(), [](const fs::directory_entry& e) {
            return e.path().filename().string().rfind("settings.json.corrupt-", 0) == 0;
        });
    EXPECT_EQ(keptAside, 1);
    EXPECT_EQ(savedValues(), firstRunValues());
    EXPECT_TRUE(data.getUnlockPlaneByIndex(0));
}

TEST_F(GlobalDataTest, SetLevelIdSelectsTheLevelAndRecordsTheUnlocks) {
    // The first four numbers set the state before the call, index is the argument, and the last
    // four are the state expected after it. planeRecord is the highest level index reached with
    // the selected plane.
    struct Case {
        const char* name;
        int levelUnlock, selectedPlane, planeUnlock, planeRecord;
        unsigned int index;
        int expectLevel, expectLevelUnlock, expectRecord, expectPlaneUnlock;
    };
    // Indexes count from 0 and levels from 1, so index 4 selects level 5. In the first row the
    // selected plane equals planeUnlock and its record rises from 3 to 4, so planeUnlock goes from
    // 1 to 2. Row six has the same plane match, but the record is already 4 and nothing more is
    // earned. In the last two rows -1 compares as 4294967295, which no index exceeds, so the
    // broken value stays as it is.
    const Case cases[] = {
        {"level 5 with the newest plane earns the next", 3, 1, 1, 3, 4, 5, 4, 4, 2},
        {"level 5 with an older plane", 3, 0, 1, 3, 4, 5, 4, 4, 1},
        {"a middle level unlocks no plane", 0, 1, 1, 0, 2, 3, 2, 2, 1},
        {"index -1 is out of range", 2, 1, 1, 2, static_cast<unsigned int>(-1), 2, 2, 2, 1},
        {"index 5 is out of range", 2, 1, 1, 2, 5, 2, 2, 2, 1},
        {"index 4 on an already reached level 5", 4, 2, 2, 4, 4, 5, 4, 4, 2},
        {"an earlier level keeps the unlocks", 3, 0, 0, 3, 1, 2, 3, 3, 0},
        {"a broken negative record is huge unsigned", 1, 0, 0, -1, 4, 5, 4, -1, 0},
        {"so is a broken negative level unlock", -1, 0, 0, 0, 2, 3, -1, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        fs::remove(settingsPath(), ec);
        store().reload();
        // With the flag set by hand the constructor takes this as an existing save and reads the
        // numbers below instead of replacing them.
        store().setBoolForKey("isExisted", true);
        store().setIntegerForKey("LevelUnlock", c.levelUnlock);
        store().setIntegerForKey("PlaneUnlock", c.planeUnlock);
        // Room enough: a key such as Plane01LevelUnlock has 18 characters and a terminator.
        char key[32];
        std::snprintf(key, sizeof key, "Plane%02dLevelUnlock", c.selectedPlane);
        store().setIntegerForKey(key, c.planeRecord);
        ASSERT_TRUE(store().flush());

        CGlobalData data;
        data.selectedPlaneId = c.selectedPlane;
        data.setLevelID(1);               // level 2 is current before the call under test
        data.levelUnlock = c.levelUnlock; // setLevelID(1) may have raised it
        // The first setLevelID may have raised the plane's record as well. Both numbers are put
        // back in the object and in the store, since the checks below look at the fields and at
        // the file.
        data.planeLevelUnlockList[c.selectedPlane] = c.planeRecord;
        store().setIntegerForKey("LevelUnlock", c.levelUnlock);
        store().setIntegerForKey(key, c.planeRecord);
        // Flushed so that nothing is pending before the call under test; the later
        // hasUnsavedChanges check then speaks for that call alone.
        ASSERT_TRUE(store().flush());

        data.setLevelID(c.index);
        EXPECT_EQ(data.getCurLevelData().level, c.expectLevel);
        EXPECT_EQ(data.levelUnlock, c.expectLevelUnlock);
        EXPECT_EQ(data.planeLevelUnlockList[c.selectedPlane], c.expectRecord);
        EXPECT_EQ(data.planeUnlock, c.expectPlaneUnlock);

        // Everything it changed is on disk.
        EXPECT_FALSE(store().hasUnsavedChanges());
        // A local copy that isn't const, because the look-ups below use operator[], which can
        // insert.
        UserDefault::Values saved = savedValues();
        EXPECT_EQ(saved["LevelUnlock"], UserDefault::Value(c.expectLevelUnlock));
        EXPECT_EQ(saved[key], UserDefault::Value(c.expectRecord));
        EXPECT_EQ(saved["PlaneUnlock"], UserDefault::Value(c.expectPlaneUnlock));
    }
}

TEST_F(GlobalDataTest, SetLevelIdWithAPlaneBeyondTheSavedRecordsOnlySelects) {
    CGlobalData data;
    data.selectedPlaneId = 7; // a plane file longer than the six saved records
    data.setLevelID(4);
    EXPECT_EQ(data.getCurLevelData().level, 5);
    // The general level unlock doesn't depend on the plane, so it still rises to 4. Plane 7 has no
    // entry in the six-element record list, so no record is touched and no plane is earned.
    EXPECT_EQ(data.levelUnlock, 4);
    EXPECT_EQ(data.planeUnlock, 0);
}

TEST_F(GlobalDataTest, EnemyTableIsBuiltInAndHitPointsGrowWithTheLevel) {
    CGlobalData data;
    // Kinds run from 0 and sprite numbers from 1. The hit points here are those of level 1, before
    // any scaling.
    const ENEMY_DATA table[] = {
        {ENEMY_KINDS(0), 1, 0, 50, 500.0f, 80, 13},   {ENEMY_KINDS(1), 2, 0, 60, 500.0f, 80, 13},
        {ENEMY_KINDS(2), 3, 0, 70, 500.0f, 80, 13},   {ENEMY_KINDS(3), 4, 0, 80, 500.0f, 80, 13},
        {ENEMY_KINDS(4), 5, 0, 90, 500.0f, 80, 13},   {ENEMY_KINDS(5), 6, 0, 100, 500.0f, 80, 13},
        {ENEMY_KINDS(6), 7, 0, 100, 500.0f, 300, 13}, {ENEMY_KINDS(7), 8, 0, 100, 500.0f, 300, 13},
        {ENEMY_KINDS(8), 9, 0, 100, 500.0f, 600, 13}, {ENEMY_KINDS(9), 10, 0, 100, 500.0f, 600, 13},
    };
    ASSERT_EQ(data.enemyDataList.size(), 10u);
    for (int level = 1; level <= 5; ++level) {
        // Hit points are worked out at look-up time from the current level, so the level has to be
        // selected before the rows are read.
        data.setLevelID(static_cast<unsigned int>(level - 1));
        for (const ENEMY_DATA& row : table) {
            SCOPED_TRACE(testing::Message() << "kind " << row.kind << " level " << level);
            ENEMY_DATA got = data.getDataByKind(row.kind);
            EXPECT_EQ(got.kind, row.kind);
            EXPECT_EQ(got.spriteNo, row.spriteNo);
            EXPECT_EQ(got.extra, 0);
            EXPECT_EQ(got.score, row.score);
            // Only hit points depend on the level; score, speed and damage must match the table at
            // all five levels.
            EXPECT_EQ(got.speed, row.speed);
            EXPECT_EQ(got.damage, row.damage);
            // 80, 300 and 600 scale to whole numbers at every level: 1.0, 1.2, ... 1.8 times.
            EXPECT_EQ(got.hp, row.hp * (4 + level) / 5);
        }
    }
    struct Spot {
        int kind, level, hp;
    };
    // Written-out results that don't lean on the formula above: 600 x 1.4 = 840, 300 x 1.2 = 360,
    // 80 x 1.8 = 144 and 600 x 1.8 = 1080. Going from level 5 back to 3 also shows that scaling
    // starts from the base value each time and doesn't pile up.
    for (Spot s : {Spot{8, 3, 840}, Spot{6, 2, 360}, Spot{0, 5, 144}, Spot{9, 5, 1080}}) {
        data.setLevelID(static_cast<unsigned int>(s.level - 1));
        EXPECT_EQ(data.getDataByKind(ENEMY_KINDS(s.kind)).hp, s.hp);
    }
    // Kind 10 is one past the last row and gives a row of zeros, not a neighbour's data.
    ENEMY_DATA none = data.getDataByKind(ENEMY_KINDS(10));
    EXPECT_EQ(none.kind, 0);
    EXPECT_EQ(none.score, 0);
    EXPECT_EQ(none.hp, 0);
}

TEST_F(GlobalDataTest, PlaneLookUpAddsTheSavedUpgrades) {
    CGlobalData data;
    struct Row {
        int armor, attack, health, speed, price;
    };
    // Speeds: the JSON value truncated at load, then + 5 x 22.5.
    const Row withFirstRunUpgrades[] = {{8, 15, 120, 399, 0},
                                        {11, 17, 100, 512, 10},
                                        {13, 19, 160, 349, 20},
                                        {12, 27, 130, 449, 35}};
    ASSERT_EQ(data.planeDataList.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        // The stored row has no upgrades in it: bonus is 0 here and 5 in the looked-up copy. The
        // kind comes from the position in the JSON array, and planeNo is one more.
        const PLAYER_DATA& table = data.planeDataList[k];
        EXPECT_EQ(table.kind, k);
        EXPECT_EQ(table.planeNo, k + 1);
        EXPECT_EQ(table.extra1, 0);
        EXPECT_EQ(table.extra2, 1);
        EXPECT_EQ(table.extra3, 0);
        EXPECT_EQ(table.bonus, 0);
        PLAYER_DATA d = data.getDataByKind(PLAYER_KINDS(k));
        EXPECT_EQ(d.armor, withFirstRunUpgrades[k].armor);
        EXPECT_EQ(d.attack, withFirstRunUpgrades[k].attack);
        EXPECT_EQ(d.health, withFirstRunUpgrades[k].health);
        // The order of rounding shows in plane 0: 287.5 is cut to 287 at load, 287 + 112.5 = 399.5
        // is cut to 399. Adding before cutting would give 400.
        EXPECT_EQ(d.speed, withFirstRunUpgrades[k].speed);
        EXPECT_EQ(d.price, withFirstRunUpgrades[k].price);
        EXPECT_EQ(d.bonus, 5);
        EXPECT_EQ(d.planeNo, k + 1);
    }

    struct Difficulty {
        float difficulty;
        int health;
    };
    // Difficulty takes away up to half the health: 120 x (1 - 0.5 / 2) = 90, and 120 x (1 - 0.25 /
    // 2) = 105.
    for (Difficulty c : {Difficulty{1.0f, 60}, Difficulty{0.5f, 90}, Difficulty{0.25f, 105}}) {
        data.difficulty = c.difficulty;
        EXPECT_EQ(data.getDataByKind(PLAYER_KINDS(0)).health, c.health) << c.difficulty;
    }
    data.difficulty = 0.0f;

    // A kind without a row still carries the upgrades.
    PLAYER_DATA none = data.getDataByKind(PLAYER_KINDS(4));
    EXPECT_EQ(none.armor, 5);
    EXPECT_EQ(none.attack, 5);
    // With no row the base speed is 0, and 5 x 22.5 = 112.5 is cut to 112.
    EXPECT_EQ(none.speed, 112);
    EXPECT_EQ(none.bonus, 5);
    EXPECT_EQ(none.health, 0);
    EXPECT_EQ(none.price, 0);

    // Absurd saved upgrades saturate instead of overflowing.
    data.playerArmor = INT_MAX;
    data.playerSpeed = INT_MAX;
    // A hugely negative difficulty turns the reduction into a huge increase, so health passes the
    // int range too. Converting such a float to int is undefined in C++, so the limit has to be
    // applied before the conversion.
    data.difficulty = -1e30f;
    PLAYER_DATA extreme = data.getDataByKind(PLAYER_KINDS(0));
    EXPECT_EQ(extreme.armor, INT_MAX);
    EXPECT_EQ(extreme.speed, INT_MAX);
    EXPECT_EQ(extreme.health, INT_MAX);
}

TEST_F(GlobalDataTest, SelectedPlaneIsACopyOfItsRow) {
    CGlobalData data;
    data.setSelectedPlayerID(2);
    EXPECT_EQ(data.selectedPlaneId, 2);
    EXPECT_EQ(data.curPlaneData.health, 160);
    EXPECT_EQ(data.curPlaneData.armor, 8) << "the row itself, without upgrades";
    // Four rows mean ids 0 to 3, so 4 is just past the end and -1 turns into the largest unsigned
    // value. Both calls must leave the earlier choice and its copied row as they were.
    data.setSelectedPlayerID(4);
    data.setSelectedPlayerID(static_cast<unsigned int>(-1));
    EXPECT_EQ(data.selectedPlaneId, 2);
    EXPECT_EQ(data.curPlaneData.health, 160);
}

TEST_F(GlobalDataTest, TimeDifferenceBorrowsASecond) {
    struct Case {
        engine::TimeStamp a, b, difference;
    };
    // The difference is a - b with microseconds kept from 0 to 999999. For {10, 100} and {9, 200}
    // the microseconds give -100, so one second is borrowed: 0 s and 999900. When b is later, only
    // the seconds go negative: -1.5 s is written as -2 s plus 500000.
    const Case cases[] = {
        {{10, 100}, {9, 200}, {0, 999900}},   {{10, 500}, {9, 200}, {1, 300}},
        {{10, 0}, {9, 999999}, {0, 1}},       {{7, 250000}, {7, 250000}, {0, 0}},
        {{9, 0}, {10, 500000}, {-2, 500000}},
    };
    for (const Case& c : cases) {
        engine::TimeStamp d = CGlobalData::timeSUB(c.a, c.b);
        EXPECT_EQ(d.seconds, c.difference.seconds) << c.a.seconds << "." << c.a.microseconds;
        EXPECT_EQ(d.microseconds, c.difference.microseconds)
            << c.a.seconds << "." << c.a.microseconds;
    }
}

TEST_F(GlobalDataTest, BadDataFilesLeaveEmptyTablesOrZeroMembers) {
    // The same text goes into both files, so one case can carry plane members and star members
    // together. The three plane lists run in parallel and must have the same length.
    struct Case {
        const char* name;
        std::optional<std::string> text; // none: the file is missing
        std::vector<int> planeArmor;     // armor of each plane row read
        std::vector<int> planeSpeed;
        std::vector<int> planeKinds;
        std::vector<int> starThree; // threeStar of each star row read
    };
    // A skipped element still uses up its position: in the mixed array the objects stand at 2 and
    // 5, so those become the kinds, not 0 and 1. Whole-number members refuse fractions, so an
    // Attack of 2.5 reads as 0, while Speed takes them and cuts toward zero, -0.9 to 0. The exact
    // int limits are accepted. The 300000 open brackets check that nesting depth can't exhaust the
    // stack while parsing.
    const Case cases[] = {
        {"missing", std::nullopt, {}, {}, {}, {}},
        {"empty", "", {}, {}, {}, {}},
        {"not JSON", "Armor: 3", {}, {}, {}, {}},
        {"truncated", R"([{"Armor": 3, "Attack")", {}, {}, {}, {}},
        {"root is an object", R"({"Armor": 3, "ThreeStar": 9})", {}, {}, {}, {}},
        {"elements that are not objects are skipped",
         R"([1, "two", {"Armor": 4, "ThreeStar": 7}, null, [], {"Armor": 6}])",
         {4, 6},
         {0, 0},
         {2, 5},
         {7, 0}},
        {"members of the wrong type read as 0",
         R"([{"Armor": "3", "Attack": 2.5, "Health": true, "Speed": "fast", "Price": null,
              "Level": 1.0, "OneStar": [1], "TwoStar": {}, "ThreeStar": "300"}])",
         {0},
         {0},
         {0},
         {0}},
        {"numbers out of range read as 0",
         R"([{"Armor": 1e10, "Speed": 1e300, "ThreeStar": -3000000000},
             {"Armor": -2147483648, "Speed": -2147483904.0, "ThreeStar": 2147483647}])",
         {0, INT_MIN},
         {0, 0},
         {0, 1},
         {0, INT_MAX}},
        {"integer speed", R"([{"Speed": 300}, {"Speed": -0.9}])", {0, 0}, {300, 0}, {0, 1}, {0, 0}},
        {"deep nesting", std::string(300000, '['), {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.text) {
            writeAsset("json/PlayerData.json", *c.text);
            writeAsset("json/LevelStar.json", *c.text);
        } else {
            removeAsset("json/PlayerData.json");
            removeAsset("json/LevelStar.json");
        }
        // Built anew for each case, because the tables are read during construction.
        CGlobalData data;
        // A wrong row count ends the test here, since the loop would otherwise index past the
        // table.
        ASSERT_EQ(data.planeDataList.size(), c.planeArmor.size());
        for (std::size_t i = 0; i < c.planeArmor.size(); ++i) {
            EXPECT_EQ(data.planeDataList[i].armor, c.planeArmor[i]);
            EXPECT_EQ(data.planeDataList[i].speed, c.planeSpeed[i]);
            EXPECT_EQ(data.planeDataList[i].kind, c.planeKinds[i]);
            EXPECT_EQ(data.planeDataList[i].planeNo, c.planeKinds[i] + 1);
            EXPECT_EQ(data.planeDataList[i].attack, 0);
            EXPECT_EQ(data.planeDataList[i].health, 0);
            EXPECT_EQ(data.planeDataList[i].price, 0);
        }
        ASSERT_EQ(data.levelStarList.size(), c.starThree.size());
        for (std::size_t i = 0; i < c.starThree.size(); ++i) {
            EXPECT_EQ(data.levelStarList[i].threeStar, c.starThree[i]);
        }

        // Every look-up still answers.
        const int selectedBefore = data.selectedPlaneId;
        // With an empty table even id 0 is out of range, so the selection stays and the current
        // plane keeps its zero members.
        if (data.planeDataList.empty()) {
            data.setSelectedPlayerID(0);
            EXPECT_EQ(data.selectedPlaneId, selectedBefore);
            EXPECT_EQ(data.curPlaneData.health, 0);
        }
        PLAYER_DATA plane = data.getDataByKind(PLAYER_KINDS(3));
        EXPECT_GE(plane.speed, 0);
        LevelStar_Data stars = data.getLevelStarData(1);
        // A three-star score above 0 comes back whether or not the case left a usable row for
        // level 1.
        EXPECT_GT(stars.threeStar, 0);
        EXPECT_EQ(data.getDataByKind(ENEMY_KINDS(0)).score, 50);
    }
}

TEST_F(GlobalDataTest, StarRowIsGuardedForMissingAndUnusableRows) {
    CGlobalData data;
    ASSERT_EQ(data.levelStarList.size(), 3u);
    // Levels count from 1, so level 2 is the second row of the table.
    LevelStar_Data two = data.getLevelStarData(2);
    EXPECT_EQ(two.level, 2);
    EXPECT_EQ(two.oneStar, 110);
    EXPECT_EQ(two.twoStar, 210);
    EXPECT_EQ(two.threeStar, 310);

    // Level 4 is past the three rows, and 0 and -1 lie before the first. All four get a
    // replacement row that carries the level asked for.
    for (int level : {3, 4, 0, -1}) { // row 3 has a three-star score of 0
        SCOPED_TRACE(level);
        // Created inside the loop so that a message logged for an earlier level can't satisfy the
        // check for a later one.
        engine::LogCapture log;
        LevelStar_Data row = data.getLevelStarData(level);
        EXPECT_TRUE(log.contains("no usable row"));
        EXPECT_EQ(row.level, level);
        EXPECT_EQ(row.oneStar, INT_MAX);
        EXPECT_EQ(row.twoStar, INT_MAX);
        EXPECT_EQ(row.threeStar, INT_MAX);
    }
}

TEST_F(GlobalDataTest, PlaneUnlocksAreGuardedAndFlushed) {
    CGlobalData data;
    engine::LogCapture log;
    // Six planes are recorded, 0 to 5. Asking about one beyond them answers locked.
    EXPECT_FALSE(data.getUnlockPlaneByIndex(6));
    EXPECT_FALSE(data.getUnlockPlaneByIndex(static_cast<unsigned int>(-1)));
    data.unlockPlane(6);
    EXPECT_TRUE(log.contains("no plane 6"));
    EXPECT_EQ(data.planeUnlockList.size(), 6u);
    // A refused unlock must neither lengthen the list nor leave a new key in the store.
    EXPECT_FALSE(store().hasKey("Plane06Unlock"));

    // A valid unlock saves itself: the file already holds it without a separate flush by the
    // caller.
    data.unlockPlane(2);
    EXPECT_TRUE(data.getUnlockPlaneByIndex(2));
    EXPECT_FALSE(store().hasUnsavedChanges());
    EXPECT_EQ(savedValues()["Plane02Unlock"], UserDefault::Value(true));
}

TEST_F(GlobalDataTest, CoinsScoresOptionsAndBombsReachTheStore) {
    CGlobalData data;

    // Coins: saved without a flush; a reload drops the ones gathered since.
    data.goldCoins = 12.75f;
    data.saveGoldCoins();
    EXPECT_TRUE(store().hasUnsavedChanges());
    EXPECT_EQ(store().getFloatForKey("GoldCoins"), 12.75f);
    // These coins exist only in the field, so loading brings back the 12.75 in the store.
    data.goldCoins = 20.5f;
    data.loadGoldCoins();
    EXPECT_EQ(data.goldCoins, 12.75f);

    // Best scores: the list is written as given and read back only on request.
    data.saveLevelScoreVec({100, 0, 300, 0, 500});
    EXPECT_EQ(data.levelMaxScoreList, (std::vector<int>(5, 0)));
    EXPECT_EQ(store().getIntegerForKey("Level5_MaxScore"), 500);
    data.LevelScoreVecUpdate();
    EXPECT_EQ(data.levelMaxScoreList, (std::vector<int>{100, 0, 300, 0, 500}));

    // Options: the nine fields under their keys.
    data.musicOff = true;
    data.fxOff = true;
    data.touchOn = false;
    data.gravityOn = true;
    data.runOn = false;
    data.doubleOn = true;
    data.musicVolume = 0.125f;
    data.fxVolume = 0.875f;
    data.difficulty = 0.5f;
    data.isDelayState = true; // saved by the settings panel itself, not by setOption
    data.setOption();
    EXPECT_TRUE(store().getBoolForKey("Music"));
    EXPECT_TRUE(store().getBoolForKey("FX"));
    // The second argument is the answer for a missing key. Passing true means that false can come
    // only from a value that was really stored.
    EXPECT_FALSE(store().getBoolForKey("Touch", true));
    EXPECT_TRUE(store().getBoolForKey("Gravity"));
    EXPECT_FALSE(store().getBoolForKey("Run", true));
    EXPECT_TRUE(store().getBoolForKey("Double"));
    EXPECT_EQ(store().getFloatForKey("MusicValue"), 0.125f);
    EXPECT_EQ(store().getFloatForKey("FXValue"), 0.875f);
    EXPECT_EQ(store().getFloatForKey("Difficulty"), 0.5f);
    EXPECT_FALSE(store().getBoolForKey("isDelayState", true));

    // None of the above flushed; a bomb does.
    EXPECT_EQ(savedValues()["GoldCoins"], UserDefault::Value(0.0));
    data.superBombNum = 3;
    // Takes one bomb off, stores the count and flushes. A flush writes the whole store, so the
    // coins saved earlier reach the file with it.
    data.useSuperBomb();
    EXPECT_EQ(data.superBombNum, 2);
    EXPECT_FALSE(store().hasUnsavedChanges());
    UserDefault::Values saved = savedValues();
    EXPECT_EQ(saved["SuperBombNum"], UserDefault::Value(2));
    EXPECT_EQ(saved["GoldCoins"], UserDefault::Value(12.75));
}

TEST_F(GlobalDataTest, ShippedDataFilesHaveTheShapeTheGameNeeds) {
    // Replaces the small test tables with the game's own data folder, and must come before the
    // object is built. The save is still absent, so look-ups below carry first-run upgrades.
    files().setSearchPaths({CIRRUS_TEST_SOURCE_ASSETS_DIR});
    CGlobalData data;
    ASSERT_EQ(data.planeDataList.size(), 4u) << "the hangar offers four planes";
    EXPECT_EQ(data.planeDataList[0].price, 0) << "plane 0 is free";
    for (std::size_t i = 0; i < 4; ++i) {
        const PLAYER_DATA& plane = data.planeDataList[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(plane.kind, static_cast<int>(i));
        EXPECT_GT(plane.health, 0);
        EXPECT_GT(plane.attack, 0);
        EXPECT_GE(plane.armor, 0);
        // The landing flight must reach its point from any corner within the 3.5 s wait.
        EXPECT_GT(data.getDataByKind(PLAYER_KINDS(plane.kind)).speed, 767 / 3.5);
        if (i > 0) {
            // Prices have to rise strictly from plane to plane; two equal prices fail.
            EXPECT_GT(plane.price, data.planeDataList[i - 1].price);
        }
    }
    // More than five rows are allowed, but the first five must be levels 1 to 5 in order, because
    // the loop finds each by position.
    ASSERT_GE(data.levelStarList.size(), 5u);
    for (int level = 1; level <= 5; ++level) {
        const LevelStar_Data& row = data.levelStarList[level - 1];
        SCOPED_TRACE(level);
        EXPECT_EQ(row.level, level);
        EXPECT_GT(row.oneStar, 0);
        // Strictly rising thresholds, which together with the check above also keep the three-star
        // score over 0.
        EXPECT_LT(row.oneStar, row.twoStar);
        EXPECT_LT(row.twoStar, row.threeStar);
    }
}

// lrand48 steps its 48-bit state X to (a X + c) mod 2^48 and returns the top 31 bits. The state
// one step before all ones gives the largest draw, 1 - 2^-31, which a float rounds up to 1.
void seedBeforeTheLargestDraw() {
    // The standard multiplier and increment of the lrand48 family; the backward step is right only
    // for these two.
    constexpr std::uint64_t a = 0x5DEECE66D;
    constexpr std::uint64_t c = 0xB;
    constexpr std::uint64_t mask = (std::uint64_t{1} << 48) - 1;
    std::uint64_t inverse = 1; // of a, mod 2^64: each step doubles the bits that are right
    // The start value 1 is right in the lowest bit because the multiplier is odd. Six doublings go
    // 1, 2, 4, 8, 16, 32, 64, which covers the 48 bits needed.
    for (int i = 0; i < 6; ++i) {
        inverse *= 2 - a * inverse;
    }
    // Solves a X + c = mask for X: subtract c, multiply by the inverse, keep 48 bits. The unsigned
    // product may wrap at 2^64 without harm, since that leaves the low 48 bits unchanged.
    const std::uint64_t before = ((mask - c) * inverse) & mask;
    // seed48 expects the state in 16-bit pieces, lowest first.
    unsigned short state[3] = {static_cast<unsigned short>(before),
                               static_cast<unsigned short>(before >> 16),
                               static_cast<unsigned short>(before >> 32)};
    seed48(state);
}

TEST(GameRandomTest, TheLargestDrawStaysBelowOne) {
    seedBeforeTheLargestDraw();
    // The draw is 2^31 - 1 out of 2^31, a fraction that double holds exactly, so plain equality is
    // right here.
    EXPECT_EQ(CGlobalData::randomUnit(), 2147483647.0 / 2147483648.0);

    // Each draw moves the generator on, so it has to be seeded again before every value that is to
    // be the largest.
    seedBeforeTheLargestDraw();
    const float r = random01();
    EXPECT_LT(r, 1.0f);
    // The lower bound shows that the draw really was the extreme one and was brought just under 1,
    // not replaced by some small number.
    EXPECT_GT(r, 0.9999f);
    // So a value scaled to a range stays in it: the last of the three gem kinds, not a fourth.
    seedBeforeTheLargestDraw();
    // Just under 3 is cut to 2, giving 13; a draw of exactly 1 would give 14.
    EXPECT_EQ(11 + static_cast<int>(random01() * 3.0f), 13);
}

} // namespace
