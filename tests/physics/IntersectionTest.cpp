/*
 * Checks rays and swept spheres against boxes and spheres by comparing each result with distances
 * worked out by hand. The box cases share one box whose faces lie at x and y = ±1 and z = 9 and
 * 11, so a ray along z from the origin meets it at 9. Tables carry the expected result, and a loop
 * first asserts whether there is a hit, then reads its fields. In the box tables a zero distance
 * means that the case does not fix the exact distance.
 */
#include "platform/physics/Intersection.h"

#include <gtest/gtest.h>

namespace {

using platform::physics::Intersection;
using platform::physics::OrientedBox;
using platform::physics::Quaternion;
using platform::physics::Ray;
using platform::physics::SphereShape;
using platform::physics::Vector3;

// A 2 x 2 x 2 box at (0, 0, 10).
const OrientedBox kBox{{0, 0, 10}, Quaternion::identity(), {1, 1, 1}};

TEST(Intersection, RayAgainstBox) {
    struct Case {
        const char* about;
        Ray ray;
        float maxDistance;
        OrientedBox box;
        bool hits;
        float distance;
        Vector3 normal;
    };
    // The turn widens the box's silhouette along x from 1 to sqrt(2), about 1.41. A ray at x = 1.2
    // therefore hits this box but would pass the unturned one.
    const OrientedBox turned{{0, 0, 10}, Quaternion::fromEuler({0, 45, 0}), {1, 1, 1}};
    // The direction of length 5 still expects 9, so distances are in world units and not in
    // multiples of the direction vector. The limit is inclusive: 9 hits and 8.9 does not.
    const Case cases[] = {
        {"straight at the near face", {{0, 0, 0}, {0, 0, 1}}, 100, kBox, true, 9, {0, 0, -1}},
        {"direction is not normalised", {{0, 0, 0}, {0, 0, 5}}, 100, kBox, true, 9, {0, 0, -1}},
        {"from the side", {{-5, 0.5f, 10}, {1, 0, 0}}, 100, kBox, true, 4, {-1, 0, 0}},
        {"passes beside", {{1.5f, 0, 0}, {0, 0, 1}}, 100, kBox, false, 0, {}},
        {"points away", {{0, 0, 0}, {0, 0, -1}}, 100, kBox, false, 0, {}},
        {"too short", {{0, 0, 0}, {0, 0, 1}}, 8.9f, kBox, false, 0, {}},
        {"just long enough", {{0, 0, 0}, {0, 0, 1}}, 9, kBox, true, 9, {0, 0, -1}},
        {"starts inside", {{0, 0, 10}, {0, 0, 1}}, 100, kBox, false, 0, {}},
        // Turned 45 degrees about y, the box's edge faces the ray: sqrt(2) from the centre.
        {"turned box", {{0, 0, 0}, {0, 0, 1}}, 100, turned, true, 10 - std::sqrt(2.0f), {}},
        {"beside a box only after turning it", {{1.2f, 0, 0}, {0, 0, 1}}, 100, turned, true, 0, {}},
    };
    for (const Case& c : cases) {
        const auto hit = Intersection::ray(c.ray, c.box, c.maxDistance);
        ASSERT_EQ(hit.has_value(), c.hits) << c.about;
        // Skips the distance, normal and point checks for a miss and for a hit whose row gives no
        // distance.
        if (!hit || c.distance == 0) continue;
        EXPECT_NEAR(hit->distance, c.distance, 1e-4) << c.about;
        // A zero normal in the row means that none is expected. The ray at the turned box meets an
        // edge, where two faces join and neither normal is the obvious one.
        if (c.normal.length() > 0) {
            EXPECT_NEAR(Vector3::distance(hit->normal, c.normal), 0, 1e-5) << c.about;
        }
        EXPECT_NEAR(Vector3::distance(hit->point, c.ray.pointAt(hit->distance)), 0, 1e-4) << c.about;
    }
}

TEST(Intersection, RayAgainstSphere) {
    const SphereShape sphere{{0, 0, 10}, 2};
    struct Case {
        Ray ray;
        bool hits;
        float distance;
    };
    // In the second row the ray runs 1.9 off the axis of a sphere of radius 2, so it enters sqrt(4
    // - 3.61) = 0.62 before the centre plane, at about 9.38.
    const Case cases[] = {
        {{{0, 0, 0}, {0, 0, 1}}, true, 8},
        {{{0, 1.9f, 0}, {0, 0, 1}}, true, 10 - std::sqrt(4 - 1.9f * 1.9f)},
        {{{0, 2.1f, 0}, {0, 0, 1}}, false, 0},
        {{{0, 0, 20}, {0, 0, 1}}, false, 0},  // behind
        {{{0, 0, 10}, {0, 0, 1}}, false, 0},  // inside
    };
    for (const Case& c : cases) {
        const auto hit = Intersection::ray(c.ray, sphere, 100);
        ASSERT_EQ(hit.has_value(), c.hits) << c.ray.origin.y << "," << c.ray.origin.z;
        if (hit) {
            EXPECT_NEAR(hit->distance, c.distance, 1e-4);
        }
    }
}

TEST(Intersection, SphereCastAgainstBox) {
    struct Case {
        const char* about;
        Ray ray;
        float radius;
        bool hits;
        float distance;
    };
    // A face contact comes at 9 - 2 = 7. At x = 2.5 the centre passes 1.5 beside the box, so the
    // sphere meets the edge at z = 9 when it is sqrt(4 - 2.25) = 1.32 short of it, at about 7.68.
    // At (2.3, 2.3) the edge line is 1.84 away, within the radius.
    const Case cases[] = {
        {"face contact comes a radius early", {{0, 0, 0}, {0, 0, 1}}, 2, true, 7},
        {"grazes the side within the radius", {{2.5f, 0, 0}, {0, 0, 1}}, 2, true, 9 - std::sqrt(4 - 1.5f * 1.5f)},
        {"passes the side beyond the radius", {{3.1f, 0, 0}, {0, 0, 1}}, 2, false, 0},
        // Near the box's edge the grown box reaches further than the sphere does: (2.5, 2.5) is 2.12 from the
        // edge line, beyond a radius of 2, though inside the box grown by 2.
        {"misses the edge diagonally", {{2.5f, 2.5f, 0}, {0, 0, 1}}, 2, false, 0},
        {"touches the edge diagonally", {{2.3f, 2.3f, 0}, {0, 0, 1}}, 2, true, 0},
        {"already touching at the start", {{0, 0, 7.5f}, {0, 0, 1}}, 2, true, 0},
        {"too short", {{0, 0, 0}, {0, 0, 1}}, 2, false, 0},
    };
    for (const Case& c : cases) {
        // The limit hangs on the label text, so renaming that case would give it 100 and turn its
        // expected miss into a hit. 6.9 lies just short of the contact at 7.
        const float maxDistance = std::string(c.about) == "too short" ? 6.9f : 100.0f;
        const auto hit = Intersection::sphereCast(c.ray, c.radius, kBox, maxDistance);
        ASSERT_EQ(hit.has_value(), c.hits) << c.about;
        if (!hit) continue;
        if (c.distance > 0) {
            EXPECT_NEAR(hit->distance, c.distance, 1e-3) << c.about;
        }
        // The contact point is on the box and one radius from the sphere's centre at contact.
        const Vector3 centre = c.ray.pointAt(hit->distance);
        EXPECT_NEAR(Vector3::distance(Intersection::closestPoint(kBox, hit->point), hit->point), 0, 1e-4) << c.about;
        // A sphere that overlaps at the start reports distance 0 with its centre nearer than one
        // radius, here 1.5 from the face, so the radius check holds only for a contact reached by
        // moving.
        if (hit->distance > 0) {
            EXPECT_NEAR(Vector3::distance(centre, hit->point), c.radius, 1e-3) << c.about;
        }
    }
}

TEST(Intersection, SphereCastAgainstSphere) {
    const SphereShape sphere{{0, 0, 10}, 1};
    // Contact comes when the centres are 2 + 1 = 3 apart, so the cast travels 10 - 3 = 7 and
    // touches at z = 9. A sideways offset of 3.1 exceeds that sum and misses, while a start at z =
    // 8 is only 2 away and overlaps.
    const auto ahead = Intersection::sphereCast({{0, 0, 0}, {0, 0, 1}}, 2, sphere, 100);
    ASSERT_TRUE(ahead);
    EXPECT_NEAR(ahead->distance, 7, 1e-4);
    EXPECT_NEAR(Vector3::distance(ahead->point, {0, 0, 9}), 0, 1e-4);
    EXPECT_FALSE(Intersection::sphereCast({{3.1f, 0, 0}, {0, 0, 1}}, 2, sphere, 100));
    const auto overlapping = Intersection::sphereCast({{0, 0, 8}, {0, 0, 1}}, 2, sphere, 100);
    ASSERT_TRUE(overlapping);
    EXPECT_EQ(overlapping->distance, 0);
}

}  // namespace
