/*
 * Reaches the transform, engine and name through the owning object, so those calls need an
 * attached component.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace platform::engine {

Transform& Component::transform() const { return owner->transform(); }
Engine& Component::engine() const { return owner->engine(); }
const std::string& Component::name() const { return owner->name(); }

void Component::destroy() {
    // Setting the flag before the request means the engine is asked once, however often this is
    // called.
    if (destroyPending || !owner) return;
    destroyPending = true;
    owner->engine().requestDestroy(*this);
}

// Checks the owner too, because destroying the object does not need to set this component's own
// flag.
bool Component::isDestroying() const { return destroyPending || (owner && owner->isDestroying()); }

}  // namespace platform::engine
