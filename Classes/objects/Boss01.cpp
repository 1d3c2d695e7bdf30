/*
 * Gives the shared boss code the first boss's hull, picture and two-window cycle; each fire method
 * passes its own figures and clock slot to a base pattern.
 */
#include "Classes/objects/Boss01.h"

#include "engine/base/Create.h"

namespace {

constexpr BOSS_LASER kLasers[] = {{2, -150.0f}, {2, 150.0f}, {3, -80.0f}, {3, 80.0f}};

} // namespace

CBoss01* CBoss01::createBoss() {
    return engine::created(new CBoss01(), &CBoss01::setUpCommon);
}

CBoss01::CBoss01()
    : CBoss(Profile{1, engine::Size{390.0f, 282.0f}, "Boss01.png", false},
            {[this](float dt) { fire02(dt); }, [this](float dt) { fire01(dt); }}) {}

void CBoss01::fire01(float dt) {
    // With the 282 height, -0.4 starts the lasers 112.8 below the centre; damage 0 picks heavy
    // damage, 10 on the first level.
    fireLasers(1, dt, LaserVolley{Timing::EveryFirstAtOnce, 0.1f, kLasers, -0.4f, 0});
}

void CBoss01::fire02(float dt) {
    fireFan(2, dt);
}

void CBoss01::fire03(float dt) {
    fireScatter(3, dt, 30.0f);
}

void CBoss01::fire04(float dt) {
    fireRings(4, dt, 14);
}

void CBoss01::fire06(float dt) {
    fireSpiral(6, dt);
}
