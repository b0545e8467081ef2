/*
 * Fits the fixed-aspect game area into a window and converts window points into its coordinates.
 */
#include "platform/sdl/Viewport.h"

#include <algorithm>
#include <cmath>

namespace platform::sdl {

Viewport Viewport::fit(int windowWidth, int windowHeight) {
    // Avoids division by zero for an empty window.
    windowWidth = std::max(windowWidth, 1);
    windowHeight = std::max(windowHeight, 1);
    Viewport v;
    if (static_cast<float>(windowWidth) / static_cast<float>(windowHeight) > kAspect) {
        // A 1920x1080 window gives width 607.5, rounded to 608, and x = 656.
        v.height = windowHeight;
        v.width = std::max(1, static_cast<int>(std::lround(windowHeight * kAspect)));
    } else {
        v.width = windowWidth;
        v.height = std::max(1, static_cast<int>(std::lround(windowWidth / kAspect)));
    }
    v.x = (windowWidth - v.width) / 2;
    v.y = (windowHeight - v.height) / 2;
    return v;
}

// Subtracting from the bottom edge, y + height, flips the y axis.
Vector2 Viewport::toScreen(Vector2 windowPoint) const {
    return {windowPoint.x - static_cast<float>(x), static_cast<float>(y + height) - windowPoint.y};
}

}  // namespace platform::sdl
