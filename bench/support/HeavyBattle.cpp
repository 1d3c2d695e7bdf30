#include "bench/support/HeavyBattle.h"

#include "Classes/battle/GameLayer.h"

#include "platform/headless/HeadlessHost.h"

#include "engine/base/Clock.h"
#include "engine/director/Director.h"

namespace bench {

namespace {

constexpr int kLevel = 3;
// Far more than the craft's flight in and the boss's call take.
constexpr int kMostSetUpSteps = 1000;

} // namespace

HeavyBattle::HeavyBattle() : battle(kLevel) {
    battleLayer = ::battleLayer();
    if (!battleLayer) {
        return;
    }
    // The craft flies in and the boss is called, a step at a time, until the moment is set.
    for (int i = 0; i < kMostSetUpSteps; ++i) {
        fight.beforeStep();
        if (fight.isHeld()) {
            break;
        }
        battle.step();
    }
}

HeavyBattle::~HeavyBattle() = default;

CPlayer* HeavyBattle::craft() const {
    return battleLayer ? battleLayer->getPlayer() : nullptr;
}

void HeavyBattle::step() {
    fight.beforeStep();
    battle.step();
}

void HeavyBattle::frame(bool draw) {
    engine::Clock::advance(host::HeadlessHost::kStepSeconds);
    engine::Director::getInstance().mainLoop(host::HeadlessHost::kStepSeconds, draw);
}

} // namespace bench
