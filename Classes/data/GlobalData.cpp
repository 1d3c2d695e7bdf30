// The data store itself: the one instance, the saved settings and progress, the menus'
// selection, and the shared helpers of time and chance.

#include "Classes/data/GlobalData.h"

#include "Classes/data/Saturating.h"

#include "engine/base/Log.h"
#include "engine/storage/UserDefault.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <optional>
#include <string>

namespace {

// The air-enemy table, in kind order.
constexpr ENEMY_DATA enemyTable[] = {
    {ENEMY_KINDS(0), 1, 0, 50, 500.0f, 80, 13},   {ENEMY_KINDS(1), 2, 0, 60, 500.0f, 80, 13},
    {ENEMY_KINDS(2), 3, 0, 70, 500.0f, 80, 13},   {ENEMY_KINDS(3), 4, 0, 80, 500.0f, 80, 13},
    {ENEMY_KINDS(4), 5, 0, 90, 500.0f, 80, 13},   {ENEMY_KINDS(5), 6, 0, 100, 500.0f, 80, 13},
    {ENEMY_KINDS(6), 7, 0, 100, 500.0f, 300, 13}, {ENEMY_KINDS(7), 8, 0, 100, 500.0f, 300, 13},
    {ENEMY_KINDS(8), 9, 0, 100, 500.0f, 600, 13}, {ENEMY_KINDS(9), 10, 0, 100, 500.0f, 600, 13},
};

constexpr int levelCount = 5;
constexpr int savedPlaneCount = 6; // the save keeps unlock records for six planes

// The numbers of a saved setting the game can use. A save edited by hand or damaged may hold
// any number; one outside its range is read as the nearer end, one inside exactly as saved.
template <typename T> struct Range {
    T lowest = std::numeric_limits<T>::lowest();
    T highest = std::numeric_limits<T>::max();
};

// Upgrade points: none leaves the plane as its table row has it, and a million is far past any
// upgrade while every figure worked out from them stays well inside an int.
constexpr Range<int> kUpgradePoints{0, 1'000'000};
constexpr Range<int> kCount{0, INT_MAX}; // stored bombs
// Volumes; and difficulty, where 0 keeps the plane's health and 1 halves it.
constexpr Range<float> kUnit{0.0f, 1.0f};
// Whole coins are shown and compared as an int: up to the largest float below 2^31.
constexpr Range<float> kCoins{0.0f, 2147483520.0f};

// One saved setting: its key, the field it loads into, its first-run value, whether the
// settings panel writes it back (setOption), and the numbers the game can use.
template <typename T> struct SavedSetting {
    const char* key;
    T CGlobalData::*field;
    T firstRun;
    bool isOption = false;
    Range<T> range = {};
};

// Settings without a range (the unlock records, the unspent points) only ever take part in
// comparisons, so they keep whatever was saved.
constexpr SavedSetting<int> kSavedInts[] = {
    {"PlayerPoint", &CGlobalData::playerPoint, 0},
    {"PlayerSpeed", &CGlobalData::playerSpeed, 5, false, kUpgradePoints},
    {"PlayerArmor", &CGlobalData::playerArmor, 5, false, kUpgradePoints},
    {"PlayerAttack", &CGlobalData::playerAttack, 5, false, kUpgradePoints},
    // The saved key is spelt so.
    {"PlayerBouns", &CGlobalData::playerBonus, 5, false, kUpgradePoints},
    {"LevelUnlock", &CGlobalData::levelUnlock, 0},
    {"PlaneUnlock", &CGlobalData::planeUnlock, 0},
    {"SuperBombNum", &CGlobalData::superBombNum, 0, false, kCount},
};

constexpr SavedSetting<bool> kSavedBools[] = {
    {"Music", &CGlobalData::musicOff, false, true},
    {"FX", &CGlobalData::fxOff, false, true},
    {"isDelayState", &CGlobalData::isDelayState, false}, // saved by its own check box
    {"Touch", &CGlobalData::touchOn, true, true},
    {"Gravity", &CGlobalData::gravityOn, false, true},
    {"Run", &CGlobalData::runOn, true, true},
    {"Double", &CGlobalData::doubleOn, false, true},
};

constexpr SavedSetting<float> kGoldCoins{"GoldCoins", &CGlobalData::goldCoins, 0.0f, false, kCoins};

constexpr SavedSetting<float> kSavedFloats[] = {
    {"MusicValue", &CGlobalData::musicVolume, 0.5f, true, kUnit},
    {"FXValue", &CGlobalData::fxVolume, 0.5f, true, kUnit},
    {"Difficulty", &CGlobalData::difficulty, 0.0f, true, kUnit},
    kGoldCoins,
};

int readSaved(const engine::UserDefault& ud, const SavedSetting<int>& setting) {
    return std::clamp(ud.getIntegerForKey(setting.key, setting.firstRun), setting.range.lowest,
                      setting.range.highest);
}

bool readSaved(const engine::UserDefault& ud, const SavedSetting<bool>& setting) {
    return ud.getBoolForKey(setting.key, setting.firstRun);
}

float readSaved(const engine::UserDefault& ud, const SavedSetting<float>& setting) {
    const float value = ud.getFloatForKey(setting.key, setting.firstRun);
    if (std::isnan(value)) {
        return setting.firstRun;
    }
    return std::clamp(value, setting.range.lowest, setting.range.highest);
}

std::string numberedKey(const char* format, unsigned int n) {
    char key[128];
    std::snprintf(key, sizeof key, format, n);
    return key;
}

// Built on first use; built again in the same place on a fresh start of the process's game
// state, so the references scenes and tests keep to it stay good.
std::optional<CGlobalData>& singletonSlot() {
    static std::optional<CGlobalData> instance{std::in_place};
    return instance;
}

} // namespace

