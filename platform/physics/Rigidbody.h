#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/BodyIntegrator.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace platform::physics {

enum class ForceMode {
    Force,           // continuous, mass-dependent: lasts one physics step
    Acceleration,    // continuous, ignores mass
    Impulse,         // instant, mass-dependent
    VelocityChange,  // instant, ignores mass
};

// A body the physics step moves by its forces (and its springs), along world axes; rotation is not simulated.
// It moves while its object is active and it is not kinematic.
class Rigidbody : public engine::Component {
public:
    float mass = 1;
    float drag = 0;
    bool useGravity = false;
    bool isKinematic = false;
    bool freezePositionX = false;
    bool freezePositionY = false;
    bool freezePositionZ = false;
    Vector3 velocity;

    static void registerType(engine::ComponentRegistry& registry);

    void awake() override;

    // World-space force; continuous modes last for the next physics step only, as each step clears them.
    void addForce(Vector3 force, ForceMode mode = ForceMode::Force);

    bool isSimulated() const;
    // The physics step: integrates the gathered forces and moves the object.
    void integrate(Vector3 gravity, float dt);

private:
    Vector3 force;
    Vector3 acceleration;
    Vector3 velocityChange;
};

}  // namespace platform::physics
