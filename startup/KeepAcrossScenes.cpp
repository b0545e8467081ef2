/*
 * Passes its own game object to dontDestroyOnLoad in awake, so placing the component on an object
 * is enough.
 */
#include "startup/KeepAcrossScenes.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"

namespace tallowmir {

void KeepAcrossScenes::awake() { engine().dontDestroyOnLoad(gameObject()); }

void KeepAcrossScenes::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<KeepAcrossScenes>("KeepAcrossScenes");
}

}  // namespace tallowmir
