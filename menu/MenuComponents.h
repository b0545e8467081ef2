#pragma once

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

// Registers the main menu's components (after the front end's).
void registerMenuComponents(platform::engine::ComponentRegistry& registry);

}  // namespace tallowmir
