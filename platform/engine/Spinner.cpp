/*
 * Each update turns the object about its own axes, because the step multiplies the local rotation
 * from the right.
 */
#include "platform/engine/Spinner.h"

#include "platform/engine/Clock.h"
#include "platform/engine/Quaternion.h"

namespace platform::engine {

void Spinner::update() {
    const Vector3 step = degreesPerSecond * time().deltaTime();
    transform().setLocalRotation(transform().localRotation() * Quaternion::fromEuler(step));
}

}  // namespace platform::engine
