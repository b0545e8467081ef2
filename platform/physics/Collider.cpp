/*
 * Places box and sphere shapes in the world and hands their casts to Intersection. A collider adds
 * itself to the engine's PhysicsWorld on awake, and the world then casts against it through the
 * base class. World shapes are worked out from the transform on each call, so a moved or scaled
 * object needs no refresh.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform::physics {

namespace {

Vector3 absolute(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

}  // namespace

void Collider::registerType(engine::ComponentRegistry& registry) {
    registry.add<Collider>("Collider").field("center", &Collider::center);
}

void Collider::awake() { PhysicsWorld::of(engine()).add(*this); }

bool Collider::isQueryable() const { return isActiveAndEnabled() && !isDestroying(); }

// Searched on each call, so a change of parent leaves no stale body behind.
Rigidbody* Collider::attachedRigidbody() const { return gameObject().getComponentInParent<Rigidbody>(); }

void BoxCollider::registerType(engine::ComponentRegistry& registry) {
    registry.add<BoxCollider>("BoxCollider").extends<Collider>().field("size", &BoxCollider::size);
}

OrientedBox BoxCollider::worldBox() const {
    const engine::Transform& t = gameObject().transform();
    // A mirrored scale would make half extents negative, which std::clamp in Intersection does not
    // allow. Size (2, 1, 1) under scale (-3, 1, 1) gives (3, 0.5, 0.5).
    return {t.transformPoint(center), t.rotation(), absolute(size.scaled(t.lossyScale())) * 0.5f};
}

std::optional<ShapeHit> BoxCollider::raycast(const Ray& ray, float maxDistance) const {
    return Intersection::ray(ray, worldBox(), maxDistance);
}

std::optional<ShapeHit> BoxCollider::sphereCast(const Ray& ray, float castRadius, float maxDistance) const {
    return Intersection::sphereCast(ray, castRadius, worldBox(), maxDistance);
}

void SphereCollider::registerType(engine::ComponentRegistry& registry) {
    registry.add<SphereCollider>("SphereCollider").extends<Collider>().field("radius", &SphereCollider::radius);
}

SphereShape SphereCollider::worldSphere() const {
    const engine::Transform& t = gameObject().transform();
    const Vector3 s = absolute(t.lossyScale());
    // Uneven scale still yields a sphere: radius 0.5 under scale (1, -4, 2) becomes 2.
    return {t.transformPoint(center), std::fabs(radius) * std::max({s.x, s.y, s.z})};
}

std::optional<ShapeHit> SphereCollider::raycast(const Ray& ray, float maxDistance) const {
    return Intersection::ray(ray, worldSphere(), maxDistance);
}

std::optional<ShapeHit> SphereCollider::sphereCast(const Ray& ray, float castRadius, float maxDistance) const {
    return Intersection::sphereCast(ray, castRadius, worldSphere(), maxDistance);
}

}  // namespace platform::physics
