/*
 * Tests the spring force and the motion step as plain functions, without a scene. A helper feeds
 * each into the other: the force is worked out from the current motion, and the step turns it into
 * the next motion. The settling and swinging tests judge the whole run, while the others check
 * single calls against hand-worked values.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/physics/BodyIntegrator.h"
#include "platform/physics/SpringForce.h"

namespace {

using platform::physics::BodyIntegrator;
using platform::physics::BodyMotion;
using platform::physics::BodyProperties;
using platform::physics::SpringForce;
using platform::physics::SpringSettings;
using platform::physics::Vector3;

constexpr float kStep = 0.02f;

// Pushes a body 10 units off its anchor, lets go and steps for `seconds`; returns the final motion and the
// largest distance seen after the first second.
std::pair<BodyMotion, float> release(const SpringSettings& spring, float mass, float seconds) {
    BodyMotion motion{{0, 0, 10}, {}};
    BodyProperties body;
    body.mass = mass;
    float late = 0;
    for (float t = 0; t < seconds; t += kStep) {
        const Vector3 force = SpringForce::onBody(spring, motion.position, motion.velocity, {}, {});
        motion = BodyIntegrator::step(motion, body, force, {}, {}, kStep);
        // The first second is left out so that the starting offset of 10 does not count. A run of
        // one second or less would return 0 here.
        if (t > 1) late = std::max(late, motion.position.length());
    }
    return {motion, late};
}

TEST(SpringAndIntegrator, DampedSpringSettlesOnItsAnchor) {
    struct Case {
        const char* about;
        SpringSettings spring;
        float mass;
    };
    // Critical damping is 2 * sqrt(spring * mass), so 2 * sqrt(100) = 20 for the second row. The
    // third would need about 126 and has 60, so it swings too before it settles.
    const Case cases[] = {
        {"underdamped", {100, 4, 0, 0}, 1},
        {"critically damped", {100, 20, 0, 0}, 1},
        {"stiff and heavy", {2000, 60, 0, 0}, 2},
    };
    for (const Case& c : cases) {
        const auto [motion, late] = release(c.spring, c.mass, 6);
        EXPECT_LT(motion.position.length(), 0.01f) << c.about;
        EXPECT_LT(motion.velocity.length(), 0.05f) << c.about;
        EXPECT_LT(late, 10.0f) << c.about;
    }
}

TEST(SpringAndIntegrator, UndampedSpringKeepsSwingingWithoutGrowing) {
    // Both bounds matter: lost energy would pull the peak under 8, while a step that moved by the
    // old velocity would make the swing grow far past 11.
    const auto [motion, late] = release({100, 0, 0, 0}, 1, 6);
    EXPECT_GT(late, 8.0f);   // still swinging
    EXPECT_LT(late, 11.0f);  // and the step adds no energy
}

TEST(SpringAndIntegrator, SpringIsSlackInsideItsDistanceRange) {
    const SpringSettings spring{100, 0, 2, 5};
    struct Case {
        float distance;
        float force;  // along the offset
    };
    // Below the minimum the force pushes outward, 100 * (2 - 1) = 100 at distance 1. Beyond the
    // maximum it pulls back, -100 * (6 - 5) = -100 at distance 6. Both limits themselves give
    // zero.
    const Case cases[] = {{1, 100}, {2, 0}, {3.5f, 0}, {5, 0}, {6, -100}};
    for (const Case& c : cases) {
        const Vector3 f = SpringForce::onBody(spring, {c.distance, 0, 0}, {}, {}, {});
        EXPECT_NEAR(f.x, c.force, 1e-4) << c.distance;
    }
}

TEST(SpringAndIntegrator, ForcesImpulsesAndFrozenAxes) {
    BodyProperties body;
    body.mass = 2;
    body.freezeY = true;
    const BodyMotion start{{0, 0, 0}, {0, 0, 0}};
    const BodyMotion pushed = BodyIntegrator::step(start, body, {100, 100, 0}, {}, {}, kStep);
    EXPECT_NEAR(pushed.velocity.x, 1.0f, 1e-5);  // 100 / 2 * 0.02
    EXPECT_EQ(pushed.velocity.y, 0);
    // The position moves by the new velocity, 1.0 * 0.02. Using the old velocity would leave it at
    // 0.
    EXPECT_NEAR(pushed.position.x, 0.02f, 1e-6);
    const BodyMotion kicked = BodyIntegrator::step(start, body, {}, {0, 0, 10}, {0, 0, 3}, kStep);
    // The mass of 2 plays no part here: 10 is scaled by the step alone, giving 0.2, and 3 is added
    // to the velocity directly.
    EXPECT_NEAR(kicked.velocity.z, 3.2f, 1e-5);
    body.drag = 1;
    const BodyMotion dragged = BodyIntegrator::step({{}, {10, 0, 0}}, body, {}, {}, {}, kStep);
    // Drag divides the velocity by 1 + drag * step, so 10 becomes about 9.80 and a large drag
    // cannot reverse it.
    EXPECT_NEAR(dragged.velocity.x, 10 / 1.02f, 1e-4);
}

}  // namespace