CGlobalData& CGlobalData::getSingleton() {
    return *singletonSlot();
}

void CGlobalData::resetSingleton() {
    singletonSlot().emplace();
}

CGlobalData::CGlobalData() {
    loadLevelStar();

    userDefault = &engine::UserDefault::getInstance();
    if (!userDefault->getBoolForKey("isExisted")) {
        initProData();
        userDefault->setBoolForKey("isExisted", true);
        // The first-run values go to disk at once, so a crash before the first flush of the
        // game does not start the next run from an empty store.
        userDefault->flush();
    }
    loadProData();

    levelDataList.clear();
    for (int i = 0; i < levelCount; ++i) {
        levelDataList.push_back({i + 1, "", 110.0f, 60.0f});
    }
    loadPlaneData();
    enemyDataList.assign(std::begin(enemyTable), std::end(enemyTable));
    score = 0;
}

void CGlobalData::initProData() {
    engine::UserDefault& ud = *userDefault;
    for (const SavedSetting<int>& setting : kSavedInts) {
        ud.setIntegerForKey(setting.key, setting.firstRun);
    }
    for (const SavedSetting<bool>& setting : kSavedBools) {
        ud.setBoolForKey(setting.key, setting.firstRun);
    }
    for (const SavedSetting<float>& setting : kSavedFloats) {
        ud.setFloatForKey(setting.key, setting.firstRun);
    }
    for (unsigned int i = 1; i <= levelCount; ++i) {
        ud.setIntegerForKey(numberedKey("Level%u_MaxScore", i), 0);
    }
    for (unsigned int i = 1; i <= levelPoint.size(); ++i) {
        ud.setIntegerForKey(numberedKey("Level%02uPoint", i), 3);
    }
    for (unsigned int i = 1; i <= levelScore.size(); ++i) {
        ud.setIntegerForKey(numberedKey("Level%02uScore", i), 0);
    }
    for (unsigned int i = 0; i < savedPlaneCount; ++i) {
        ud.setIntegerForKey(numberedKey("Plane%02uLevelUnlock", i), 0);
        // Only the first plane is free.
        ud.setBoolForKey(numberedKey("Plane%02uUnlock", i), i == 0);
    }
}

// A key missing from an existing save reads as its first-run value.
void CGlobalData::loadProData() {
    const engine::UserDefault& ud = *userDefault;
    LevelScoreVecUpdate();
    for (const SavedSetting<int>& setting : kSavedInts) {
        this->*setting.field = readSaved(ud, setting);
    }
    for (const SavedSetting<bool>& setting : kSavedBools) {
        this->*setting.field = readSaved(ud, setting);
    }
    for (const SavedSetting<float>& setting : kSavedFloats) {
        this->*setting.field = readSaved(ud, setting);
    }
    for (unsigned int i = 0; i < levelPoint.size(); ++i) {
        levelPoint[i] = ud.getIntegerForKey(numberedKey("Level%02uPoint", i + 1), 3);
    }
    for (unsigned int i = 0; i < levelScore.size(); ++i) {
        levelScore[i] = ud.getIntegerForKey(numberedKey("Level%02uScore", i + 1), 0);
    }
    planeLevelUnlockList.clear();
    planeUnlockList.clear();
    for (unsigned int i = 0; i < savedPlaneCount; ++i) {
        planeLevelUnlockList.push_back(
            ud.getIntegerForKey(numberedKey("Plane%02uLevelUnlock", i), 0));
        planeUnlockList.push_back(ud.getBoolForKey(numberedKey("Plane%02uUnlock", i), i == 0));
    }
}

