// A monkey plays the whole game headless: every screen, every panel, keys and touches at any
// moment, the app sent away and brought back. Nothing may crash, no check of the game may
// fail, and after every screen switch the engine objects alive come back to what that kind of
// screen settled on before: whatever a screen leaves behind shows as a count that grows.
//
// `make test` runs a few short seeds. The long run is opt-in:
//   CIRRUS_SOAK_BATTLES=200 build/asan/tests/soak/soak_tests --gtest_filter='*Long*'
// plays that many battles over consecutive seeds from CIRRUS_SOAK_SEED (default 1). A
// failure names its seed and step; CIRRUS_SOAK_SEED=N alone replays seed N in the short
// test, and CIRRUS_SOAK_TRACE=1 prints every input.

#include "tests/soak/SoakRun.h"

#include "engine/base/Ref.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

using testing::IsEmpty;

std::optional<std::uint64_t> fromEnvironment(const char* name) {
    const char* text = std::getenv(name);
    if (!text || !*text) {
        return std::nullopt;
    }
    return std::strtoull(text, nullptr, 10);
}

bool tracing() {
    return fromEnvironment("CIRRUS_SOAK_TRACE").value_or(0) != 0;
}

void print(const soak::SoakSettings& settings, const soak::SoakResult& result) {
    std::printf("soak seed %llu: %llu steps, %d battles, %d screen switches, %d restarts, "
                "%d trips to the background; %d stop panels, %d resurrection panels, "
                "%d resurrections bought, %d statistics; %zu engine objects alive before, "
                "%zu after\n%s",
                static_cast<unsigned long long>(settings.seed),
                static_cast<unsigned long long>(result.steps), result.battles,
                result.screenSwitches, result.restarts, result.backgroundTrips, result.stopPanels,
                result.resurrectionPanels, result.resurrections, result.statistics,
                result.liveBefore, result.liveAfter, result.baselines.c_str());
}

void expectClean(const soak::SoakResult& result) {
    EXPECT_THAT(result.faults, IsEmpty());
    EXPECT_EQ(result.liveAfter, result.liveBefore)
        << "engine objects outlived the game that made them";
}

class ShortSoak : public testing::TestWithParam<std::uint64_t> {};

// About four minutes of play per seed, over several battles thanks to the short cuts.
TEST_P(ShortSoak, EveryScreenLeavesNothingBehind) {
    if (!engine::Ref::getLiveCount()) {
        GTEST_SKIP() << "this build keeps no count of live engine objects";
    }
    soak::SoakSettings settings;
    settings.seed = fromEnvironment("CIRRUS_SOAK_SEED").value_or(GetParam());
    settings.maxSteps = 15000;
    settings.trace = tracing();
    const soak::SoakResult result = soak::runSoak(settings);
    print(settings, result);
    expectClean(result);
    // A run that never left the title would prove nothing.
    EXPECT_GE(result.battles, 1) << "the monkey never reached a battle";
}

INSTANTIATE_TEST_SUITE_P(Seeds, ShortSoak, testing::Values(1u, 2u, 3u, 4u));

TEST(LongSoak, PlaysTheBattlesAskedFor) {
    const std::optional<std::uint64_t> battles = fromEnvironment("CIRRUS_SOAK_BATTLES");
    if (!battles) {
        GTEST_SKIP() << "opt-in: CIRRUS_SOAK_BATTLES=<battles>";
    }
    if (!engine::Ref::getLiveCount()) {
        GTEST_SKIP() << "this build keeps no count of live engine objects";
    }
    // Each seed plays up to this many battles in one process run of the game, so caches fill
    // and screens repeat many times over.
    constexpr int kBattlesPerSeed = 25;
    int played = 0;
    std::uint64_t steps = 0;
    for (std::uint64_t seed = fromEnvironment("CIRRUS_SOAK_SEED").value_or(1);
         played < static_cast<int>(*battles); ++seed) {
        soak::SoakSettings settings;
        settings.seed = seed;
        settings.battles = std::min(kBattlesPerSeed, static_cast<int>(*battles) - played);
        settings.maxSteps = 2'000'000;
        settings.trace = tracing();
        const soak::SoakResult result = soak::runSoak(settings);
        print(settings, result);
        expectClean(result);
        ASSERT_GE(result.battles, 1) << "seed " << seed << " played no battle";
        played += result.battles;
        steps += result.steps;
        if (HasFailure()) {
            break;
        }
    }
    std::printf("long soak: %d battles in %llu steps\n", played,
                static_cast<unsigned long long>(steps));
}

} // namespace
