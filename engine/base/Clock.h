#pragma once

#include <cstdint>

namespace engine {

// A time of day as seconds and microseconds (0 <= microseconds < 1 000 000).
struct TimeStamp {
    std::int64_t seconds = 0;
    std::int64_t microseconds = 0;
    constexpr bool operator==(const TimeStamp&) const = default;
};

// The game's "now". It starts at the real time of day and then advances only when the host
// steps it (1/60 s per game step, also while the director is paused), so the start time and
// the inputs of each step reproduce a game exactly. `useRealTime` makes it read the system
// clock instead.
class Clock {
public:
    static TimeStamp now();
    static void advance(double seconds);
    static void reset(TimeStamp start);
    static void resetToTimeOfDay();
    static void useRealTime(bool real);
    static TimeStamp timeOfDay();
};

} // namespace engine
