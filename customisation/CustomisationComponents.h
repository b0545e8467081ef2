#pragma once

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

// The catalogues, the hero renderer and the customisation screens.
void registerCustomisationComponents(platform::engine::ComponentRegistry& registry);

}  // namespace tallowmir
