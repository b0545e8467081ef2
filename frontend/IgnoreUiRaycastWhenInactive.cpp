/*
 * Answers pointer hit tests from the object's active state in the hierarchy alone; the screen
 * point plays no part, so the parameter stays unnamed.
 */
#include "frontend/IgnoreUiRaycastWhenInactive.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace tallowmir {

bool IgnoreUiRaycastWhenInactive::isPointerHitValid(platform::engine::Vector2) const {
    return gameObject().activeInHierarchy();
}

void IgnoreUiRaycastWhenInactive::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<IgnoreUiRaycastWhenInactive>("IgnoreUiRaycastWhenInactive");
}

}  // namespace tallowmir
