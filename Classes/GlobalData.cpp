#include "Classes/GlobalData.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/storage/JsonReader.h"
#include "engine/storage/UserDefault.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <optional>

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

// Where a wave of each attitude enters: (x + spreadX r, y + spreadY r), at most one of the
// spreads non-zero. y 800 and 820 are above the top edge, x -100 and 1380 beyond the sides.
struct EntryPoint {
    float x, y, spreadX, spreadY;
};
constexpr EntryPoint entryPoints[19] = {
    {360, 800, 560, 0}, {360, 800, 560, 0},  {360, 800, 560, 0},  {360, 800, 560, 0},
    {180, 800, 920, 0}, {360, 800, 560, 0},  {360, 800, 560, 0},  {360, 800, 560, 0},
    {360, 800, 560, 0}, {-100, 450, 0, 100}, {1380, 450, 0, 100}, {-100, 820, 0, 0},
    {1380, 820, 0, 0},  {302, -100, 0, 0},   {978, -100, 0, 0},   {0, 820, 0, 0},
    {1280, 820, 0, 0},  {-100, 360, 0, 0},   {1380, 360, 0, 0},
};

// One enemy of a formation: offset from the entry point, delay after the wave's time, and a
// fixed kind (-1: the kind drawn for the wave).
struct FormationEntry {
    float dx = 0, dy = 0, delay = 0;
    int kind = -1;
};
// heavy: the wave draws a bomber kind 6..9 instead of a fighter kind 0..5.
struct Formation {
    bool heavy = false;
    int count = 0;
    FormationEntry entries[10];
};

constexpr Formation single(bool heavy) {
    return {heavy, 1, {{0, 0, 0, -1}}};
}

constexpr Formation line(float stepX, float stepY, int count) {
    Formation f{false, count, {}};
    for (int i = 0; i < count; ++i) {
        f.entries[i] = {stepX * static_cast<float>(i), stepY * static_cast<float>(i), 0, -1};
    }
    return f;
}

constexpr Formation formations[19] = {
    /* 0: a row to the right */
    {false, 4, {{0, 0, 0, -1}, {100, 0, 0, -1}, {200, 0, 0, -1}, {300, 0, 0, -1}}},
    /* 1: a small V */
    {false, 3, {{0, 0, 0, -1}, {-40, 0, 0.3f, -1}, {40, 0, 0.3f, -1}}},
    /* 2: a wide V */
    {false,
     7,
     {{0, 0, 0, -1},
      {-40, 0, 0.3f, -1},
      {40, 0, 0.3f, -1},
      {-80, 0, 0.6f, -1},
      {80, 0, 0.6f, -1},
      {-120, 0, 0.9f, -1},
      {120, 0, 0.9f, -1}}},
    /* 3: a pair with a kind-3 leader behind */
    {false, 3, {{0, 0, 0, -1}, {100, 0, 0, -1}, {40, 110, 0.3f, 3}}},
    /* 4: one bomber that pauses to attack */
    single(true),
    /* 5: a diagonal */
    {false, 3, {{0, 0, 0, -1}, {-100, 100, 0, -1}, {100, -100, 0, -1}}},
    /* 6: the other diagonal */
    {false, 3, {{0, 0, 0, -1}, {100, 100, 0, -1}, {-100, -100, 0, -1}}},
    /* 7: an X */
    {false,
     5,
     {{0, 0, 0, -1},
      {100, 100, 0, -1},
      {-100, -100, 0, -1},
      {-100, 100, 0, -1},
      {100, -100, 0, -1}}},
    /* 8: a pair with no centre entry */
    {false, 2, {{-50, 0, 0, -1}, {50, 0, 0, -1}}},
    /* 9..12: bombers from the sides and the top corners */
    single(true),
    single(true),
    single(true),
    single(true),
    /* 13, 14: fighters looping up from below */
    single(false),
    single(false),
    /* 15: a line climbing to the left, 16: one entry longer, climbing to the right */
    line(-70, 100, 5),
    line(70, 100, 6),
    /* 17, 18: rows of ten from the sides */
    line(-70, 0, 10),
    line(70, 0, 10),
};

