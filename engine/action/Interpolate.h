#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

// Values part way between a start and an end value, for the tweening actions. At t >= 1 they
// give the end value itself, so an action's end state is exact whatever the rounding on the way.
inline float interpolate(float from, float to, double t) {
    if (t >= 1.0) {
        return to;
    }
    return static_cast<float>(from + (static_cast<double>(to) - from) * t);
}

inline std::uint8_t interpolate(std::uint8_t from, std::uint8_t to, double t) {
    if (t >= 1.0) {
        return to;
    }
    const double value = from + (static_cast<double>(to) - from) * t;
    return static_cast<std::uint8_t>(std::lround(std::fmin(255.0, std::fmax(0.0, value))));
}

} // namespace engine
