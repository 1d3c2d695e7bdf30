/*
 * Feeds the base patterns the third boss's figures; the list given to the constructor, not the
 * method numbers, sets the firing order.
 */
#include "Classes/objects/Boss03.h"

#include "engine/base/Create.h"

namespace {

constexpr BOSS_LASER kLasers[] = {{4, -30.0f}, {4, 30.0f}};

} // namespace

CBoss03* CBoss03::createBoss() {
    return engine::created(new CBoss03(), &CBoss03::setUpCommon);
}

// Each entry lasts one three-second window, so its place in the list fixes its start: fire03,
// listed third, begins 6 s into the cycle.
CBoss03::CBoss03()
    : CBoss(Profile{3, engine::Size{298.0f, 275.0f}, "Boss03.png", false},
            {[this](float dt) { fire05(dt); }, [this](float dt) { fire01(dt); },
             [this](float dt) { fire03(dt); }, [this](float dt) { fire06(dt); },
             [this](float dt) { fire04(dt); }, [this](float dt) { fire02(dt); }}) {}

void CBoss03::fire01(float dt) {
    fireLasers(1, dt, LaserVolley{Timing::Every, 0.15f, kLasers, -0.4f, 0});
}

void CBoss03::fire02(float dt) {
    fireWall(2, dt, 3);
}

void CBoss03::fire03(float dt) {
    fireScatter(3, dt, 30.0f);
}

void CBoss03::fire04(float dt) {
    fireRings(4, dt, 14);
}

void CBoss03::fire05(float dt) {
    fireAimedLine(5, dt);
}

void CBoss03::fire06(float dt) {
    fireSpiral(6, dt);
}
