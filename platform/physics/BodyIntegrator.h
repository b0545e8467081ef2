#pragma once

#include "platform/engine/Vector3.h"

namespace platform::physics {

using engine::Vector3;

struct BodyMotion {
    Vector3 position;
    Vector3 velocity;
};

struct BodyProperties {
    float mass = 1;
    float drag = 0;  // share of the velocity lost per second, applied as v / (1 + drag * dt)
    bool freezeX = false;  // the body never moves along a frozen world axis
    bool freezeY = false;
    bool freezeZ = false;
};

// Semi-implicit Euler: the new velocity moves the body, which keeps stiff springs stable at the fixed step.
class BodyIntegrator {
public:
    // `force` is the sum of continuous forces; `velocityChange` the sum of impulses already divided by mass.
    static BodyMotion step(const BodyMotion& motion, const BodyProperties& body, Vector3 force, Vector3 acceleration,
                           Vector3 velocityChange, float dt);
};

}  // namespace platform::physics
