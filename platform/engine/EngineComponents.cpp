/*
 * Fills the registry with two component types, so that they can be found under a text name, have
 * the fields listed here set and, for Heartbeat, have "beat" called.
 */
#include "platform/engine/EngineComponents.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Heartbeat.h"
#include "platform/engine/Spinner.h"

namespace platform::engine {

void registerEngineComponents(ComponentRegistry& registry) {
    registry.add<Heartbeat>("Heartbeat")
        .field("interval", &Heartbeat::interval)
        .field("message", &Heartbeat::message)
        .method("beat", &Heartbeat::beat);
    registry.add<Spinner>("Spinner").field("degreesPerSecond", &Spinner::degreesPerSecond);
}

}  // namespace platform::engine
