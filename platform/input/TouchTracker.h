#pragma once

#include <optional>

#include "platform/input/PointerSource.h"
#include "platform/input/Touch.h"

namespace platform::input {

// Turns the pointer feed into the per-frame touch the game reads: one phase per frame. A touch that
// begins shows Began for one frame even if it was released before the frame (the release then shows on
// the next frame); moves between two frames add up to one Moved; a frame without movement is Stationary;
// the frame after Ended or Cancelled has no touch unless a new press waits.
class TouchTracker {
public:
    // Takes what this frame needs from the source; realTime is unscaled seconds.
    void step(PointerSource& source, double realTime);

    // The touch of this frame, if a finger is down or has just lifted.
    const std::optional<Touch>& touch() const { return current; }
    int touchCount() const { return current ? 1 : 0; }

private:
    std::optional<Touch> current;
    double lastChangeTime = 0;
};

}  // namespace platform::input
