/*
 * A plain value type for points, directions and per-axis scales, with component-wise arithmetic
 * and the usual products. The functions built on length() are not constexpr, because they need
 * std::sqrt.
 */
#pragma once

#include <cmath>

namespace platform::engine {

// A 3D vector in a left-handed, y-up space: +z points away from the viewer, into the screen.
struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float xValue, float yValue, float zValue) : x(xValue), y(yValue), z(zValue) {}

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr bool operator==(const Vector3&) const = default;

    // Component-wise product and quotient (scales); a zero divisor component gives 0.
    constexpr Vector3 scaled(Vector3 o) const { return {x * o.x, y * o.y, z * o.z}; }
    // Undoes scaled() on each axis whose factor is not 0: (6, 4, 2) divided by (2, 0, 1) gives (3,
    // 0, 2).
    constexpr Vector3 divided(Vector3 o) const {
        return {o.x == 0 ? 0 : x / o.x, o.y == 0 ? 0 : y / o.y, o.z == 0 ? 0 : z / o.z};
    }

    float length() const { return std::sqrt(x * x + y * y + z * z); }
    Vector3 normalized() const {
        const float l = length();
        // A zero vector stays zero; dividing by its length would give NaN.
        return l > 0 ? *this / l : Vector3();
    }
    // For unit vectors this is the cosine of the angle between them: 1 when aligned, 0 at right
    // angles.
    static constexpr float dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Operand order matters, as swapping them flips the sign: right() cross up() gives forward().
    static constexpr Vector3 cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    // t is not clamped, so values outside 0 to 1 run past the ends.
    static Vector3 lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static float distance(Vector3 a, Vector3 b) { return (a - b).length(); }

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
};

}  // namespace platform::engine
