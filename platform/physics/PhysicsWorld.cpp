/*
 * Keeps references to colliders, bodies and joints, steps the simulation and answers casts. A step
 * first drops empty references, then lets active joints apply forces and lastly integrates the
 * bodies, so spring forces count in the same step. Casts are const and go through the colliders
 * one by one, skipping empty references themselves because they cannot prune.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SpringJoint.h"

namespace platform::physics {

namespace {

RaycastHit hitOf(Collider& collider, const ShapeHit& shape) {
    RaycastHit hit;
    hit.collider = engine::Ref<Collider>(&collider);
    hit.gameObject = engine::Ref<engine::GameObject>(&collider.gameObject());
    hit.rigidbody = engine::Ref<Rigidbody>(collider.attachedRigidbody());
    hit.point = shape.point;
    hit.normal = shape.normal;
    hit.distance = shape.distance;
    return hit;
}

}  // namespace

// Colliders come here on awake, so the first one creates the world and later ones find it.
PhysicsWorld& PhysicsWorld::of(engine::Engine& engine) {
    if (PhysicsWorld* existing = engine.findSystem<PhysicsWorld>()) return *existing;
    return static_cast<PhysicsWorld&>(engine.addSystem(std::make_unique<PhysicsWorld>()));
}

// Nothing checks for duplicates: a collider added twice would appear twice in sphereCastAll.
void PhysicsWorld::add(Collider& collider) { colliders.emplace_back(&collider); }
void PhysicsWorld::add(Rigidbody& body) { bodies.emplace_back(&body); }
void PhysicsWorld::add(SpringJoint& joint) { joints.emplace_back(&joint); }

void PhysicsWorld::prune() {
    std::erase_if(colliders, [](const auto& r) { return !r; });
    std::erase_if(bodies, [](const auto& r) { return !r; });
    std::erase_if(joints, [](const auto& r) { return !r; });
}

void PhysicsWorld::fixedStep(engine::Engine& engine) { step(engine.time().deltaTime()); }

void PhysicsWorld::step(float dt) {
    // Pruning comes before the dt check, so empty references are dropped even in a step of zero
    // length.
    prune();
    if (dt <= 0) return;
    for (const auto& joint : joints)
        if (joint && joint->isActive()) joint->applyForces();
    for (const auto& body : bodies)
        if (body) body->integrate(gravity, dt);
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vector3 origin, Vector3 direction, float maxDistance) const {
    return raycast(Ray{origin, direction}, maxDistance);
}

std::optional<RaycastHit> PhysicsWorld::raycast(const Ray& ray, float maxDistance) const {
    std::optional<RaycastHit> nearest;
    for (const auto& ref : colliders) {
        Collider* collider = ref.get();
        if (!collider || !collider->isQueryable()) continue;
        const auto shape = collider->raycast(ray, maxDistance);
        // The strict comparison keeps the collider that was added first when two are equally near.
        if (shape && (!nearest || shape->distance < nearest->distance)) nearest = hitOf(*collider, *shape);
    }
    return nearest;
}

std::vector<RaycastHit> PhysicsWorld::sphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                                    float maxDistance) const {
    std::vector<RaycastHit> hits;
    const Ray ray{origin, direction};
    for (const auto& ref : colliders) {
        Collider* collider = ref.get();
        if (!collider || !collider->isQueryable()) continue;
        if (const auto shape = collider->sphereCast(ray, radius, maxDistance)) hits.push_back(hitOf(*collider, *shape));
    }
    // Shapes touched at the start all have distance 0; the stable sort leaves such ties in the
    // order the colliders were added, so results do not shuffle between calls.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

}  // namespace platform::physics
