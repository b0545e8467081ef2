/*
 * Calls registerType for the physics components one after another on the same registry, so a new
 * component type in this folder needs its own call added here.
 */
#include "platform/physics/PhysicsComponents.h"

#include "platform/physics/Collider.h"
#include "platform/physics/OrthographicCamera.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SpringJoint.h"

namespace platform::physics {

void registerComponents(engine::ComponentRegistry& registry) {
    Collider::registerType(registry);  // before the shapes, which take over its fields
    BoxCollider::registerType(registry);
    SphereCollider::registerType(registry);
    Rigidbody::registerType(registry);
    SpringJoint::registerType(registry);
    OrthographicCamera::registerType(registry);
}

}  // namespace platform::physics
