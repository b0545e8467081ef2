#pragma once

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

// Registers the back-end client's component types.
void registerBackendComponents(platform::engine::ComponentRegistry& registry);

}  // namespace tallowmir