// The settings panel's options, in the table's order.
void CGlobalData::setOption() {
    engine::UserDefault& ud = *userDefault;
    for (const SavedSetting<bool>& setting : kSavedBools) {
        if (setting.isOption) {
            ud.setBoolForKey(setting.key, this->*setting.field);
        }
    }
    for (const SavedSetting<float>& setting : kSavedFloats) {
        if (setting.isOption) {
            ud.setFloatForKey(setting.key, this->*setting.field);
        }
    }
}

void CGlobalData::setSelectedPlayerID(unsigned int index) {
    if (index < planeDataList.size()) {
        curPlaneData = planeDataList[index];
        selectedPlaneId = curPlaneData.kind;
    }
}

void CGlobalData::setLevelID(unsigned int index) {
    if (index < levelDataList.size()) {
        curLevelData = levelDataList[index];
    }
    const bool inUnlockRange = index <= 4;
    if (inUnlockRange && static_cast<unsigned int>(levelUnlock) < index) {
        levelUnlock = static_cast<int>(index);
        userDefault->setIntegerForKey("LevelUnlock", levelUnlock);
        userDefault->flush();
    }
    // A plane kind beyond the six saved records (a longer plane file) has no record to move.
    const auto plane = static_cast<std::size_t>(selectedPlaneId);
    const bool planeHasRecord = selectedPlaneId >= 0 && plane < planeLevelUnlockList.size();
    if (inUnlockRange && planeHasRecord) {
        int& reached = planeLevelUnlockList[plane];
        if (index > static_cast<unsigned int>(reached)) {
            reached = static_cast<int>(index);
            userDefault->setIntegerForKey(
                numberedKey("Plane%02uLevelUnlock", static_cast<unsigned int>(selectedPlaneId)),
                reached);
            // Reaching level 5 with the newest plane earns the next one.
            if (index > 3 && selectedPlaneId == planeUnlock) {
                planeUnlock = selectedPlaneId + 1;
                userDefault->setIntegerForKey("PlaneUnlock", planeUnlock);
            }
        }
    }
    userDefault->flush();
}

LEVEL_DATA CGlobalData::getCurLevelData() const {
    return curLevelData;
}

void CGlobalData::unlockPlane(unsigned int index) {
    if (index >= planeUnlockList.size()) {
        engine::log("CGlobalData::unlockPlane: no plane %u", index);
        return;
    }
    planeUnlockList[index] = true;
    userDefault->setBoolForKey(numberedKey("Plane%02uUnlock", index), true);
    userDefault->flush();
}

bool CGlobalData::getUnlockPlaneByIndex(unsigned int index) const {
    if (index >= planeUnlockList.size()) {
        engine::log("CGlobalData::getUnlockPlaneByIndex: no plane %u", index);
        return false;
    }
    return planeUnlockList[index];
}

void CGlobalData::useSuperBomb() {
    superBombNum = saturatingAdd(superBombNum, -1);
    userDefault->setIntegerForKey("SuperBombNum", superBombNum);
    userDefault->flush();
}

void CGlobalData::saveGoldCoins() {
    userDefault->setFloatForKey("GoldCoins", goldCoins);
}

void CGlobalData::loadGoldCoins() {
    goldCoins = readSaved(*userDefault, kGoldCoins);
}

void CGlobalData::saveLevelScoreVec(std::vector<int> list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        userDefault->setIntegerForKey(
            numberedKey("Level%u_MaxScore", static_cast<unsigned int>(i + 1)), list[i]);
    }
}

void CGlobalData::LevelScoreVecUpdate() {
    levelMaxScoreList.clear();
    for (unsigned int i = 1; i <= levelCount; ++i) {
        levelMaxScoreList.push_back(
            userDefault->getIntegerForKey(numberedKey("Level%u_MaxScore", i), 0));
    }
}

engine::TimeStamp CGlobalData::timeSUB(engine::TimeStamp a, engine::TimeStamp b) {
    if (a.microseconds < b.microseconds) {
        a.seconds -= 1;
        a.microseconds += 1000000;
    }
    return {a.seconds - b.seconds, a.microseconds - b.microseconds};
}

double CGlobalData::randomUnit() {
    return static_cast<double>(lrand48()) * (1.0 / 2147483648.0);
}

float random01() {
    // The largest draws would round up to 1 in float; they stay just below it, so a value
    // scaled to a range never reaches the range's end.
    constexpr float kBelowOne = 0.99999994f;
    return std::min(static_cast<float>(CGlobalData::randomUnit()), kBelowOne);
}

int currentLevel() {
    return CGlobalData::getSingleton().curLevelData.level;
}
