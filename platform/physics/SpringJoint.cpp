/*
 * applyForces brings both tie points into world space, gets the pull between them from SpringForce
 * and adds it to the force sum of the object's own Rigidbody. A joint therefore has to run before
 * the bodies integrate for its pull to count in the same step.
 */
#include "platform/physics/SpringJoint.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SpringForce.h"

namespace platform::physics {

void SpringJoint::registerType(engine::ComponentRegistry& registry) {
    registry.add<SpringJoint>("SpringJoint")
        .field("connectedBody", &SpringJoint::connectedBody)
        .field("anchor", &SpringJoint::anchor)
        .field("connectedAnchor", &SpringJoint::connectedAnchor)
        .field("autoConfigureConnectedAnchor", &SpringJoint::autoConfigureConnectedAnchor)
        .field("spring", &SpringJoint::spring)
        .field("damper", &SpringJoint::damper)
        .field("minDistance", &SpringJoint::minDistance)
        .field("maxDistance", &SpringJoint::maxDistance);
}

void SpringJoint::awake() { PhysicsWorld::of(engine()).add(*this); }

bool SpringJoint::isActive() const { return gameObject().activeInHierarchy() && !isDestroying(); }

void SpringJoint::applyForces() {
    Rigidbody* body = getComponent<Rigidbody>();
    if (!body) return;
    Rigidbody* other = connectedBody.get();
    const engine::GameObject* parent = gameObject().parent();
    // The space connectedAnchor is measured in: the connected body's, else the parent's, else
    // none, which means world space.
    const engine::Transform* frame = other ? &other->transform() : parent ? &parent->transform() : nullptr;
    const Vector3 bodyPoint = transform().transformPoint(anchor);
    if (!configured) {
        // Set even when auto-configuring is off, so switching that on after the first step with a
        // body changes nothing.
        configured = true;
        if (autoConfigureConnectedAnchor) connectedAnchor = frame ? frame->inverseTransformPoint(bodyPoint) : bodyPoint;
    }
    const Vector3 anchorPoint = frame ? frame->transformPoint(connectedAnchor) : connectedAnchor;
    // Without a connected body the anchor counts as still, so damping acts on the body's whole
    // velocity.
    const Vector3 anchorVelocity = other ? other->velocity : Vector3();
    const SpringSettings settings{spring, damper, minDistance, maxDistance};
    const Vector3 force = SpringForce::onBody(settings, bodyPoint, body->velocity, anchorPoint, anchorVelocity);
    body->addForce(force);
    if (other) other->addForce(-force);
}

}  // namespace platform::physics
