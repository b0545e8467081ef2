#pragma once

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

// Registers the component types of the match scene for scene data, with those of the services and pop-ups
// the match scene holds until their own folders register them.
void registerMatchComponents(platform::engine::ComponentRegistry& registry);

}  // namespace tallowmir
