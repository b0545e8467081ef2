#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace platform::physics {

class Rigidbody;

using engine::Vector3;

// Ties the rigid body of its object to a point: a point of `connectedBody`, or else a point fixed in the
// object's parent (in the world when it has none), so that a spring-mounted cell stays on its board when the
// board moves. With `autoConfigureConnectedAnchor` the tie point is where the anchor stood at the first
// physics step, so the cell returns to where the scene placed it.
class SpringJoint : public engine::Component {
public:
    engine::Ref<Rigidbody> connectedBody;
    Vector3 anchor;           // in this object's space
    Vector3 connectedAnchor;  // in the connected body's space, or in the parent's without one
    bool autoConfigureConnectedAnchor = true;
    float spring = 10;
    float damper = 0.2f;
    float minDistance = 0;
    float maxDistance = 0;

    static void registerType(engine::ComponentRegistry& registry);

    void awake() override;

    bool isActive() const;
    // Adds this step's spring force to the body and the opposite one to the connected body.
    void applyForces();

private:
    bool configured = false;
};

}  // namespace platform::physics
