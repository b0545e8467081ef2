/*
 * A spring pulls only outside its slack range and damps at any distance: with spring 10 and
 * maxDistance 2, a distance of 5 gives a pull of 30 towards the anchor.
 */
#include "platform/physics/SpringForce.h"

namespace platform::physics {

Vector3 SpringForce::onBody(const SpringSettings& settings, Vector3 bodyPoint, Vector3 bodyVelocity,
                            Vector3 anchorPoint, Vector3 anchorVelocity) {
    const Vector3 offset = bodyPoint - anchorPoint;
    const float distance = offset.length();
    float stretch = 0;
    if (distance > settings.maxDistance)
        stretch = distance - settings.maxDistance;
    else if (distance < settings.minDistance)
        stretch = distance - settings.minDistance;
    Vector3 force;
    // At distance zero there is no direction to divide out, so only damping is left.
    if (distance > 0) force = offset / distance * (-settings.spring * stretch);
    return force - (bodyVelocity - anchorVelocity) * settings.damper;
}

}  // namespace platform::physics
