#pragma once

#include "platform/engine/Vector2.h"

namespace platform::input {

using engine::Vector2;

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// The first finger on the screen during one frame. Positions are screen pixels, (0, 0) at the lower left.
struct Touch {
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    // Movement since the previous frame (zero when it began).
    Vector2 deltaPosition;
    // Real seconds since the touch last began or moved (zero when it began).
    float deltaTime = 0;
};

}  // namespace platform::input
