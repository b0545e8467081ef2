#pragma once

#include <optional>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/Intersection.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace platform::physics {

class Rigidbody;

// A shape on an object that ray and sphere casts can hit. Casts see it while it is enabled and its object
// is active in the hierarchy. Its shape follows the object's world position, rotation and scale.
class Collider : public engine::Behaviour {
public:
    Vector3 center;  // in the object's own space

    static void registerType(engine::ComponentRegistry& registry);

    void awake() override;

    bool isQueryable() const;
    // The body that moves this collider: one on its object or on a parent.
    Rigidbody* attachedRigidbody() const;

    virtual std::optional<ShapeHit> raycast(const Ray& ray, float maxDistance) const = 0;
    virtual std::optional<ShapeHit> sphereCast(const Ray& ray, float radius, float maxDistance) const = 0;
};

class BoxCollider : public Collider {
public:
    Vector3 size = Vector3::one();

    static void registerType(engine::ComponentRegistry& registry);

    OrientedBox worldBox() const;
    std::optional<ShapeHit> raycast(const Ray& ray, float maxDistance) const override;
    std::optional<ShapeHit> sphereCast(const Ray& ray, float radius, float maxDistance) const override;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    static void registerType(engine::ComponentRegistry& registry);

    // The radius grows with the largest of the object's scale factors.
    SphereShape worldSphere() const;
    std::optional<ShapeHit> raycast(const Ray& ray, float maxDistance) const override;
    std::optional<ShapeHit> sphereCast(const Ray& ray, float radius, float maxDistance) const override;
};

}  // namespace platform::physics
