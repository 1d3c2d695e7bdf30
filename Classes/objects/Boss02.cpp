/*
 * Configures a boss whose cycle runs scatter, lasers, fan, wide spiral and side lasers, each
 * lambda handing its frame time to one base pattern.
 */
#include "Classes/objects/Boss02.h"

#include "engine/base/Create.h"

namespace {

// The table needs static storage: a volley holds just a span over it and does not own the entries.
constexpr BOSS_LASER kLasers[] = {{4, -20.0f}, {4, 20.0f}};
constexpr BOSS_LASER kSideLasers[] = {{11, -60.0f}, {11, 60.0f}};

} // namespace

CBoss02* CBoss02::createBoss() {
    return engine::created(new CBoss02(), &CBoss02::setUpCommon);
}

CBoss02::CBoss02()
    : CBoss(Profile{2, engine::Size{284.0f, 320.0f}, "Boss02.png", false},
            {[this](float dt) { fire03(dt); }, [this](float dt) { fire01(dt); },
             [this](float dt) { fire02(dt); }, [this](float dt) { fire06(dt); },
             [this](float dt) { fire05(dt); }}) {}

void CBoss02::fire01(float dt) {
    fireLasers(1, dt, LaserVolley{Timing::Every, 0.15f, kLasers, -0.4f, 0});
}

void CBoss02::fire02(float dt) {
    fireFan(2, dt);
}

void CBoss02::fire03(float dt) {
    // This hull is narrow but its rocket pods sit far out.
    fireScatter(3, dt, 60.0f);
}

void CBoss02::fire04(float dt) {
    fireRings(4, dt, 14);
}

void CBoss02::fire05(float dt) {
    // The explicit 10 bypasses heavy damage, which 0 would select and which is 18 past the first
    // level.
    fireLasers(5, dt, LaserVolley{Timing::RestartAfter, 0.1f, kSideLasers, -0.3f, 10});
}

void CBoss02::fire06(float dt) {
    fireWideSpiral(6, dt, Timing::Every, -15.0f);
}
