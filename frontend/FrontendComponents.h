#pragma once

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

// Registers the front end's component types for scene data; after the UI's own (DelayedScrollRect takes
// over ScrollRect's fields).
void registerFrontendComponents(platform::engine::ComponentRegistry& registry);

}  // namespace tallowmir
