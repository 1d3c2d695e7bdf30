/*
 * Steps the clock by hand from a set time and checks the exact microseconds, then lets it read
 * real time. The clock's state is static, so teardown restores it for later tests.
 */
#include "engine/base/Clock.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class ClockTest : public ::testing::Test {
protected:
    void TearDown() override {
        Clock::useRealTime(false);
        Clock::resetToTimeOfDay();
    }
};

TEST_F(ClockTest, StepsCarryMicrosecondsIntoSeconds) {
    Clock::reset({100, 999990});
    EXPECT_EQ(Clock::now(), (TimeStamp{100, 999990}));
    // A sixtieth is 16666.67 microseconds, rounded to 16667: 999990 + 16667 = 1016657, which
    // carries into 101 s and 16657.
    Clock::advance(1.0 / 60);
    EXPECT_EQ(Clock::now(), (TimeStamp{101, 16657}));
}

TEST_F(ClockTest, AnHourOfSixtiethSecondStepsIsExactlyAnHour) {
    Clock::reset({5000, 250000});
    // Rounding each of the 216000 steps alone would gain 72000 microseconds, so the remainder must
    // carry over.
    for (int i = 0; i < 60 * 3600; ++i) {
        Clock::advance(1.0 / 60);
    }
    EXPECT_EQ(Clock::now(), (TimeStamp{5000 + 3600, 250000}));
}

TEST_F(ClockTest, StandsStillBetweenStepsUnlessReadingRealTime) {
    Clock::reset({42, 0});
    EXPECT_EQ(Clock::now(), Clock::now());
    EXPECT_EQ(Clock::now(), (TimeStamp{42, 0}));

    Clock::useRealTime(true);
    const TimeStamp before = Clock::timeOfDay();
    const TimeStamp now = Clock::now();
    const TimeStamp after = Clock::timeOfDay();
    auto micros = [](TimeStamp t) { return t.seconds * 1000000 + t.microseconds; };
    EXPECT_LE(micros(before), micros(now));
    EXPECT_LE(micros(now), micros(after));
}

} // namespace
