#pragma once

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

// Registers the online-play component types.
void registerOnlineComponents(platform::engine::ComponentRegistry& registry);

}  // namespace tallowmir
