#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector3.h"

namespace platform::engine {

// Turns its object by `degreesPerSecond` (Euler, per axis) of game time.
class Spinner : public Behaviour {
public:
    void update() override;

    Vector3 degreesPerSecond{0, 90, 0};
};

}  // namespace platform::engine
