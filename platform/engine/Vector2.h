/*
 * A plain value type: the arithmetic operators return new vectors, and the compound ones are built
 * on them.
 */
#pragma once

#include <cmath>

namespace platform::engine {

// A 2D vector: pointer positions, rectangle sizes, board cells.
struct Vector2 {
    float x = 0;
    float y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    // Compares components exactly, with no tolerance, so results of rounded arithmetic may differ
    // from the value expected.
    constexpr bool operator==(const Vector2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    // t is not clamped: from (0, 0) to (10, 0), a t of 1.5 gives (15, 0).
    static Vector2 lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

}  // namespace platform::engine
