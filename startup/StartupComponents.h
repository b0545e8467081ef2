#pragma once

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

// Registers the component types of the start-up scenes ("StartLoadingScene", "SplashScreenMenu",
// "LogOutPlayfabScene", the stand-in "MainMenu") and their pop-ups for scene data. The front end's types
// these scenes also hold are registered by registerFrontendComponents.
void registerStartupComponents(platform::engine::ComponentRegistry& registry);

}  // namespace tallowmir
