// How fast the game runs headless, start-up included, as `cirrus --headless` runs it: the
// headless host (null renderer, null audio, simulated clock; nothing asks for the picture, so
// no step is drawn), the game's AppDelegate launched straight into a battle, plane 1, no input.
//  - StartUp: from nothing (empty caches, a fresh data folder) to the first step of the
//    level-1 battle; the tear-down afterwards is not timed.
//  - Level: `cirrus --headless --battle 1 --frames 6000`: start-up, 6,000 steps (100 s of game
//    time), tear-down.
//  - Campaign: the five levels one after another in one process, 6,000 steps each; pictures
//    and atlases stay cached from one level to the next, as they do in the game. With no input
//    the craft is shot down on the later levels, and the rest of such a level is the
//    resurrection panel's paused frames.
// <Group>_Baseline decodes every picture as soon as it is loaded, as start-up did before
// decoding became lazy; <Group>_Lazy is the engine as it is. Counters: x_real_time, simulated
// seconds per wall-clock second; ms, wall-clock milliseconds per run; decodes, pictures decoded
// per run.

#include "Classes/app/AppDelegate.h"
#include "Classes/app/ProcessState.h"

#include "platform/headless/HeadlessHost.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "engine/storage/UserDefault.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int kLevelSteps = 6000; // 100 s of game time
constexpr int kLevels = 5;

enum class Decoding { Eager, Lazy };

// Every cached picture not yet decoded is decoded now: what loading a picture used to cost.
int decodeEveryPicture() {
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    int decoded = 0;
    for (const std::string& key : cache.getKeys()) {
        engine::Texture* texture = cache.getTextureForKey(key);
        if (texture && !texture->hasPixels()) {
            benchmark::DoNotOptimize(texture->getPixels().data());
            ++decoded;
        }
    }
    return decoded;
}

// One headless process's worth of game: set up as main() does, torn down as it does.
class HeadlessGame {
public:
    explicit HeadlessGame(Decoding decoding) : decoding(decoding) {
        engine::FileUtils& files = engine::FileUtils::getInstance();
        data = std::filesystem::temp_directory_path() / "cirrus-bench-headless";
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        files.setWritablePath(data.string() + "/");
        files.setSearchPaths({CIRRUS_BENCH_ASSETS_DIR, CIRRUS_BENCH_SOURCE_ASSETS_DIR});
        // A first run: nothing saved, the random stream unseeded, as a fresh process has it.
        engine::UserDefault::getInstance().reload();
        resetProcessWideGameState();
        unsigned short unseeded[3] = {0, 0, 0};
        seed48(unseeded);
    }

    ~HeadlessGame() {
        endBattle();
        engine::AnimationCache::getInstance().removeAll();
        engine::SpriteFrameCache::getInstance().removeAll();
        engine::TextureCache::getInstance().removeAllTextures();
        engine::TouchDispatcher::getInstance().reset();
        engine::KeypadDispatcher::getInstance().reset();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Launches the battle of `level` and steps once: the battle replaces the logo.
    void startBattle(int level) {
        host = std::make_unique<host::HeadlessHost>();
        app = std::make_unique<AppDelegate>(AppDelegate::LaunchOptions{level, 1});
        host->launch(*app);
        step();
    }

    // Up to `count` more steps; the number that ran.
    int play(int count) {
        int ran = 0;
        while (ran < count && step()) {
            ++ran;
        }
        return ran;
    }

    void endBattle() {
        engine::Director::getInstance().reset();
        app.reset();
        host.reset();
    }

    std::uint64_t framesRun() const { return frames; }
    int decodes() const { return decoded; }

private:
    bool step() {
        if (!host->step()) {
            return false;
        }
        ++frames;
        // Pictures only ever join the cache, so a count that did not change means no new one.
        const std::size_t cached = engine::TextureCache::getInstance().getTextureCount();
        if (decoding == Decoding::Eager && cached != pictures) {
            pictures = cached;
            decoded += decodeEveryPicture();
        }
        return true;
    }

    Decoding decoding;
    std::filesystem::path data;
    engine::LogCapture quiet;
    std::unique_ptr<host::HeadlessHost> host;
    std::unique_ptr<AppDelegate> app;
    std::uint64_t frames = 0;
    std::size_t pictures = 0;
    int decoded = 0;
};

using WallClock = std::chrono::steady_clock;

double secondsSince(WallClock::time_point start) {
    return std::chrono::duration<double>(WallClock::now() - start).count();
}

void report(benchmark::State& state, double simulated, double wall, double decodes) {
    const double runs = static_cast<double>(state.iterations());
    if (simulated > 0.0) {
        state.counters["x_real_time"] = simulated / wall;
    }
    state.counters["ms"] = wall * 1e3 / runs;
    state.counters["decodes"] = decodes / runs;
}

void startUp(benchmark::State& state, Decoding decoding) {
    double wall = 0.0;
    double decodes = 0.0;
    for (auto _ : state) {
        const WallClock::time_point start = WallClock::now();
        auto game = std::make_unique<HeadlessGame>(decoding);
        game->startBattle(1);
        wall += secondsSince(start);
        decodes += game->decodes();
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    report(state, 0.0, wall, decodes);
}

void levels(benchmark::State& state, Decoding decoding, int first, int last) {
    double wall = 0.0;
    double simulated = 0.0;
    double decodes = 0.0;
    for (auto _ : state) {
        const WallClock::time_point start = WallClock::now();
        {
            HeadlessGame game(decoding);
            for (int level = first; level <= last; ++level) {
                game.startBattle(level);
                game.play(kLevelSteps - 1);
                game.endBattle();
            }
            simulated += static_cast<double>(game.framesRun()) * host::HeadlessHost::kStepSeconds;
            decodes += game.decodes();
        }
        wall += secondsSince(start);
    }
    report(state, simulated, wall, decodes);
}

void StartUp_Baseline(benchmark::State& state) {
    startUp(state, Decoding::Eager);
}
void StartUp_Lazy(benchmark::State& state) {
    startUp(state, Decoding::Lazy);
}
void Level_Baseline(benchmark::State& state) {
    levels(state, Decoding::Eager, 1, 1);
}
void Level_Lazy(benchmark::State& state) {
    levels(state, Decoding::Lazy, 1, 1);
}
void Campaign_Baseline(benchmark::State& state) {
    levels(state, Decoding::Eager, 1, kLevels);
}
void Campaign_Lazy(benchmark::State& state) {
    levels(state, Decoding::Lazy, 1, kLevels);
}

BENCHMARK(StartUp_Baseline)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(StartUp_Lazy)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(Level_Baseline)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Level_Lazy)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Campaign_Baseline)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(Campaign_Lazy)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