// Saturating conversions: saved settings and data files come from outside and may hold any
// number, and an out-of-range float-to-int conversion or int overflow would be undefined.
int truncToInt(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 2147483648.0f) {
        return INT_MAX;
    }
    if (value <= -2147483648.0f) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

int saturatingAdd(int a, int b) {
    long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

int intMember(const rapidjson::Value& object, const char* name) {
    auto it = object.FindMember(name);
    if (it == object.MemberEnd() || !it->value.IsInt()) {
        return 0;
    }
    return it->value.GetInt();
}

// A number read as float and truncated toward zero; 0 when it does not fit.
int truncatedNumberMember(const rapidjson::Value& object, const char* name) {
    auto it = object.FindMember(name);
    if (it == object.MemberEnd() || !it->value.IsNumber()) {
        return 0;
    }
    double d = it->value.GetDouble();
    if (!(std::fabs(d) <= static_cast<double>(FLT_MAX))) {
        return 0;
    }
    float f = std::trunc(static_cast<float>(d));
    if (f >= 2147483648.0f || f < -2147483648.0f) {
        return 0;
    }
    return static_cast<int>(f);
}

std::string numberedKey(const char* format, unsigned int n) {
    char key[128];
    std::snprintf(key, sizeof key, format, n);
    return key;
}

} // namespace

CGlobalData& CGlobalData::getSingleton() {
    static CGlobalData instance;
    return instance;
}

void CGlobalData::resetSingleton() {
    getSingleton() = CGlobalData();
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
    for (unsigned int i = 1; i <= levelCount; ++i) {
        ud.setIntegerForKey(numberedKey("Level%u_MaxScore", i), 0);
    }
    ud.setIntegerForKey("PlayerPoint", 0);
    ud.setIntegerForKey("PlayerSpeed", 5);
    ud.setIntegerForKey("PlayerArmor", 5);
    ud.setIntegerForKey("PlayerAttack", 5);
    ud.setIntegerForKey("PlayerBouns", 5);
    for (unsigned int i = 1; i <= levelPoint.size(); ++i) {
        ud.setIntegerForKey(numberedKey("Level%02uPoint", i), 3);
    }
    ud.setBoolForKey("Music", false);
    ud.setBoolForKey("FX", false);
    ud.setBoolForKey("isDelayState", false);
    ud.setBoolForKey("Touch", true);
    ud.setBoolForKey("Gravity", false);
    ud.setBoolForKey("Run", true);
    ud.setBoolForKey("Double", false);
    ud.setFloatForKey("MusicValue", 0.5f);
    ud.setFloatForKey("FXValue", 0.5f);
    ud.setFloatForKey("Difficulty", 0.0f);
    for (unsigned int i = 1; i <= levelScore.size(); ++i) {
        ud.setIntegerForKey(numberedKey("Level%02uScore", i), 0);
    }
    ud.setIntegerForKey("LevelUnlock", levelUnlock);
    for (unsigned int i = 0; i < savedPlaneCount; ++i) {
        ud.setIntegerForKey(numberedKey("Plane%02uLevelUnlock", i), 0);
    }
    for (unsigned int i = 0; i < savedPlaneCount; ++i) {
        ud.setBoolForKey(numberedKey("Plane%02uUnlock", i), i == 0);
    }
    ud.setIntegerForKey("PlaneUnlock", planeUnlock);
    ud.setIntegerForKey("SuperBombNum", superBombNum);
    ud.setFloatForKey("GoldCoins", 0.0f);
}

