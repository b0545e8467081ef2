#pragma once

namespace platform::engine {
class ComponentRegistry;
}

namespace platform::physics {

// Registers the physics folder's component types for scene data.
void registerComponents(engine::ComponentRegistry& registry);

}  // namespace platform::physics
