/*
 * Advances one body by one time step without keeping state, so the caller must store the returned
 * motion.
 */
#include "platform/physics/BodyIntegrator.h"

namespace platform::physics {

BodyMotion BodyIntegrator::step(const BodyMotion& motion, const BodyProperties& body, Vector3 force,
                                Vector3 acceleration, Vector3 velocityChange, float dt) {
    const float mass = body.mass > 0 ? body.mass : 1;
    Vector3 v = motion.velocity + velocityChange + (force / mass + acceleration) * dt;
    // Dividing rather than subtracting means even a huge drag cannot reverse the velocity.
    if (body.drag > 0) v = v / (1 + body.drag * dt);
    if (body.freezeX) v.x = 0;
    if (body.freezeY) v.y = 0;
    if (body.freezeZ) v.z = 0;
    return {motion.position + v * dt, v};
}

}  // namespace platform::physics
