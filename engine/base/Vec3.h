#pragma once

namespace engine {

// A point or offset with a depth. The engine draws in 2D and ignores z; grids keep it so an
// effect can move their corners in depth too.
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    constexpr bool operator==(const Vec3&) const = default;
};

} // namespace engine
