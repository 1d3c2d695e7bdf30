#pragma once

#include "Classes/data/GameTypes.h"

#include "engine/base/Clock.h"
#include "engine/base/Vec2.h"

#include <rapidjson/fwd.h>

#include <array>
#include <string>
#include <vector>

namespace engine {
class UserDefault;
}

// The one object that outlives every scene: the tuning tables, the player's saved settings
// and progress, the menus' selection and the running state of the current battle. Scenes and
// game objects read and write its fields directly; the operations that touch the settings
// store or follow a rule are methods. It also generates each level's waves.
class CGlobalData {
public:
    static CGlobalData& getSingleton();

    // Loads the tables and the saved progress, writing the first-run values on a first start.
    CGlobalData();
    CGlobalData(const CGlobalData&) = delete;
    CGlobalData& operator=(const CGlobalData&) = delete;

    // --- saved settings and progress (GlobalData.cpp) ---
    void initProData();
    void loadProData();
    void setOption();
    void setSelectedPlayerID(unsigned int index);
    // Selects level index + 1 and records the unlocks it earns. The index is unsigned, so a
    // level computed as -1 is out of range and changes nothing.
    void setLevelID(unsigned int index);
    LEVEL_DATA getCurLevelData() const;
    void unlockPlane(unsigned int index);
    bool getUnlockPlaneByIndex(unsigned int index) const;
    void useSuperBomb();
    void saveGoldCoins();
    void loadGoldCoins();
    void saveLevelScoreVec(std::vector<int> list);
    void LevelScoreVecUpdate();

    // --- tables (GlobalDataTables.cpp) ---
    ENEMY_DATA getDataByKind(ENEMY_KINDS kind) const;
    PLAYER_DATA getDataByKind(PLAYER_KINDS kind) const;
    // The star thresholds of level 1..5 (row level - 1 of json/LevelStar.json). A level the
    // file has no usable row for (missing, or a three-star score not above 0) gets
    // thresholds no score reaches: no stars and an empty bar rather than a division by 0.
    LevelStar_Data getLevelStarData(int level) const;
    static engine::TimeStamp timeSUB(engine::TimeStamp a, engine::TimeStamp b);
    static bool getJsonFromFile(const std::string& path, rapidjson::Document& document);
    void loadLevelStar();
    void loadPlaneData();
    // The walks of the two data files' root arrays. A root that is not an array gives an
    // empty table; an element that is not an object is skipped; a member that is missing,
    // of the wrong type or out of range reads as 0.
    static std::vector<LevelStar_Data> readLevelStarList(const rapidjson::Value& root);
    static std::vector<PLAYER_DATA> readPlaneDataList(const rapidjson::Value& root);

    // --- wave generator (GlobalDataWaves.cpp) ---
    std::vector<FLY_DATA> getLevelPlaneData(int level);
    void addLevelPlaneData(float time, int level);
    engine::Vec2 getPosByFlyAttitude(FLYING_ATTITUDE attitude);

    // --- scoring and battle statistics (GlobalDataScoring.cpp) ---
    void addScore(int n);
    void resetLevelScore();
    // The hit chain: every hit an air enemy takes (also one that is already dying) calls
    // this before any damage is applied.
    void updateHitCount();

    // The game's random number: lrand48() x 2^-31, uniform in [0, 1). Kept in double so the
    // largest draws never round up to 1.
    static double randomUnit();

    // Tables, filled once at construction.
    std::vector<LevelStar_Data> levelStarList;
    std::vector<PLAYER_DATA> planeDataList;
    std::vector<LEVEL_DATA> levelDataList;
    std::vector<ENEMY_DATA> enemyDataList;

    // Selection made in the menus.
    PLAYER_DATA curPlaneData;
    int selectedPlaneId = 0;
    LEVEL_DATA curLevelData;

    // Battle state.
    int score = 0;
    int lifeNum = 0;
    float superBombCharge = 0.0f; // free-bomb gauge, 0..100
    bool isLevelClear = false;
    float bossHpPercentage = 100.0f;
    float gameClock = 0.0f;
    float lastDropTime = 0.0f;
    engine::TimeStamp lastHitTime;
    int hitCount = 0;
    int maxHitCount = 0;
    int enemyNum = 0;
    int killNum = 0;
    int itemSoundId = 0;
    std::vector<FLY_DATA> flyDataList;

    // Settings, upgrades and progress, each loaded from its saved key.
    bool musicOff = false;
    bool fxOff = false;
    float musicVolume = 0.0f;
    float fxVolume = 0.0f;
    float difficulty = 0.0f;
    bool isDelayState = false;
    bool touchOn = false;
    bool gravityOn = false;
    bool runOn = false;
    bool doubleOn = false;
    int playerPoint = 0;
    int playerSpeed = 0;
    int playerArmor = 0;
    int playerAttack = 0;
    int playerBonus = 0;
    std::array<int, 7> levelPoint{};
    std::array<int, 8> levelScore{};
    std::vector<int> levelMaxScoreList;
    int levelUnlock = 0;
    int planeUnlock = 0;
    std::vector<bool> planeUnlockList;
    std::vector<int> planeLevelUnlockList;
    int superBombNum = 0;
    float goldCoins = 0.0f; // whole coins are its integer part

private:
    // Builds the one instance again, in the same place, from the settings store and data files
    // as they are now; a fresh start of the process's game state does this.
    friend void resetProcessWideGameState();
    static void resetSingleton();

    engine::UserDefault* userDefault = nullptr; // borrowed: the engine's shared store
};

// The game's random number as the positions, timers and choices use it: uniform in [0, 1).
float random01();

// The number (1-based) of the level being played.
int currentLevel();
