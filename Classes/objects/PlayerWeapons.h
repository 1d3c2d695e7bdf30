#pragma once

#include "engine/base/Vec2.h"

#include <array>
#include <cstddef>
#include <initializer_list>

// The player's weapons as two tables (PlayerWeapons.cpp): a plane's schedule at a power level
// picks the firing components of each volley; a component lays out its bullets by plane. The
// craft's firing (PlayerFiring.cpp) only reads them.
namespace PlayerWeapons {

inline constexpr int kPlaneCount = 4;      // plane kinds 0 to 3, planes 1 to 4
inline constexpr int kPowerLevelCount = 3; // power levels 0 to 2
inline constexpr int kComponentCount = 4;  // level00Fire to level03Fire

// A short list stored in place so that the tables stay constexpr: written as a braced list,
// it holds what was written. A list longer than N does not compile in a constexpr table.
template <typename T, std::size_t N> struct FixedList {
    std::array<T, N> items{};
    std::size_t count = 0;

    constexpr FixedList() = default;
    constexpr FixedList(std::initializer_list<T> list) {
        for (const T& item : list) {
            items[count++] = item;
        }
    }
    constexpr const T* begin() const { return items.data(); }
    constexpr const T* end() const { return items.data() + count; }
    constexpr std::size_t size() const { return count; }
};

// ---- Volley schedules: plane kind and power level choose the components of a volley ----

// When a rule of a volley schedule fires, by the volley number n.
enum class Every {
    Volley,
    OddVolley,
    EvenVolley,
    FourthVolley,
    ThirdVolley,
    FifthVolley,
    OtherVolley
};

constexpr bool firesOn(Every when, int n) {
    switch (when) {
    case Every::Volley:
        return true;
    case Every::OddVolley:
        return n % 2 != 0;
    case Every::EvenVolley:
        return n % 2 == 0;
    case Every::FourthVolley:
        return n % 4 == 0;
    case Every::ThirdVolley:
        return n % 3 == 0;
    case Every::FifthVolley:
        return n % 5 == 0;
    case Every::OtherVolley: // every volley but the fifth ones
        return n % 5 != 0;
    }
    return false;
}

// One rule of a schedule: on the volleys it names, these firing components, in order.
struct VolleyRule {
    Every on = Every::Volley;
    FixedList<int, 3> fire{}; // components 0 to 3: level00Fire to level03Fire
};

// One row per plane and power level. The rules are tested one by one, in order, each on its
// own: a volley may match several.
struct VolleySchedule {
    int plane = 0; // plane kind 0 to 3 (Plane01Fire to Plane04Fire)
    int power = 0; // power level 0 to 2
    FixedList<VolleyRule, 4> rules{};
};

// The schedule of a plane at a power level; an empty one (no volley fires) outside the table.
const VolleySchedule& scheduleOf(int plane, int power);

// ---- Firing components: component and plane kind choose the bullets ----

// One bullet of a firing component: its offset from the craft in the bullet's own size (or in
// pixels), and an optional new direction, which stays for the following bullets of the call.
struct Shot {
    float x = 0.0f, y = 0.0f; // times the bullet's width and height, or pixels
    engine::Vec2 towards{};   // (0, 0): keep the current direction (straight up at first)
    bool pixels = false;      // x and y in pixels instead of bullet sizes
};

inline constexpr int kPlainPicture = 0; // the other picture builder is BulletKind::kLaser

enum class Damage {
    Attack,         // the plane's attack
    AttackAndAHalf, // the attack times 1.5, truncated
};

// A run of bullets sharing picture and damage. The record kind, once changed, also stays for
// the following bullets of the call.
struct ShotGroup {
    int pictureKind = kPlainPicture; // how the bullet is drawn: plain, or the laser picture
    int recordKind = -1;             // the bullet's motion and hit rule; -1: keep the current
                                     // one (0 at the start of a call)
    int spriteNo = 0;                // picture number NN of BulletNN_MM.png
    Damage damage = Damage::Attack;
    FixedList<Shot, 6> shots{};
};

// One row per firing component and plane.
struct ComponentLayout {
    int component = 0;   // 0 to 3: level00Fire to level03Fire
    int plane = 0;       // plane kind 0 to 3
    bool rocket = false; // one rocket on alternating sides instead of the groups
    FixedList<ShotGroup, 2> groups{};
};

// What a firing component lays out for a plane; nothing outside the table.
const ComponentLayout& layoutOf(int component, int plane);

} // namespace PlayerWeapons
