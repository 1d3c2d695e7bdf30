/*
 * Small value type for 2D arithmetic, passed by copy; the compound operators are written through
 * the plain ones, so each formula stands once.
 */
#pragma once

#include <cmath>

namespace engine {

// A point or vector in design-screen pixels, y upwards.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    constexpr Vec2& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root where lengths are only compared.
    constexpr float lengthSquared() const { return x * x + y * y; }
    float distance(Vec2 o) const { return (*this - o).length(); }
    constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
    Vec2 normalized() const {
        // The zero vector has no direction and comes back as zero instead of being divided by
        // zero.
        float len = length();
        return len > 0.0f ? *this / len : Vec2{};
    }
    // Turns the vector clockwise by `degrees` (the direction node rotations use).
    Vec2 rotatedClockwise(float degrees) const {
        // Degrees to radians. With y upwards, (0, 1) turned by 90 has c near 0 and s = 1, which
        // gives (1, 0): up becomes right.
        float r = degrees * 0.017453292519943295f;
        float c = std::cos(r), s = std::sin(r);
        return {x * c + y * s, -x * s + y * c};
    }
};

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

} // namespace engine
