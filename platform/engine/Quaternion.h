#pragma once

#include "platform/engine/Vector3.h"

namespace platform::engine {

// A rotation. Euler angles are degrees applied in the order z, then x, then y (roll, pitch, yaw), which is
// the order authored scene data and spin animations assume.
struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue) {}

    static constexpr Quaternion identity() { return {}; }
    static Quaternion fromEuler(Vector3 degrees);
    static Quaternion angleAxis(float degrees, Vector3 axis);
    // Degrees, each in [0, 360).
    Vector3 eulerAngles() const;

    Quaternion operator*(const Quaternion& o) const;
    Vector3 operator*(Vector3 v) const;
    Quaternion inverse() const;
    Quaternion normalized() const;

    static float dot(const Quaternion& a, const Quaternion& b);
    static float angle(const Quaternion& a, const Quaternion& b);
    // Spherical interpolation along the shorter arc; t is clamped to [0, 1].
    static Quaternion slerp(const Quaternion& a, const Quaternion& b, float t);
};

}  // namespace platform::engine
