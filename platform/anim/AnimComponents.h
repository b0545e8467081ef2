#pragma once

namespace platform::engine {
class ComponentRegistry;
}

namespace platform::anim {

// Registers the animation folder's component types for scene data.
void registerComponents(engine::ComponentRegistry& registry);

}  // namespace platform::anim
