// The tuning tables: the air enemies, the planes (with the saved upgrades and difficulty applied)
// and the star thresholds, and the readers of the two JSON data files.

#include "Classes/data/GlobalData.h"

#include "Classes/data/Saturating.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/storage/JsonReader.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// A number written with a decimal point, such as 12.0, is held as a double and fails IsInt, so it
// reads as 0 here too.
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
    // The range is tested before narrowing, because converting a double beyond float's range is
    // undefined. Written as a negated comparison, the test also turns NaN away.
    if (!(std::fabs(d) <= static_cast<double>(FLT_MAX))) {
        return 0;
    }
    float f = std::trunc(static_cast<float>(d));
    // The upper bound is 2^31 and excluded, because INT_MAX itself has no exact float; the lower
    // bound is exact and allowed. A speed of 300.9 has become 300 by this point.
    if (f >= 2147483648.0f || f < -2147483648.0f) {
        return 0;
    }
    return static_cast<int>(f);
}

} // namespace

ENEMY_DATA CGlobalData::getDataByKind(ENEMY_KINDS kind) const {
    ENEMY_DATA data;
    // A kind without a row leaves data as default-constructed, and the scaling below still runs on
    // it.
    auto it = std::find_if(enemyDataList.begin(), enemyDataList.end(),
                           [kind](const ENEMY_DATA& row) { return row.kind == kind; });
    if (it != enemyDataList.end()) {
        data = *it;
    }
    // Each level past the first adds a fifth of the hit points.
    const float scale = 1.0f + 0.2f * (static_cast<float>(curLevelData.level) - 1.0f);
    // The row was copied, so the table keeps its base hit points and repeated calls do not
    // compound. The level is read at the time of the call: 100 points at level 3 are scaled by 1.4
    // to 140.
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
    // The sum is made in float and truncated once, so half pixels count: speed 300 with 3 points
    // is 300 + 67.5, cut to 367.
    data.speed = truncToInt(static_cast<float>(data.speed) +
                            static_cast<float>(playerSpeed) * 450.0f * 0.05f);
    data.attack = saturatingAdd(data.attack, playerAttack);
    // Replaced rather than added: the row's own bonus plays no part.
    data.bonus = playerBonus;
    const float health = static_cast<float>(data.health);
    // Linear in difficulty: 0 keeps the full health, and 0.5 takes a quarter of it, so 100 becomes
    // 75.
    data.health = truncToInt(health - health * 0.5f * difficulty);
    return data;
}

LevelStar_Data CGlobalData::getLevelStarData(int level) const {
    // The lower bound keeps level - 1 from going negative and turning into a huge index in the
    // cast below.
    if (level >= 1 && static_cast<std::size_t>(level) <= levelStarList.size()) {
        const LevelStar_Data& row = levelStarList[static_cast<std::size_t>(level - 1)];
        if (row.threeStar > 0) {
            return row;
        }
    }
    engine::log("CGlobalData: json/LevelStar.json has no usable row for level %d", level);
    return {level, INT_MAX, INT_MAX, INT_MAX};
}

bool CGlobalData::getJsonFromFile(const std::string& path, rapidjson::Document& document) {
    // Emptied first, so a file that is missing or unreadable leaves a null document rather than
    // the caller's earlier content.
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
        // The values fill the fields by position, so their order must follow that of
        // LevelStar_Data. A row of zeros is kept here and turned down later by getLevelStarData.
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
        // Speed may carry a fraction in the file; the other numbers must be integers to count.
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
    // Cleared before the read, so a failed load leaves an empty table, for which getLevelStarData
    // returns its fallback at every level.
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
