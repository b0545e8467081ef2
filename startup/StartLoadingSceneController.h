#pragma once

#include "platform/engine/Behaviour.h"

namespace platform::engine {
class ComponentRegistry;
class Screen;
}

namespace tallowmir {

// The first scene's controller (also used by "LogOutPlayfabScene"): 3 s after it starts it records the
// screen size and loads the splash scene.
class StartLoadingSceneController : public platform::engine::Behaviour {
public:
    static constexpr const char* kSplashScene = "SplashScreenMenu";
    static constexpr float kDelaySeconds = 3.0f;

    void start() override;
    void startLoading();

    // Keeps the first size recorded: GlobalVars::defaultResolution changes only while its width or height is 0.
    static void recordScreenSize(const platform::engine::Screen& screen);

    static void registerType(platform::engine::ComponentRegistry& registry);
};

}  // namespace tallowmir
