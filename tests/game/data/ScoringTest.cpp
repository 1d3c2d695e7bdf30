/*
 * Exercises the score, the per-level reset and the hit chain of CGlobalData. Each test works on
 * its own local object. The chain test also drives engine::Clock by hand: it sets the clock,
 * stamps lastHitTime, then advances the time and calls updateHitCount for each hit.
 */
#include "Classes/data/GlobalData.h"

#include "tests/support/TestEnvironment.h"

#include "engine/base/Clock.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

class ScoringTest : public ::testing::Test {
protected:
    test_support::TestEnvironment env; // a fresh data folder, put back afterwards
};

TEST_F(ScoringTest, ScoreAddsUpAndSaturatesInsteadOfOverflowing) {
    CGlobalData data;
    data.addScore(50);
    data.addScore(100);
    EXPECT_EQ(data.score, 150);
    // Ten below the limit, so adding 100 would pass INT_MAX by 90 if the sum were not capped.
    data.score = INT_MAX - 10;
    data.addScore(100);
    EXPECT_EQ(data.score, INT_MAX);
}

TEST_F(ScoringTest, ResetFillsTheFreeBombOnlyOnTheFirstLevel) {
    CGlobalData data;
    data.resetLevelScore(); // no level chosen yet
    EXPECT_EQ(data.superBombCharge, 0.0f);
    for (unsigned int index = 0; index < 5; ++index) {
        SCOPED_TRACE(index + 1);
        data.setLevelID(index);
        // Each field gets a value the reset has to change, so a field it skipped would show up
        // below.
        data.score = 1234;
        data.lifeNum = 0;
        data.isLevelClear = true;
        data.superBombCharge = 42.0f;
        data.resetLevelScore();
        EXPECT_EQ(data.score, 0);
        EXPECT_EQ(data.lifeNum, 1);
        EXPECT_FALSE(data.isLevelClear);
        EXPECT_EQ(data.superBombCharge, index == 0 ? 100.0f : 0.0f);
    }
}

// A hit sequence: seconds after the battle start at which the enemy is hit, and the chain
// (hitCount, maxHitCount) after each hit.
struct HitStep {
    double at;
    int hitCount, maxHitCount;
};
struct HitCase {
    const char* name;
    int bestBefore;
    std::vector<HitStep> steps;
};

TEST_F(ScoringTest, HitChainCountsHitsUnderAThirdOfASecondApart) {
    // In the first case the gap from 0.2 to 0.5 s ends a chain of 3, which beats 0 and is
    // recorded. In the second, 3 does not beat 5, so the count stays at 3 and the next quick hit
    // makes it 4.
    const HitCase cases[] = {
        {"a chain of three, then a gap records it",
         0,
         {{0.0, 1, 0}, {0.1, 2, 0}, {0.2, 3, 0}, {0.5, 0, 3}, {0.6, 1, 3}}},
        {"a chain no longer than the best carries on after a gap",
         5,
         {{0.0, 1, 5}, {0.1, 2, 5}, {0.2, 3, 5}, {1.0, 3, 5}, {1.1, 4, 5}}},
        {"0.299999 s still counts, 0.3 s does not",
         0,
         {{0.0, 1, 0}, {0.299999, 2, 0}, {0.599999, 0, 2}}},
        {"a gap of whole seconds with few microseconds breaks the chain",
         0,
         {{0.0, 1, 0}, {0.05, 2, 0}, {1.1, 0, 2}, {1.2, 1, 2}, {2.25, 1, 2}}},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.name);
        CGlobalData data;
        engine::Clock::reset({1000, 0});
        // What the battle layer does at set-up.
        data.lastHitTime = engine::Clock::now();
        data.hitCount = 0;
        data.maxHitCount = c.bestBefore;
        double now = 0.0;
        for (const HitStep& step : c.steps) {
            // Steps hold absolute times and the clock takes differences: from 0.2 to 0.5 it moves
            // 0.3 s.
            engine::Clock::advance(step.at - now);
            now = step.at;
            data.updateHitCount();
            EXPECT_EQ(data.hitCount, step.hitCount) << "hit at " << step.at;
            EXPECT_EQ(data.maxHitCount, step.maxHitCount) << "hit at " << step.at;
            EXPECT_EQ(data.lastHitTime, engine::Clock::now());
        }
    }
}

} // namespace
