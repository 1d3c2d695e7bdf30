/*
 * Sets up the fourth boss through the base class: hull, picture, five windows, and the figures
 * each pattern method forwards along with its clock slot.
 */
#include "Classes/objects/Boss04.h"

#include "engine/base/Create.h"

namespace {

constexpr BOSS_LASER kLasers[] = {{11, -55.0f}, {11, 55.0f}};

} // namespace

CBoss04* CBoss04::createBoss() {
    return engine::created(new CBoss04(), &CBoss04::setUpCommon);
}

CBoss04::CBoss04()
    : CBoss(Profile{4, engine::Size{306.0f, 284.0f}, "Boss04.png", false},
            {[this](float dt) { fire01(dt); }, [this](float dt) { fire04(dt); },
             [this](float dt) { fire06(dt); }, [this](float dt) { fire05(dt); },
             [this](float dt) { fire03(dt); }}) {}

void CBoss04::fire01(float dt) {
    // Volleys leave 85.2 below the centre, 0.3 of the 284 height, from 55 to either side.
    fireLasers(1, dt, LaserVolley{Timing::Every, 0.1f, kLasers, -0.3f, 0});
}

void CBoss04::fire02(float dt) {
    fireWall(2, dt, 12);
}

void CBoss04::fire03(float dt) {
    fireScatter(3, dt, 30.0f);
}

void CBoss04::fire04(float dt) {
    fireRings(4, dt, 6);
}

void CBoss04::fire05(float dt) {
    fireAimedLine(5, dt);
}

void CBoss04::fire06(float dt) {
    fireSpiral(6, dt);
}
