#pragma once

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

// Registers the back-end client, the ranks and their pop-ups, the profile plate and the statistics pop-up.
void registerBackendComponents(platform::engine::ComponentRegistry& registry);

}  // namespace tallowmir
