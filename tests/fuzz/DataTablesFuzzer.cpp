// Feeds arbitrary bytes to the two JSON table loaders, json/PlayerData.json and
// json/LevelStar.json, and to the look-ups built on their rows. Nothing may crash or overflow;
// every plane row keeps the shape the hangar and the craft rely on (kind = its place in the
// file, planeNo = kind + 1); every look-up answers, and the star row always has a three-star
// score above 0.

#include "Classes/data/GlobalData.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/storage/JsonReader.h"
#include "engine/storage/UserDefault.h"
#include "tests/fuzz/ScratchFolder.h"

#include <rapidjson/document.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

fs::path folder;

using fuzz::writeFile;

CGlobalData& store() {
    static CGlobalData data;
    return data;
}

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

template <typename T> T bytesAs(const std::uint8_t* data, std::size_t size, std::size_t at) {
    T value{};
    if (at + sizeof(T) <= size) {
        std::memcpy(&value, data + at, sizeof(T));
    }
    return value;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    folder = fuzz::makeScratchFolder("cirrus-tables-fuzz");
    fs::create_directories(folder / "assets" / "json");
    engine::setLogToStderr(false);
    engine::FileUtils::getInstance().setSearchPaths({(folder / "assets").string()});
    engine::FileUtils::getInstance().setWritablePath((folder / "data").string());
    engine::UserDefault::getInstance().reload();
    store();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CGlobalData& global = store();

    // The game's road: both files resolved, read and parsed through the file utilities.
    writeFile(folder / "assets" / "json" / "PlayerData.json", data, size);
    writeFile(folder / "assets" / "json" / "LevelStar.json", data, size);
    global.loadPlaneData();
    global.loadLevelStar();

    rapidjson::Document document;
    const bool parsed = engine::JsonReader::parse(
        std::string_view(reinterpret_cast<const char*>(data), size), document);
    const std::size_t rootSize = parsed && document.IsArray() ? document.Size() : 0;

    const std::vector<PLAYER_DATA>& planes = global.planeDataList;
    check(planes.size() <= rootSize);
    check(global.levelStarList.size() <= rootSize);
    check(planes.size() == global.levelStarList.size()); // both keep exactly the object rows
    for (std::size_t i = 0; i < planes.size(); ++i) {
        const PLAYER_DATA& row = planes[i];
        check(row.kind >= 0 && static_cast<std::size_t>(row.kind) < rootSize);
        check(i == 0 || row.kind > planes[i - 1].kind);
        check(row.planeNo == row.kind + 1);
        check(row.extra1 == 0 && row.extra2 == 1 && row.extra3 == 0 && row.bonus == 0);
    }

    // Upgrades and difficulty from the input too: any saved number must be survivable.
    global.playerArmor = bytesAs<int>(data, size, 0);
    global.playerAttack = bytesAs<int>(data, size, 4);
    global.playerSpeed = bytesAs<int>(data, size, 8);
    global.playerBonus = bytesAs<int>(data, size, 12);
    global.difficulty = bytesAs<float>(data, size, 16);
    const int lastKind = planes.empty() ? 0 : planes.back().kind;
    for (int kind = -1; kind <= lastKind + 1 && kind < 64; ++kind) {
        PLAYER_DATA d = global.getDataByKind(PLAYER_KINDS(kind));
        check(d.bonus == global.playerBonus);
    }
    for (unsigned int index = 0; index <= planes.size() && index < 64; ++index) {
        global.setSelectedPlayerID(index);
        if (index < planes.size()) {
            check(global.selectedPlaneId == planes[index].kind);
        }
    }
    global.setLevelID(bytesAs<std::uint8_t>(data, size, 20) % 7);
    for (int level = -1; level <= 7; ++level) {
        check(global.getLevelStarData(level).threeStar > 0);
    }
    for (int kind = -1; kind <= 10; ++kind) {
        global.getDataByKind(ENEMY_KINDS(kind));
    }
    return 0;
}
