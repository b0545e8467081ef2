#pragma once

#include <optional>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace platform::physics {

using engine::Quaternion;
using engine::Vector3;

struct Ray {
    Vector3 origin;
    Vector3 direction;  // need not be normalised; distances are measured along its unit length

    Vector3 pointAt(float distance) const { return origin + direction.normalized() * distance; }
};

// A box in world space: its centre, its rotation and half its size along each of its own axes.
struct OrientedBox {
    Vector3 center;
    Quaternion rotation;
    Vector3 halfExtents;
};

struct SphereShape {
    Vector3 center;
    float radius = 0;
};

struct ShapeHit {
    float distance = 0;  // along the cast's unit direction
    Vector3 point;       // on the shape's surface
    Vector3 normal;      // of the surface, towards the caster
};

// Exact ray and swept-sphere tests against boxes and spheres.
class Intersection {
public:
    // A ray that starts inside a shape does not hit it, so a caster never meets a collider it stands in.
    static std::optional<ShapeHit> ray(const Ray& ray, const OrientedBox& box, float maxDistance);
    static std::optional<ShapeHit> ray(const Ray& ray, const SphereShape& sphere, float maxDistance);

    // A sphere of `radius` moved from the ray's origin along its direction. A shape the sphere already touches
    // at the start is hit at distance 0.
    static std::optional<ShapeHit> sphereCast(const Ray& ray, float radius, const OrientedBox& box, float maxDistance);
    static std::optional<ShapeHit> sphereCast(const Ray& ray, float radius, const SphereShape& sphere,
                                              float maxDistance);

    static Vector3 closestPoint(const OrientedBox& box, Vector3 point);
    static bool contains(const OrientedBox& box, Vector3 point);
};

}  // namespace platform::physics
