#pragma once

#include "platform/engine/Vector2.h"

namespace platform::ui {

using engine::Vector2;

// An axis-aligned rectangle: its lower-left corner and its size (y points up).
struct Rect {
    Vector2 min;
    Vector2 size;

    constexpr Rect() = default;
    constexpr Rect(Vector2 minimum, Vector2 extent) : min(minimum), size(extent) {}

    constexpr Vector2 max() const { return min + size; }
    constexpr Vector2 center() const { return min + size * 0.5f; }
    constexpr float width() const { return size.x; }
    constexpr float height() const { return size.y; }
    // Edges count as inside, so that a point on the border of two cells hits one of them.
    constexpr bool contains(Vector2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    // The point at normalised coordinates (0, 0 lower left; 1, 1 upper right).
    constexpr Vector2 pointAt(Vector2 normalized) const {
        return {min.x + size.x * normalized.x, min.y + size.y * normalized.y};
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace platform::ui
