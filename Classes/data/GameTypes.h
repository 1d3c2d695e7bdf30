#pragma once

#include "engine/base/Vec2.h"

#include <cstdint>
#include <string>

// The records and enumerations that cross the game's subsystems: the scheduled spawns of the
// wave generator, the stat rows of air enemies and planes, the level rows and the star
// thresholds. All are plain values, copied freely and kept in standard vectors.

// The enumerations carry no named enumerators: every part of the game uses them by number.
enum ENEMY_KINDS : std::int32_t {};     // 0..9, the row of the air-enemy table
enum ENEMY_WEAPON : std::int32_t {};    // 2: five-bullet fan, 3: two-bullet fan
enum PLAYER_KINDS : std::int32_t {};    // 0..3, the four planes
enum ITEM_KINDS : std::int32_t {};      // 0..13; 2 power, 11..13 gems
enum BULLET_KINDS : std::int32_t {};    // motion and picture of a bullet
enum FLYING_ATTITUDE : std::int32_t {}; // 0..18, entry point, formation and flight path

// One scheduled air-enemy spawn.
struct FLY_DATA {
    FLYING_ATTITUDE attitude{};
    engine::Vec2 pos;  // spawn point, design-screen pixels
    float time = 0.0f; // battle time in seconds at which the spawn is released
    ENEMY_KINDS kind{};

    FLY_DATA() = default;
    FLY_DATA(const FLY_DATA& other)
        : attitude(other.attitude), pos(other.pos), time(other.time), kind(other.kind) {}
    FLY_DATA& operator=(const FLY_DATA& other) = default;
};

// The stat row of one air-enemy kind.
struct ENEMY_DATA {
    ENEMY_KINDS kind{};
    int spriteNo = 0; // frames "Enemy" + two-digit spriteNo + two-digit frame + ".png"
    int extra = 0;
    int score = 0;      // added to the running score when the enemy is destroyed
    float speed = 0.0f; // pixels per second; the flight paths have fixed times instead
    int hp = 0;         // before level scaling
    int damage = 0;     // dealt to the plane when it rams it
};

// The stat row of one plane.
struct PLAYER_DATA {
    PLAYER_KINDS kind{};
    int extra1 = 0;
    int extra2 = 0;
    int extra3 = 0;
    int speed = 0;  // pixels per second of the level-end flight
    int armor = 0;  // damage reduction
    int attack = 0; // bullet damage
    int bonus = 0;
    int health = 0;
    int planeNo = 0; // kind + 1, used in frame names
    int price = 0;   // gold coins in the hangar
};

// One level row.
struct LEVEL_DATA {
    int level = 0; // 1-based
    std::string name;
    float mapSpeed = 0.0f; // pixels per second
    float bossTime = 0.0f; // seconds of battle time before the boss enters
};

// The score thresholds of one level on the statistics screen.
struct LevelStar_Data {
    int level = 0;
    int oneStar = 0;
    int twoStar = 0;
    int threeStar = 0; // also the full length of the experience bar
};
