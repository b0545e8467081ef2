#pragma once

#include <optional>
#include <vector>

#include "platform/engine/FrameSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/Intersection.h"

namespace platform::engine {
class Engine;
}

namespace platform::physics {

class Collider;
class Rigidbody;
class SpringJoint;

struct RaycastHit {
    engine::Ref<Collider> collider;
    engine::Ref<engine::GameObject> gameObject;  // the collider's object
    engine::Ref<Rigidbody> rigidbody;            // the collider's attached body, if any
    Vector3 point;
    Vector3 normal;
    float distance = 0;
};

// The physics of one engine: on each fixed step the springs add their forces, then every body moves.
// Casts look at every queryable collider.
class PhysicsWorld : public engine::FrameSystem {
public:
    // The engine's physics world, added on first use.
    static PhysicsWorld& of(engine::Engine& engine);

    Vector3 gravity{0, -9.81f, 0};

    void add(Collider& collider);
    void add(Rigidbody& body);
    void add(SpringJoint& joint);

    void fixedStep(engine::Engine& engine) override;
    void step(float dt);

    // The nearest collider along the ray within maxDistance.
    std::optional<RaycastHit> raycast(Vector3 origin, Vector3 direction, float maxDistance) const;
    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance) const;
    // Every collider a sphere of `radius` meets on its way, nearest first.
    std::vector<RaycastHit> sphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance) const;

private:
    void prune();

    std::vector<engine::Ref<Collider>> colliders;
    std::vector<engine::Ref<Rigidbody>> bodies;
    std::vector<engine::Ref<SpringJoint>> joints;
};

}  // namespace platform::physics
