/*
 * Describes the last boss to the base class, with a cycle of aimed line, scatter, spiral, rings,
 * lasers and wide spiral.
 */
#include "Classes/objects/Boss05.h"

#include "engine/base/Create.h"

namespace {

constexpr BOSS_LASER kLasers[] = {{4, -50.0f}, {4, 50.0f}};

} // namespace

// setUpCommon also sets the tag that CBullet::hitTargets checks; without it the player's bullets
// would pass over the boss.
CBoss05* CBoss05::createBoss() {
    return engine::created(new CBoss05(), &CBoss05::setUpCommon);
}

CBoss05::CBoss05()
    : CBoss(Profile{5, engine::Size{311.0f, 321.0f}, "Boss05.png", true},
            {[this](float dt) { fire05(dt); }, [this](float dt) { fire03(dt); },
             [this](float dt) { fire06(dt); }, [this](float dt) { fire04(dt); },
             [this](float dt) { fire01(dt); }, [this](float dt) { fire02(dt); }}) {}

void CBoss05::fire01(float dt) {
    fireLasers(1, dt, LaserVolley{Timing::Every, 0.15f, kLasers, -0.5f, 0});
}

void CBoss05::fire02(float dt) {
    // The slot must be 1 to 6, as it indexes patterns at slot - 1, and unshared, or two patterns
    // would mix their timers and counts.
    fireWideSpiral(2, dt, Timing::EveryFirstAtOnce, -30.0f);
}

void CBoss05::fire03(float dt) {
    fireScatter(3, dt, 30.0f);
}

void CBoss05::fire04(float dt) {
    fireRings(4, dt, 6);
}

void CBoss05::fire05(float dt) {
    fireAimedLine(5, dt);
}

void CBoss05::fire06(float dt) {
    fireSpiral(6, dt);
}
