/*
 * Pushes on a body are gathered between physics steps and spent by the next one. addForce sorts
 * each push by its mode into one of three sums; integrate hands the sums, with mass, drag and
 * frozen axes, to BodyIntegrator::step, writes back the velocity and position it returns, and
 * empties the sums. awake enters the body in its engine's PhysicsWorld.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform::physics {

void Rigidbody::registerType(engine::ComponentRegistry& registry) {
    registry.add<Rigidbody>("Rigidbody")
        .field("mass", &Rigidbody::mass)
        .field("drag", &Rigidbody::drag)
        .field("useGravity", &Rigidbody::useGravity)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("freezePositionX", &Rigidbody::freezePositionX)
        .field("freezePositionY", &Rigidbody::freezePositionY)
        .field("freezePositionZ", &Rigidbody::freezePositionZ)
        .field("velocity", &Rigidbody::velocity);
}

void Rigidbody::awake() { PhysicsWorld::of(engine()).add(*this); }

void Rigidbody::addForce(Vector3 value, ForceMode mode) {
    // A mass of zero or less counts as 1, so an impulse cannot divide by zero. With mass 2, an
    // impulse of 6 adds 3 to the velocity change.
    const float m = mass > 0 ? mass : 1;
    switch (mode) {
        case ForceMode::Force: force += value; break;
        case ForceMode::Acceleration: acceleration += value; break;
        case ForceMode::Impulse: velocityChange += value / m; break;
        case ForceMode::VelocityChange: velocityChange += value; break;
    }
}

bool Rigidbody::isSimulated() const { return !isKinematic && gameObject().activeInHierarchy() && !isDestroying(); }

void Rigidbody::integrate(Vector3 gravity, float dt) {
    if (isSimulated()) {
        const BodyProperties body{mass, drag, freezePositionX, freezePositionY, freezePositionZ};
        engine::Transform& t = gameObject().transform();
        const BodyMotion next = BodyIntegrator::step({t.position(), velocity}, body, force,
                                                     acceleration + (useGravity ? gravity : Vector3()),
                                                     velocityChange, dt);
        velocity = next.velocity;
        t.setPosition(next.position);
    } else if (isKinematic) {
        // A body that stops being kinematic starts from rest, while one that was merely inactive
        // keeps its velocity.
        velocity = {};
    }
    // Cleared even when the body did not move, or pushes on an inactive body would pile up.
    force = acceleration = velocityChange = Vector3();
}

}  // namespace platform::physics
