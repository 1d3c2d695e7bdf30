// Whole battle steps on the headless host: the director's frame with every game object's
// update, drawing into the null renderer.
//
// BattleStep_Level1 flies level 1 as it comes for 90 s (5,400 steps): the waves, the craft's
// volleys, hits, items, then the boss. BattleStep_Boss3Peak is 30 s of boss 3's heaviest
// moment (bench/support/HeavyBattle.h): rings, wall and spiral in the air with a full wave on
// screen and the craft firing at power 2. BattleStep_Baseline is level 1 with no waves, no boss
// and the craft holding its fire: the map, the craft and the engine alone. Besides the time,
// each reports the global allocations per step ("allocs"), which the game's objects keep to the
// objects they really make (bullets, sparks, items, enemies).

#include "bench/support/HeadlessBattle.h"
#include "bench/support/HeavyBattle.h"

#include "Classes/battle/GameLayer.h"
#include "Classes/objects/Player.h"

#include "engine/scene/SpriteBatchNode.h"

#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kSteps = 5400;     // 90 s of battle
constexpr int kPeakSteps = 1800; // 30 s of the boss's heaviest moment

void reportAllocations(benchmark::State& state, const test_support::AllocationCounter& counter) {
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(counter.count()),
                                                  benchmark::Counter::kAvgIterations);
}

void BattleStep_Baseline(benchmark::State& state) {
    bench::HeadlessBattle battle(1);
    CGameLayer* layer = battleLayer();
    if (!layer) {
        state.SkipWithError("no battle on stage");
        return;
    }
    layer->flyList.clear();
    layer->bossTime = 1.0e9f; // and no boss
    test_support::AllocationCounter counter;
    for (auto _ : state) {
        if (CPlayer* craft = layer->getPlayer()) {
            craft->fireTimer = -1.0e9f;
        }
        battle.step();
    }
    reportAllocations(state, counter);
}

void BattleStep_Level1(benchmark::State& state) {
    bench::HeadlessBattle battle(1);
    test_support::AllocationCounter counter;
    for (auto _ : state) {
        battle.step();
    }
    reportAllocations(state, counter);
}

void BattleStep_Boss3Peak(benchmark::State& state) {
    bench::HeavyBattle battle;
    if (!battle.layer() || !battle.boss()) {
        state.SkipWithError("no boss 3 on stage");
        return;
    }
    CGameLayer* layer = battle.layer();
    double inTheAir = 0.0;
    test_support::AllocationCounter counter;
    for (auto _ : state) {
        battle.step();
        inTheAir += static_cast<double>(
            layer->bulletBatch->getChildrenCount() + layer->aBulletBatch->getChildrenCount() +
            layer->bBulletBatch->getChildrenCount() + layer->airBulletBatch->getChildrenCount());
    }
    reportAllocations(state, counter);
    // Bullets and sparks in the air after a step, on average.
    state.counters["shots"] = benchmark::Counter(inTheAir, benchmark::Counter::kAvgIterations);
}

BENCHMARK(BattleStep_Baseline)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BattleStep_Level1)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BattleStep_Boss3Peak)->Iterations(kPeakSteps)->Unit(benchmark::kMicrosecond);

} // namespace
