/*
 * Implements rotations as quaternions: building them from an axis or Euler angles, reading the
 * angles back, combining, applying and blending them. Products apply the right-hand rotation
 * first, which gives fromEuler() its order and must match the formulas in eulerAngles(). Vector
 * rotation expects unit length, while the angle, blend and Euler readings normalize their inputs
 * first.
 */
#include "platform/engine/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

float wrapDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    // Snaps values just under a full turn to 0, so a rounding error such as -0.00005 does not read
    // as nearly 360.
    if (d >= 360.0f - 1e-4f) d = 0;
    return d;
}
}  // namespace

Quaternion Quaternion::angleAxis(float degrees, Vector3 axis) {
    const Vector3 n = axis.normalized();
    const float half = degrees * kDegToRad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::fromEuler(Vector3 degrees) {
    return angleAxis(degrees.y, Vector3::up()) * angleAxis(degrees.x, Vector3::right()) *
           angleAxis(degrees.z, Vector3::forward());
}

Vector3 Quaternion::eulerAngles() const {
    const Quaternion q = normalized();
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    const float sinX = std::clamp(2.0f * (q.w * q.x - q.y * q.z), -1.0f, 1.0f);
    const float ex = std::asin(sinX);
    float ey = 0;
    float ez = 0;
    if (std::fabs(sinX) < 0.99999f) {
        ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    } else {
        // Gimbal lock: roll folds into yaw.
        ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
    }
    return {wrapDegrees(ex * kRadToDeg), wrapDegrees(ey * kRadToDeg), wrapDegrees(ez * kRadToDeg)};
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    const Vector3 u(x, y, z);
    // Expands q * v * inverse(q) into two cross products, which holds only for a unit quaternion.
    const Vector3 t = Vector3::cross(u, v) * 2.0f;
    return v + t * w + Vector3::cross(u, t);
}

Quaternion Quaternion::inverse() const {
    // Dividing by the squared length keeps this right for other lengths: w = 2 alone inverts to w
    // = 0.5.
    const float n = x * x + y * y + z * z + w * w;
    if (n <= 0) return identity();
    return {-x / n, -y / n, -z / n, w / n};
}

Quaternion Quaternion::normalized() const {
    const float n = std::sqrt(x * x + y * y + z * z + w * w);
    if (n <= 0) return identity();
    return {x / n, y / n, z / n, w / n};
}

float Quaternion::dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

float Quaternion::angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, so the sign is dropped; the cap keeps acos in its domain.
    const float d = std::min(std::fabs(dot(a.normalized(), b.normalized())), 1.0f);
    return 2.0f * std::acos(d) * kRadToDeg;
}

Quaternion Quaternion::slerp(const Quaternion& a, const Quaternion& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    Quaternion from = a.normalized();
    Quaternion to = b.normalized();
    float d = dot(from, to);
    if (d < 0) {
        // Negating one end keeps its rotation but takes the shorter arc.
        to = {-to.x, -to.y, -to.z, -to.w};
        d = -d;
    }
    // For nearly equal rotations the sine below approaches 0, so blend linearly and normalize
    // instead of dividing by it.
    if (d > 0.9995f) {
        return Quaternion(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t,
                          from.w + (to.w - from.w) * t)
            .normalized();
    }
    const float theta = std::acos(d);
    const float s = std::sin(theta);
    // The weights follow the arc: with theta 90 degrees and t 0.5, both are about 0.707, which
    // keeps unit length.
    const float wa = std::sin((1 - t) * theta) / s;
    const float wb = std::sin(t * theta) / s;
    return {from.x * wa + to.x * wb, from.y * wa + to.y * wb, from.z * wa + to.z * wb, from.w * wa + to.w * wb};
}

}  // namespace platform::engine
