/*
 * Tests rays and swept spheres against boxes and spheres. Box casts turn the ray into the box's
 * own frame, clip it there with slabs() and rotate the result back. A swept sphere is treated as
 * its centre moving against a shape grown by the radius: for spheres that gives the answer
 * directly, for boxes it only bounds the stretch of path to search. The casts normalise the
 * direction first and report no hit for a zero direction or a negative maxDistance.
 */
#include "platform/physics/Intersection.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::physics {

namespace {

float component(Vector3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

Vector3 axisVector(int axis, float sign) {
    return {axis == 0 ? sign : 0.0f, axis == 1 ? sign : 0.0f, axis == 2 ? sign : 0.0f};
}

// enter and exit are distances along the ray; axis and sign together give the outward normal of
// the face it came in through.
struct SlabHit {
    float enter = 0;
    float exit = 0;
    int axis = -1;  // the axis whose slab was entered last, -1 when the origin is inside on every axis
    float sign = 0;
};

// Slab test in the box's own frame against a box of the given half extents.
std::optional<SlabHit> slabs(Vector3 origin, Vector3 direction, Vector3 half, float maxDistance) {
    // The range starts as the whole cast and each axis can only narrow it, so a box behind the
    // origin or out of reach ends up with an empty range.
    SlabHit hit{0, maxDistance, -1, 0};
    for (int axis = 0; axis < 3; ++axis) {
        const float o = component(origin, axis);
        const float d = component(direction, axis);
        const float h = component(half, axis);
        // A ray parallel to these two faces never crosses them: it is between them for its whole
        // length or misses the box. Dividing by such a d could give infinities or NaN.
        if (std::fabs(d) < 1e-12f) {
            if (o < -h || o > h) return std::nullopt;
            continue;
        }
        float t0 = (-h - o) / d;
        float t1 = (h - o) / d;
        float sign = -1;
        // Moving towards the negative side, the ray meets the upper face first. With o = 5, d = -1
        // and h = 1, t0 is 6 and t1 is 4; swapped, it enters at 4 with a normal of sign +1.
        if (t0 > t1) {
            std::swap(t0, t1);
            sign = 1;
        }
        if (t0 > hit.enter) {
            hit.enter = t0;
            hit.axis = axis;
            hit.sign = sign;
        }
        hit.exit = std::min(hit.exit, t1);
        if (hit.enter > hit.exit) return std::nullopt;
    }
    return hit;
}

}  // namespace

// A point inside the box comes back as itself, not moved out to the nearest face.
Vector3 Intersection::closestPoint(const OrientedBox& box, Vector3 point) {
    const Vector3 local = box.rotation.inverse() * (point - box.center);
    const Vector3 h = box.halfExtents;
    const Vector3 clamped(std::clamp(local.x, -h.x, h.x), std::clamp(local.y, -h.y, h.y), std::clamp(local.z, -h.z, h.z));
    return box.center + box.rotation * clamped;
}

bool Intersection::contains(const OrientedBox& box, Vector3 point) {
    const Vector3 local = box.rotation.inverse() * (point - box.center);
    const Vector3 h = box.halfExtents;
    return std::fabs(local.x) <= h.x && std::fabs(local.y) <= h.y && std::fabs(local.z) <= h.z;
}

std::optional<ShapeHit> Intersection::ray(const Ray& ray, const OrientedBox& box, float maxDistance) {
    const Vector3 dir = ray.direction.normalized();
    if (dir.length() == 0 || maxDistance < 0) return std::nullopt;
    const Quaternion toLocal = box.rotation.inverse();
    const auto hit = slabs(toLocal * (ray.origin - box.center), toLocal * dir, box.halfExtents, maxDistance);
    // No face was entered beyond distance 0, so the ray starts inside the box or on its surface.
    if (!hit || hit->axis < 0) return std::nullopt;
    return ShapeHit{hit->enter, ray.origin + dir * hit->enter, box.rotation * axisVector(hit->axis, hit->sign)};
}

std::optional<ShapeHit> Intersection::ray(const Ray& ray, const SphereShape& sphere, float maxDistance) {
    const Vector3 dir = ray.direction.normalized();
    if (dir.length() == 0 || maxDistance < 0) return std::nullopt;
    const Vector3 toOrigin = ray.origin - sphere.center;
    const float c = Vector3::dot(toOrigin, toOrigin) - sphere.radius * sphere.radius;
    // c is the squared distance to the centre less the squared radius, so zero or below means a
    // start inside or on the sphere.
    if (c <= 0) return std::nullopt;
    const float b = Vector3::dot(toOrigin, dir);
    const float discriminant = b * b - c;
    // A positive b means the ray moves away from the centre, and a negative discriminant that its
    // line passes by. From 5 units straight in front of a sphere of radius 1, b = -5 and c = 24,
    // which leaves a discriminant of 1 and t = 4.
    if (b > 0 || discriminant < 0) return std::nullopt;
    const float t = -b - std::sqrt(discriminant);
    if (t > maxDistance) return std::nullopt;
    const Vector3 point = ray.origin + dir * t;
    return ShapeHit{t, point, (point - sphere.center).normalized()};
}

std::optional<ShapeHit> Intersection::sphereCast(const Ray& ray, float radius, const SphereShape& sphere,
                                                 float maxDistance) {
    const Vector3 dir = ray.direction.normalized();
    if (dir.length() == 0 || maxDistance < 0) return std::nullopt;
    const float reach = radius + sphere.radius;
    const Vector3 toOrigin = ray.origin - sphere.center;
    if (toOrigin.length() <= reach) {
        // With both centres at the same spot there is no direction between them, so the normal
        // faces back along the cast.
        const Vector3 normal = toOrigin.length() > 0 ? toOrigin.normalized() : -dir;
        return ShapeHit{0, sphere.center + normal * sphere.radius, normal};
    }
    const auto swept = Intersection::ray(Ray{ray.origin, dir}, SphereShape{sphere.center, reach}, maxDistance);
    if (!swept) return std::nullopt;
    // The ray met the grown sphere, so the contact point is moved back along the normal to the
    // real surface.
    return ShapeHit{swept->distance, sphere.center + swept->normal * sphere.radius, swept->normal};
}

std::optional<ShapeHit> Intersection::sphereCast(const Ray& ray, float radius, const OrientedBox& box,
                                                 float maxDistance) {
    const Vector3 dir = ray.direction.normalized();
    if (dir.length() == 0 || maxDistance < 0) return std::nullopt;
    // Everything below happens in the box's own frame, where it is centred and axis-aligned.
    const Quaternion toLocal = box.rotation.inverse();
    const Vector3 origin = toLocal * (ray.origin - box.center);
    const Vector3 direction = toLocal * dir;
    const Vector3 h = box.halfExtents;
    const auto at = [&](float t) { return origin + direction * t; };
    const auto closest = [&](Vector3 p) {
        return Vector3(std::clamp(p.x, -h.x, h.x), std::clamp(p.y, -h.y, h.y), std::clamp(p.z, -h.z, h.z));
    };
    const auto distance = [&](float t) {
        const Vector3 p = at(t);
        return (closest(p) - p).length();
    };
    // When the sphere's centre lies inside the box, the closest point is the centre itself and
    // gives no normal, hence the fallback to -dir.
    const auto hitAt = [&](float t) {
        const Vector3 centre = at(t);
        const Vector3 point = closest(centre);
        const Vector3 away = centre - point;
        return ShapeHit{t, box.center + box.rotation * point, away.length() > 0 ? box.rotation * away.normalized() : -dir};
    };
    if (distance(0) <= radius) return hitAt(0);

    // The sphere can only touch the box while its centre is inside the box grown by the radius.
    const Vector3 grown = h + Vector3(radius, radius, radius);
    const auto slab = slabs(origin, direction, grown, maxDistance);
    if (!slab) return std::nullopt;
    float lo = slab->enter;
    float hi = slab->exit;
    // Entering through a face of the grown box is a contact at once; entering near an edge or a corner is not,
    // and the distance to the box is convex along the path, so search for its minimum and then the first touch.
    const float tolerance = 1e-5f * std::max(1.0f, radius + grown.length());
    // On a face entry the centre is exactly one radius from the box, and rounding could push it to
    // either side; the tolerance accepts both.
    if (distance(lo) <= radius + tolerance) return hitAt(lo);
    float a = lo;
    float b = hi;
    // Each pass drops the third of the range next to the larger distance. The pass limit ends the
    // loop if float spacing at long range keeps b - a above the tolerance.
    for (int i = 0; i < 100 && b - a > tolerance; ++i) {
        const float m1 = a + (b - a) / 3;
        const float m2 = b - (b - a) / 3;
        if (distance(m1) < distance(m2))
            b = m2;
        else
            a = m1;
    }
    const float nearest = (a + b) / 2;
    // A corner of the grown box can be crossed without contact: a sphere of radius 1 whose centre
    // is 0.9 outside on two axes is about 1.27 away.
    if (distance(nearest) > radius) return std::nullopt;
    hi = nearest;
    // Throughout the halving lo is out of contact and hi in contact, so returning hi gives a
    // position that touches.
    for (int i = 0; i < 100 && hi - lo > tolerance; ++i) {
        const float mid = (lo + hi) / 2;
        if (distance(mid) <= radius)
            hi = mid;
        else
            lo = mid;
    }
    return hitAt(hi);
}

}  // namespace platform::physics
