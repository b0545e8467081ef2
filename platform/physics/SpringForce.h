#pragma once

#include "platform/engine/Vector3.h"

namespace platform::physics {

using engine::Vector3;

struct SpringSettings {
    float spring = 10;      // force per unit of stretch
    float damper = 0.2f;    // force per unit of relative speed
    float minDistance = 0;  // the spring is slack while the distance stays within [min, max]
    float maxDistance = 0;
};

// The force a spring puts on a body point tied to an anchor point.
class SpringForce {
public:
    static Vector3 onBody(const SpringSettings& settings, Vector3 bodyPoint, Vector3 bodyVelocity, Vector3 anchorPoint,
                          Vector3 anchorVelocity);
};

}  // namespace platform::physics
