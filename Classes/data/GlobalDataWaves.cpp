// The wave generator: a level's minute of formations, each entering at its attitude's entry
// point.

#include "Classes/data/GlobalData.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <numeric>

namespace {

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

} // namespace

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
