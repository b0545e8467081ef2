#pragma once

namespace platform::engine {
class ComponentRegistry;
}

namespace platform::audio {

// Registers the audio folder's component types for scene data.
void registerComponents(engine::ComponentRegistry& registry);

}  // namespace platform::audio