// A key missing from an existing save reads as its first-run value.
void CGlobalData::loadProData() {
    const engine::UserDefault& ud = *userDefault;
    LevelScoreVecUpdate();
    playerPoint = ud.getIntegerForKey("PlayerPoint", 0);
    playerSpeed = ud.getIntegerForKey("PlayerSpeed", 5);
    playerArmor = ud.getIntegerForKey("PlayerArmor", 5);
    playerAttack = ud.getIntegerForKey("PlayerAttack", 5);
    playerBonus = ud.getIntegerForKey("PlayerBouns", 5);
    for (unsigned int i = 0; i < levelPoint.size(); ++i) {
        levelPoint[i] = ud.getIntegerForKey(numberedKey("Level%02uPoint", i + 1), 3);
    }
    musicOff = ud.getBoolForKey("Music", false);
    fxOff = ud.getBoolForKey("FX", false);
    isDelayState = ud.getBoolForKey("isDelayState", false);
    touchOn = ud.getBoolForKey("Touch", true);
    gravityOn = ud.getBoolForKey("Gravity", false);
    runOn = ud.getBoolForKey("Run", true);
    doubleOn = ud.getBoolForKey("Double", false);
    musicVolume = ud.getFloatForKey("MusicValue", 0.5f);
    fxVolume = ud.getFloatForKey("FXValue", 0.5f);
    difficulty = ud.getFloatForKey("Difficulty", 0.0f);
    for (unsigned int i = 0; i < levelScore.size(); ++i) {
        levelScore[i] = ud.getIntegerForKey(numberedKey("Level%02uScore", i + 1), 0);
    }
    levelUnlock = ud.getIntegerForKey("LevelUnlock", 0);
    planeLevelUnlockList.clear();
    planeUnlockList.clear();
    for (unsigned int i = 0; i < savedPlaneCount; ++i) {
        planeLevelUnlockList.push_back(
            ud.getIntegerForKey(numberedKey("Plane%02uLevelUnlock", i), 0));
        planeUnlockList.push_back(ud.getBoolForKey(numberedKey("Plane%02uUnlock", i), i == 0));
    }
    planeUnlock = ud.getIntegerForKey("PlaneUnlock", 0);
    superBombNum = ud.getIntegerForKey("SuperBombNum", 0);
    goldCoins = ud.getFloatForKey("GoldCoins", 0.0f);
}

