/*
 * Checks the mapping between screen pixels and world space for an orthographic camera. One test
 * compares rays from known pixels with origins worked out by hand; the other sends a world point
 * through a turned camera to the screen and back, then checks that the ray through that pixel
 * passes through the same point.
 */
#include "platform/physics/OrthographicProjection.h"

#include <gtest/gtest.h>

namespace {

using platform::physics::OrthographicProjection;
using platform::physics::Quaternion;
using platform::physics::Vector2;
using platform::physics::Vector3;

void expectNear(Vector3 a, Vector3 b, const char* about) {
    EXPECT_NEAR(Vector3::distance(a, b), 0, 1e-3) << about << ": (" << a.x << ", " << a.y << ", " << a.z << ")";
}

TEST(OrthographicProjection, ScreenPointsBecomeParallelRays) {
    OrthographicProjection camera;
    camera.position = {0, 0, -100};
    camera.orthographicSize = 960;  // one world unit per pixel on a 1080 x 1920 screen
    // Rays start on the near plane, so the expected origins have z = -100 + 1 = -99.
    camera.nearClip = 1;
    struct Case {
        const char* about;
        Vector2 screen;
        Vector3 origin;
    };
    // Pixels count from the bottom left, and the screen centre (540, 960) maps to the camera's
    // axis. The bottom left is thus (0 - 540, 0 - 960) = (-540, -960).
    const Case cases[] = {
        {"centre", {540, 960}, {0, 0, -99}},
        {"bottom left", {0, 0}, {-540, -960, -99}},
        {"top right", {1080, 1920}, {540, 960, -99}},
        {"up is up", {540, 1060}, {0, 100, -99}},
    };
    for (const Case& c : cases) {
        const auto ray = camera.screenPointToRay(c.screen);
        expectNear(ray.origin, c.origin, c.about);
        expectNear(ray.direction, {0, 0, 1}, c.about);
    }
}

TEST(OrthographicProjection, TurnedCameraRoundTrips) {
    OrthographicProjection camera;
    camera.position = {3, 40, -20};
    camera.rotation = Quaternion::fromEuler({30, 0, 0});  // looking down at the board
    camera.orthographicSize = 10;
    camera.screenSize = {800, 600};
    const Vector3 world(5, 2, 7);
    // The screen point keeps its third component, which the way back needs to recover the depth
    // that x and y alone do not hold.
    const Vector3 screen = camera.worldToScreenPoint(world);
    expectNear(camera.screenToWorldPoint(screen), world, "round trip");
    const auto ray = camera.screenPointToRay({screen.x, screen.y});
    // The world point lies on the ray through its own screen point.
    const Vector3 along = ray.origin + ray.direction * Vector3::dot(world - ray.origin, ray.direction);
    // The dot product gives the distance along the ray only because its direction has unit length.
    expectNear(along, world, "on the ray");
    expectNear(ray.direction, Quaternion::fromEuler({30, 0, 0}) * Vector3(0, 0, 1), "direction");
    // orthographicSize is half the visible height, so 600 pixels cover 2 * 10 = 20 units.
    EXPECT_NEAR(camera.unitsPerPixel(), 20.0f / 600, 1e-6);
}

}  // namespace
