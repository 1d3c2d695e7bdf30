/*
 * Answers the time from one shared state: a start in microseconds plus the seconds stepped so far,
 * or the system clock while real time is switched on. Unless a reset has set the start, the first
 * stepped reading or advance takes it from the time of day.
 */
#include "engine/base/Clock.h"

#include <cmath>
#include <sys/time.h>

namespace engine {

namespace {

struct ClockState {
    std::int64_t startMicros = 0;
    double elapsedSeconds = 0.0;
    bool real = false;
    bool started = false;
};

ClockState& state() {
    static ClockState s;
    return s;
}

std::int64_t toMicros(TimeStamp t) { return t.seconds * 1000000 + t.microseconds; }

TimeStamp fromMicros(std::int64_t us) { return {us / 1000000, us % 1000000}; }

void ensureStarted() {
    ClockState& s = state();
    if (!s.started) {
        s.started = true;
        s.startMicros = toMicros(Clock::timeOfDay());
    }
}

} // namespace

TimeStamp Clock::timeOfDay() {
    timeval tv{};
    gettimeofday(&tv, nullptr);
    return {tv.tv_sec, tv.tv_usec};
}

TimeStamp Clock::now() {
    ClockState& s = state();
    if (s.real) {
        return timeOfDay();
    }
    ensureStarted();
    // Rounding happens only here, on the whole sum: sixty steps of 1/60 s give 1000000
    // microseconds, where steps rounded to 16667 each would drift to 1000020.
    return fromMicros(s.startMicros + std::llround(s.elapsedSeconds * 1e6));
}

void Clock::advance(double seconds) {
    ensureStarted();
    state().elapsedSeconds += seconds;
}

void Clock::reset(TimeStamp start) {
    ClockState& s = state();
    s.started = true;
    s.startMicros = toMicros(start);
    s.elapsedSeconds = 0.0;
}

void Clock::resetToTimeOfDay() { reset(timeOfDay()); }

void Clock::useRealTime(bool real) { state().real = real; }

} // namespace engine
