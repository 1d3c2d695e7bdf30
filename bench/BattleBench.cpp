// Whole battle steps of level 1 on the headless host: the director's frame with every game
// object's update, drawing into the null renderer.
//
// BattleStep_Level1 flies the level as it comes for 90 s (5,400 steps): the waves, the craft's
// volleys, hits, items, then the boss. BattleStep_Baseline is the same battle with no waves, no
// boss and the craft holding its fire: the map, the craft and the engine alone. Besides the time,
// each reports the global allocations per step ("allocs"), which the game's objects keep to the
// objects they really make (bullets, sparks, items, enemies).

#include "Classes/AppDelegate.h"
#include "Classes/GameLayer.h"
#include "Classes/Player.h"

#include "platform/headless/HeadlessHost.h"

#include "tests/support/AllocationCounter.h"

#include "engine/base/Clock.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

constexpr int kSteps = 5400; // 90 s of battle

// A level-1 battle launched as `cirrus --battle 1` does, in a data folder of its own.
class Battle {
public:
    Battle() {
        engine::FileUtils& files = engine::FileUtils::getInstance();
        const std::filesystem::path data =
            std::filesystem::temp_directory_path() / "cirrus-bench-battle";
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        files.setWritablePath(data.string() + "/");
        files.setSearchPaths({CIRRUS_BENCH_ASSETS_DIR, CIRRUS_BENCH_SOURCE_ASSETS_DIR});
        engine::Clock::useRealTime(false);
        engine::Clock::reset(engine::TimeStamp{1'700'000'000, 0});
        srand48(1);
        host = std::make_unique<host::HeadlessHost>();
        app = std::make_unique<AppDelegate>(AppDelegate::LaunchOptions{1, 1});
        host->launch(*app);
        // The logo is replaced by the battle on the first step.
        host->step();
    }

    ~Battle() {
        engine::Director::getInstance().reset();
        app.reset();
        host.reset();
        engine::AnimationCache::getInstance().removeAll();
        engine::SpriteFrameCache::getInstance().removeAll();
        engine::TextureCache::getInstance().removeAllTextures();
    }

    void step() { host->step(); }

private:
    engine::LogCapture quiet; // keeps the battle's log lines out of the table
    std::unique_ptr<host::HeadlessHost> host;
    std::unique_ptr<AppDelegate> app;
};

void reportAllocations(benchmark::State& state, const test_support::AllocationCounter& counter) {
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(counter.count()),
                                                  benchmark::Counter::kAvgIterations);
}

void BattleStep_Baseline(benchmark::State& state) {
    Battle battle;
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
    Battle battle;
    test_support::AllocationCounter counter;
    for (auto _ : state) {
        battle.step();
    }
    reportAllocations(state, counter);
}

BENCHMARK(BattleStep_Baseline)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BattleStep_Level1)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

} // namespace
