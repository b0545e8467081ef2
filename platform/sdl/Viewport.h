#pragma once

#include "platform/engine/Vector2.h"

namespace platform::sdl {

using engine::Vector2;

// Where the game's portrait screen sits in a window: the largest rectangle of the reference aspect (9:16)
// centred in the window, with bars around it. Game screen points have (0, 0) at the lower left and y up;
// window points have (0, 0) at the upper left and y down.
struct Viewport {
    static constexpr float kAspect = 9.0f / 16.0f;  // width / height

    int x = 0;
    int y = 0;
    int width = 1;
    int height = 1;

    static Viewport fit(int windowWidth, int windowHeight);

    Vector2 size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
    // A window point (in the same pixels as the viewport) as a game screen point; points outside the
    // viewport map outside the screen.
    Vector2 toScreen(Vector2 windowPoint) const;
};

}  // namespace platform::sdl
