// The player's weapons as the designers tune them: which firing components each plane's
// volleys call at each power level, and the bullets each component lays out for each plane.

#include "Classes/objects/PlayerWeapons.h"

#include "Classes/objects/Bullet.h"
#include "Classes/objects/Player.h"

namespace PlayerWeapons {

namespace {

// Plane 3 fires its full pattern whatever the power level.
constexpr FixedList<VolleyRule, 4> kPlane3Rules{
    {.on = Every::EvenVolley, .fire = {0}},
    {.on = Every::FourthVolley, .fire = {2}},
    {.on = Every::ThirdVolley, .fire = {3}},
    {.on = Every::Volley, .fire = {1}},
};

// One row per plane and power level, plane by plane.
constexpr VolleySchedule kVolleySchedules[kPlaneCount * kPowerLevelCount] = {
    // Plane 1
    {.plane = 0,
     .power = 0,
     .rules = {{.on = Every::OtherVolley, .fire = {0}}, {.on = Every::FifthVolley, .fire = {1}}}},
    {.plane = 0,
     .power = 1,
     .rules = {{.on = Every::OtherVolley, .fire = {0, 2}},
               {.on = Every::FifthVolley, .fire = {1}}}},
    {.plane = 0,
     .power = 2,
     .rules = {{.on = Every::OtherVolley, .fire = {0, 2, 3}},
               {.on = Every::FifthVolley, .fire = {1}}}},

    // Plane 2
    {.plane = 1, .power = 0, .rules = {{.on = Every::OddVolley, .fire = {0}}}},
    {.plane = 1,
     .power = 1,
     .rules = {{.on = Every::OddVolley, .fire = {0}}, {.on = Every::FourthVolley, .fire = {1}}}},
    {.plane = 1,
     .power = 2,
     .rules = {{.on = Every::EvenVolley, .fire = {0, 2}},
               {.on = Every::FourthVolley, .fire = {1}}}},

    // Plane 3
    {.plane = 2, .power = 0, .rules = kPlane3Rules},
    {.plane = 2, .power = 1, .rules = kPlane3Rules},
    {.plane = 2, .power = 2, .rules = kPlane3Rules},

    // Plane 4
    {.plane = 3, .power = 0, .rules = {{.on = Every::EvenVolley, .fire = {0}}}},
    {.plane = 3, .power = 1, .rules = {{.on = Every::EvenVolley, .fire = {0, 1}}}},
    {.plane = 3,
     .power = 2,
     .rules = {{.on = Every::EvenVolley, .fire = {0}}, {.on = Every::FourthVolley, .fire = {2}}}},
};

// One row per firing component and plane, component by component. Offsets are in the
// bullet's width and height unless a shot says pixels.
constexpr ComponentLayout kComponentLayouts[kComponentCount * kPlaneCount] = {
    // level00Fire
    {.component = 0,
     .plane = 0,
     .groups = {{.pictureKind = BulletKind::kLaser,
                 .recordKind = BulletKind::kLaser,
                 .spriteNo = 2,
                 .shots = {{.x = 0, .y = 0.2f}}},
                {.spriteNo = 1,
                 .shots = {{.x = -1, .y = 0},
                           {.x = -2, .y = -0.2f},
                           {.x = 1, .y = 0},
                           {.x = 2, .y = -0.2f}}}}},
    {.component = 0,
     .plane = 1,
     .groups = {{.spriteNo = 6,
                 .shots = {{.x = -1.3f, .y = 0},
                           {.x = -1.8f, .y = -0.2f},
                           {.x = -0.2f, .y = 0.2f},
                           {.x = 0.2f, .y = 0.2f},
                           {.x = 1.3f, .y = 0},
                           {.x = 1.8f, .y = -0.2f}}}}},
    {.component = 0,
     .plane = 2,
     .groups = {{.spriteNo = 6, .shots = {{.x = -1, .y = 0.2f}, {.x = 1, .y = 0.2f}}}}},
    {.component = 0,
     .plane = 3,
     .groups = {{.spriteNo = 5,
                 .damage = Damage::AttackAndAHalf,
                 .shots = {{.x = 0, .y = 0.2f}, {.x = -1, .y = 0}, {.x = 1, .y = 0}}}}},

    // level01Fire
    {.component = 1, .plane = 0, .rocket = true},
    {.component = 1,
     .plane = 1,
     .groups = {{.spriteNo = 7,
                 .shots = {{.x = -0.2f, .y = 0.2f},
                           {.x = 0.2f, .y = 0.2f},
                           {.x = -0.8f, .y = 0},
                           {.x = 0.8f, .y = 0}}},
                {.spriteNo = 4,
                 .shots = {{.x = -0.5f, .y = -0.33f, .towards = {-0.07f, 0.99f}},
                           {.x = 0.5f, .y = -0.33f, .towards = {0.07f, 0.99f}}}}}},
    {.component = 1, .plane = 2, .groups = {{.spriteNo = 4, .shots = {{.x = 0, .y = 0.2f}}}}},
    {.component = 1,
     .plane = 3,
     .groups = {{.spriteNo = 4, .shots = {{.x = -2, .y = 0}, {.x = 2, .y = 0}}}}},

    // level02Fire
    {.component = 2,
     .plane = 0,
     .groups = {{.spriteNo = 3, .shots = {{.x = -3, .y = -0.4f}, {.x = 3, .y = -0.4f}}},
                {.pictureKind = BulletKind::kLaser,
                 .spriteNo = 4,
                 .shots = {{.x = -0.5f, .y = -0.33f, .towards = {-0.469f, 0.883f}},
                           {.x = 0.5f, .y = -0.33f, .towards = {0.469f, 0.883f}}}}}},
    {.component = 2,
     .plane = 1,
     .groups = {{.spriteNo = 5,
                 .shots = {{.x = -0.5f, .y = -0.33f, .towards = {-0.2f, 0.978f}},
                           {.x = 0.5f, .y = -0.33f, .towards = {0.2f, 0.978f}}}}}},
    {.component = 2,
     .plane = 2,
     .groups = {{.spriteNo = 6,
                 .shots = {{.x = -1.5f, .y = 0},
                           {.x = -2, .y = -0.2f},
                           {.x = 1.5f, .y = 0},
                           {.x = 2, .y = -0.2f}}}}},
    {.component = 2,
     .plane = 3,
     .groups = {{.spriteNo = 8,
                 .shots = {{.x = -20, .y = 0, .towards = {-0.07f, 0.99f}, .pixels = true},
                           {.x = 20, .y = 0, .towards = {0.07f, 0.99f}, .pixels = true},
                           {.x = -20, .y = 0, .towards = {0.07f, 0.99f}, .pixels = true},
                           {.x = 20, .y = 0, .towards = {-0.07f, 0.99f}, .pixels = true}}}}},

    // level03Fire
    {.component = 3, .plane = 0, .rocket = true},
    {.component = 3, .plane = 1}, // never called: plane 2's schedules leave it out
    {.component = 3,
     .plane = 2,
     .groups = {{.spriteNo = 7,
                 .shots = {{.x = -1.3f, .y = 0},
                           {.x = -1.8f, .y = -0.2f},
                           {.x = 1.3f, .y = 0},
                           {.x = 1.8f, .y = -0.2f}}}}},
    {.component = 3, .plane = 3}, // never called: plane 4's schedules leave it out
};

// Every plane has a row for every power level, and every component one for every plane, each
// where the lookups below expect it.
constexpr bool everyScheduleInItsRow() {
    // The index is split back into the keys its row must carry. With three power levels, row 7
    // must hold plane 7 / 3 = 2 and power 7 % 3 = 1, the place where scheduleOf looks for that
    // pair.
    for (int i = 0; i < kPlaneCount * kPowerLevelCount; ++i) {
        // A row left out moves the later ones up and leaves a default row at the end. That last
        // row says plane 0, power 0, where index 11 calls for plane 3, power 2, so even a missing
        // final row is caught.
        const VolleySchedule& row = kVolleySchedules[i];
        if (row.plane != i / kPowerLevelCount || row.power != i % kPowerLevelCount) {
            return false;
        }
    }
    return true;
}
// Checking the order while compiling lets scheduleOf index straight into the table without
// comparing the row's own plane and power at run time.
static_assert(everyScheduleInItsRow(), "a volley schedule is missing or out of its place");

constexpr bool everyLayoutInItsRow() {
    // Here the component is the outer key and the plane the inner one, so index 6 must be
    // component 6 / 4 = 1 for plane 6 % 4 = 2.
    for (int i = 0; i < kComponentCount * kPlaneCount; ++i) {
        const ComponentLayout& row = kComponentLayouts[i];
        // A component with nothing to lay out still needs its row as a placeholder. Without the
        // row of component 3 for plane 1, the row for plane 2 would slide to index 13, where plane
        // 1 is expected.
        if (row.component != i / kPlaneCount || row.plane != i % kPlaneCount) {
            return false;
        }
    }
    return true;
}
// layoutOf relies on this order in the same way, so new rows go in by component first and by plane
// within it.
static_assert(everyLayoutInItsRow(), "a component layout is missing or out of its place");

// No schedule names more components than one volley holds, and none names a component that
// does not exist.
constexpr bool schedulesFitInAVolley() {
    for (const VolleySchedule& schedule : kVolleySchedules) {
        // The count starts afresh for each schedule and adds up all its rules, because several can
        // match one volley. On volley 12 all four rules of plane 3 fire, giving components 0, 2, 3
        // and 1.
        std::size_t count = 0;
        for (const VolleyRule& rule : schedule.rules) {
            // The loop ends at the list's own count, so the unused slots of a FixedList, which
            // hold 0, are not mistaken for component 0.
            for (int component : rule.fire) {
                // An unknown number would otherwise go unnoticed at run time, since layoutOf
                // answers it with an empty layout.
                if (component < 0 || component >= kComponentCount) {
                    return false;
                }
                // Rules that exclude each other are added together as well, which makes the bound
                // stricter than needed. Plane 1 at power 2 counts 3 + 1 = 4, although its two
                // rules never share a volley.
                ++count;
            }
        }
        // The limit is taken from the array in CPlayer::Volley itself, so resizing that array
        // moves the check with it. Filling the array exactly is allowed.
        if (count > CPlayer::Volley{}.components.size()) {
            return false;
        }
    }
    return true;
}
static_assert(schedulesFitInAVolley(), "a schedule names too many or unknown components");

} // namespace

// The returned reference points to static storage in both cases, so a caller may keep it.
const VolleySchedule& scheduleOf(int plane, int power) {
    // The fallback must be static, or the reference would dangle after the return. Its plane and
    // power read 0 like those of a real row, so only its empty rules tell it apart.
    static constexpr VolleySchedule none{};
    // Each key is checked by itself because a bad pair can still give an index inside the table:
    // plane 0 with power 3 would land on index 3, the row of plane 1 at power 0.
    if (plane < 0 || plane >= kPlaneCount || power < 0 || power >= kPowerLevelCount) {
        return none;
    }
    // Plane 2 at power 1 reads row 2 * 3 + 1 = 7.
    return kVolleySchedules[plane * kPowerLevelCount + power];
}

const ComponentLayout& layoutOf(int component, int plane) {
    // This layout has no groups and no rocket, so a caller that walks it lays out nothing and
    // needs no special case.
    static constexpr ComponentLayout none{};
    // As with the schedules, component 1 with plane 4 would otherwise reach index 8, which belongs
    // to component 2 and plane 0.
    if (component < 0 || component >= kComponentCount || plane < 0 || plane >= kPlaneCount) {
        return none;
    }
    // Component 2 for plane 3 reads row 2 * 4 + 3 = 11.
    return kComponentLayouts[component * kPlaneCount + plane];
}

} // namespace PlayerWeapons