void CGlobalData::setOption() {
    engine::UserDefault& ud = *userDefault;
    ud.setBoolForKey("Music", musicOff);
    ud.setBoolForKey("FX", fxOff);
    ud.setBoolForKey("Touch", touchOn);
    ud.setBoolForKey("Gravity", gravityOn);
    ud.setBoolForKey("Run", runOn);
    ud.setBoolForKey("Double", doubleOn);
    ud.setFloatForKey("MusicValue", musicVolume);
    ud.setFloatForKey("FXValue", fxVolume);
    ud.setFloatForKey("Difficulty", difficulty);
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
    goldCoins = userDefault->getFloatForKey("GoldCoins", 0.0f);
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

ENEMY_DATA CGlobalData::getDataByKind(ENEMY_KINDS kind) const {
    ENEMY_DATA data;
    auto it = std::find_if(enemyDataList.begin(), enemyDataList.end(),
                           [kind](const ENEMY_DATA& row) { return row.kind == kind; });
    if (it != enemyDataList.end()) {
        data = *it;
    }
    // Each level past the first adds a fifth of the hit points.
    const float scale = 1.0f + 0.2f * (static_cast<float>(curLevelData.level) - 1.0f);
    data.hp = truncToInt(static_cast<float>(data.hp) * scale);
    return data;
}

PLAYER_DATA CGlobalData::getDataByKind(PLAYER_KINDS kind) const {
    PLAYER_DATA data;
    auto it = std::find_if(planeDataList.begin(), planeDataList.end(),
                           [kind](const PLAYER_DATA& row) { return row.kind == kind; });
    if (it != planeDataList.end()) {
        data = *it;
    }
    // The saved upgrades: each speed point is worth 22.5 px/s; difficulty 1 halves the health.
    data.armor = saturatingAdd(data.armor, playerArmor);
    data.speed = truncToInt(static_cast<float>(data.speed) +
                            static_cast<float>(playerSpeed) * 450.0f * 0.05f);
    data.attack = saturatingAdd(data.attack, playerAttack);
    data.bonus = playerBonus;
    const float health = static_cast<float>(data.health);
    data.health = truncToInt(health - health * 0.5f * difficulty);
    return data;
}

LevelStar_Data CGlobalData::getLevelStarData(int level) const {
    if (level >= 1 && static_cast<std::size_t>(level) <= levelStarList.size()) {
        const LevelStar_Data& row = levelStarList[static_cast<std::size_t>(level - 1)];
        if (row.threeStar > 0) {
            return row;
        }
    }
    engine::log("CGlobalData: json/LevelStar.json has no usable row for level %d", level);
    return {level, INT_MAX, INT_MAX, INT_MAX};
}

engine::TimeStamp CGlobalData::timeSUB(engine::TimeStamp a, engine::TimeStamp b) {
    if (a.microseconds < b.microseconds) {
        a.seconds -= 1;
        a.microseconds += 1000000;
    }
    return {a.seconds - b.seconds, a.microseconds - b.microseconds};
}

bool CGlobalData::getJsonFromFile(const std::string& path, rapidjson::Document& document) {
    document.SetNull();
    const engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string fullPath = files.fullPathForFilename(path);
    if (fullPath.empty()) {
        engine::log("CGlobalData: %s not found", path.c_str());
        return false;
    }
    std::optional<std::string> text = files.getStringFromFile(fullPath);
    if (!text) {
        return false;
    }
    std::string error;
    if (!engine::JsonReader::parse(*text, document, &error)) {
        engine::log("CGlobalData: %s does not parse: %s", fullPath.c_str(), error.c_str());
        return false;
    }
    return true;
}

std::vector<LevelStar_Data> CGlobalData::readLevelStarList(const rapidjson::Value& root) {
    std::vector<LevelStar_Data> rows;
    if (!root.IsArray()) {
        engine::log("CGlobalData: the star table is not an array");
        return rows;
    }
    for (rapidjson::SizeType i = 0; i < root.Size(); ++i) {
        const rapidjson::Value& element = root[i];
        if (!element.IsObject()) {
            engine::log("CGlobalData: star row %u is not an object; skipped", i);
            continue;
        }
        rows.push_back({intMember(element, "Level"), intMember(element, "OneStar"),
                        intMember(element, "TwoStar"), intMember(element, "ThreeStar")});
    }
    return rows;
}

std::vector<PLAYER_DATA> CGlobalData::readPlaneDataList(const rapidjson::Value& root) {
    std::vector<PLAYER_DATA> rows;
    if (!root.IsArray()) {
        engine::log("CGlobalData: the plane table is not an array");
        return rows;
    }
    for (rapidjson::SizeType i = 0; i < root.Size(); ++i) {
        const rapidjson::Value& element = root[i];
        if (!element.IsObject()) {
            engine::log("CGlobalData: plane row %u is not an object; skipped", i);
            continue;
        }
        // The kind is the row's place in the file, so a skipped row leaves a kind without a
        // row rather than shifting the later planes onto the wrong kinds.
        const int place = static_cast<int>(i);
        PLAYER_DATA row;
        row.kind = PLAYER_KINDS(place);
        row.extra1 = 0;
        row.extra2 = 1;
        row.extra3 = 0;
        row.speed = truncatedNumberMember(element, "Speed");
        row.armor = intMember(element, "Armor");
        row.attack = intMember(element, "Attack");
        row.bonus = 0;
        row.health = intMember(element, "Health");
        row.planeNo = place + 1;
        row.price = intMember(element, "Price");
        rows.push_back(row);
    }
    return rows;
}

void CGlobalData::loadLevelStar() {
    rapidjson::Document document;
    levelStarList.clear();
    if (getJsonFromFile("json/LevelStar.json", document)) {
        levelStarList = readLevelStarList(document);
    }
}

void CGlobalData::loadPlaneData() {
    rapidjson::Document document;
    planeDataList.clear();
    if (getJsonFromFile("json/PlayerData.json", document)) {
        planeDataList = readPlaneDataList(document);
    }
}

std::vector<FLY_DATA> CGlobalData::getLevelPlaneData(int level) {
    flyDataList.clear();
    addLevelPlaneData(4.0f, level); // the first wave comes at 4 s
    // Only the gaps count against the minute; the formations' own row delays come on top.
    float budget = 60.0f;
    while (budget > 0.0f) {
        const float gap = static_cast<float>(randomUnit() * 1.8);
        budget -= gap;
        addLevelPlaneData(gap, level);
    }
    return flyDataList;
}

void CGlobalData::addLevelPlaneData(float time, int /*level*/) {
    const float base = flyDataList.empty() ? 0.0f : flyDataList.back().time;
    const float t = base + time;

    std::array<int, 19> LevelAttitudeArray{};
    std::iota(LevelAttitudeArray.begin(), LevelAttitudeArray.end(), 0);
    const int pick = std::min(static_cast<int>(randomUnit() * 19.0), 18);
    const FLYING_ATTITUDE attitude =
        FLYING_ATTITUDE(LevelAttitudeArray[static_cast<std::size_t>(pick)]);

    const engine::Vec2 entry = getPosByFlyAttitude(attitude);
    const Formation& formation = formations[attitude];
    const ENEMY_KINDS kind = formation.heavy
                                 ? ENEMY_KINDS(static_cast<int>(randomUnit() * 4.0 + 6.0))
                                 : ENEMY_KINDS(static_cast<int>(randomUnit() * 6.0));
    for (int i = 0; i < formation.count; ++i) {
        const FormationEntry& e = formation.entries[i];
        FLY_DATA data;
        data.attitude = attitude;
        data.pos = {entry.x + e.dx, entry.y + e.dy};
        data.time = e.delay == 0.0f ? t : t + e.delay;
        data.kind = e.kind >= 0 ? ENEMY_KINDS(e.kind) : kind;
        flyDataList.push_back(data);
    }
}

engine::Vec2 CGlobalData::getPosByFlyAttitude(FLYING_ATTITUDE attitude) {
    if (attitude < 0 || attitude >= static_cast<int>(std::size(entryPoints))) {
        engine::log("CGlobalData::getPosByFlyAttitude: no attitude %d", static_cast<int>(attitude));
        return {};
    }
    const EntryPoint& e = entryPoints[attitude];
    if (e.spreadX != 0.0f) {
        return {static_cast<float>(e.x + e.spreadX * randomUnit()), e.y};
    }
    if (e.spreadY != 0.0f) {
        return {e.x, static_cast<float>(e.y + e.spreadY * randomUnit())};
    }
    return {e.x, e.y};
}

void CGlobalData::addScore(int n) {
    score = saturatingAdd(score, n);
}

void CGlobalData::resetLevelScore() {
    superBombCharge = 0.0f;
    lifeNum = 1;
    isLevelClear = false;
    score = 0;
    // The first level starts with a free bomb ready.
    if (curLevelData.level == 1) {
        superBombCharge = 100.0f;
    }
}

void CGlobalData::updateHitCount() {
    const engine::TimeStamp now = engine::Clock::now();
    const engine::TimeStamp d = timeSUB(now, lastHitTime);
    if (d.seconds == 0 && d.microseconds <= 299999) {
        // Hits under 0.3 s apart extend the chain.
        ++hitCount;
    } else if (hitCount > maxHitCount) {
        maxHitCount = hitCount;
        hitCount = 0;
    }
    // A gap after a chain no longer than the best so far leaves the count running.
    lastHitTime = now;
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
