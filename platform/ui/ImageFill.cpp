/*
 * Computes which part of a unit square a fill shows, as an outline to draw or as a test of one
 * point. Both entry points settle the empty and full amounts first, then handle straight fills
 * directly. Radial fills share startAngle and sweptTo, so that the outline and the point test
 * measure the slice alike.
 */
#include "platform/ui/ImageFill.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform::ui {

namespace {

constexpr float kPi = 3.14159265358979f;

std::vector<Vector2> wholeSquare() { return {{0, 0}, {1, 0}, {1, 1}, {0, 1}}; }

// Degrees counterclockwise from the right, matching the cosine and sine in edgePoint and the atan2
// in shows.
float startAngle(FillOrigin origin) {
    switch (origin) {
        case FillOrigin::Right: return 0;
        case FillOrigin::Top: return 90;
        case FillOrigin::Left: return 180;
        case FillOrigin::Bottom: break;
    }
    return 270;
}

// Where the ray from the centre at this angle leaves the unit square.
Vector2 edgePoint(float degrees) {
    const float radians = degrees * kPi / 180;
    const Vector2 direction(std::cos(radians), std::sin(radians));
    // Stretches the direction until its larger component is 0.5, half the side. At 45 degrees both
    // are about 0.707, so the point lands on the corner (1, 1).
    const float reach = 0.5f / std::max(std::fabs(direction.x), std::fabs(direction.y));
    return Vector2(0.5f, 0.5f) + direction * reach;
}

// How far an angle lies from the start, measured in the sweep's direction, in [0, 360).
float sweptTo(float degrees, float start, bool clockwise) {
    const float offset = clockwise ? start - degrees : degrees - start;
    const float wrapped = std::fmod(offset, 360.0f);
    // std::fmod keeps the sign of its first argument: clockwise from 270 to 315 is -45, which
    // becomes 315.
    return wrapped < 0 ? wrapped + 360 : wrapped;
}

// Emits the centre, the starting edge point, the corners passed, and the end point. From Top,
// clockwise, with amount 0.25, the sweep is 90 degrees and passes only the corner at offset 45,
// giving (0.5, 0.5), (0.5, 1), (1, 1), (1, 0.5).
std::vector<Vector2> radialOutline(FillOrigin origin, float amount, bool clockwise) {
    const float start = startAngle(origin);
    const float sweep = amount * 360;
    const float direction = clockwise ? -1.0f : 1.0f;
    std::array<float, 4> corners{};
    const std::array<float, 4> cornerAngles = {45, 135, 225, 315};
    for (std::size_t i = 0; i < corners.size(); ++i) corners[i] = sweptTo(cornerAngles[i], start, clockwise);
    // Corners must follow in sweep order, or the outline would cross itself.
    std::sort(corners.begin(), corners.end());

    std::vector<Vector2> points = {{0.5f, 0.5f}, edgePoint(start)};
    for (float offset : corners)
        if (offset > 0 && offset < sweep) points.push_back(edgePoint(start + direction * offset));
    points.push_back(edgePoint(start + direction * sweep));
    return points;
}

}  // namespace

std::vector<Vector2> ImageFill::outline(FillMethod method, FillOrigin origin, float amount, bool clockwise) {
    if (amount <= 0) return {};
    if (amount >= 1) return wholeSquare();
    switch (method) {
        case FillMethod::Horizontal: {
            // An origin other than Right fills from the left.
            const float from = origin == FillOrigin::Right ? 1 - amount : 0;
            return {{from, 0}, {from + amount, 0}, {from + amount, 1}, {from, 1}};
        }
        case FillMethod::Vertical: {
            const float from = origin == FillOrigin::Top ? 1 - amount : 0;
            return {{0, from}, {1, from}, {1, from + amount}, {0, from + amount}};
        }
        case FillMethod::Radial360: break;
    }
    return radialOutline(origin, amount, clockwise);
}

bool ImageFill::shows(FillMethod method, FillOrigin origin, float amount, bool clockwise, Vector2 point) {
    if (amount <= 0) return false;
    if (point.x < 0 || point.y < 0 || point.x > 1 || point.y > 1) return false;
    if (amount >= 1) return true;
    switch (method) {
        case FillMethod::Horizontal:
            return origin == FillOrigin::Right ? point.x >= 1 - amount : point.x <= amount;
        case FillMethod::Vertical:
            return origin == FillOrigin::Top ? point.y >= 1 - amount : point.y <= amount;
        case FillMethod::Radial360: break;
    }
    const Vector2 fromCentre = point - Vector2(0.5f, 0.5f);
    // The centre has no angle of its own, yet belongs to every slice.
    if (fromCentre.x == 0 && fromCentre.y == 0) return true;
    const float degrees = std::atan2(fromCentre.y, fromCentre.x) * 180 / kPi;
    return sweptTo(degrees, startAngle(origin), clockwise) <= amount * 360;
}

}  // namespace platform::ui
