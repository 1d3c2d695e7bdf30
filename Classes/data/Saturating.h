#pragma once

#include <algorithm>
#include <climits>
#include <cmath>

// Saturating conversions and sums: saved settings and data files come from outside and may
// hold any number, and an out-of-range float-to-int conversion or an int overflow would be
// undefined. Values in range come out exactly as a plain conversion or sum gives them.

inline int truncToInt(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 2147483648.0f) {
        return INT_MAX;
    }
    if (value <= -2147483648.0f) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

inline int saturatingAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

inline int saturatingSub(int a, int b) {
    const long long difference = static_cast<long long>(a) - b;
    return static_cast<int>(std::clamp<long long>(difference, INT_MIN, INT_MAX));
}
