#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector3.h"

namespace platform::engine {

class ComponentRegistry;

// The runtime's own component types, registered in every engine: enough to make a smoke scene move.
void registerEngineComponents(ComponentRegistry& registry);

}  // namespace platform::engine
