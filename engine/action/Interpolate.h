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
    // Held to [0, 255] (a lost t to 0) by comparisons: std::fmin and std::fmax are calls into
    // the maths library, paid by every fading bullet every frame.
    double value = from + (static_cast<double>(to) - from) * t;
    if (!(value >= 0.0)) {
        value = 0.0;
    } else if (value > 255.0) {
        value = 255.0;
    }
    // Rounded half away from zero, as std::lround does, without its call: the fraction of a
    // value in [0, 255] is exact.
    const auto whole = static_cast<unsigned>(value);
    return static_cast<std::uint8_t>(whole + (value - whole >= 0.5 ? 1u : 0u));
}

} // namespace engine
