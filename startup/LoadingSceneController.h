#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace platform::engine {
class ComponentRegistry;
class Engine;
}

namespace tallowmir {

// The loading overlay "Prefabs/LoadingScenePopUp": one picture per kind of loading, all hidden until one is
// chosen. The tutorial and multiplayer pictures keep the overlay, as `isntance`, across the next scene load;
// the match that follows removes it.
class LoadingSceneController : public platform::engine::Behaviour {
public:
    enum class LoadingSceneOptions : int { GAME_SPLASH = 0, TUTORIAL_SPLASH = 1, MULTIPLAYER_SPLASH = 2, PRACTICE_SPLASH = 3 };

    static constexpr const char* kTemplatePath = "Prefabs/LoadingScenePopUp";

    static inline platform::engine::Ref<LoadingSceneController> isntance;

    // Scene data.
    bool isStartLoading = false;
    platform::engine::Ref<platform::engine::GameObject> gameSplash;
    platform::engine::Ref<platform::engine::GameObject> tutorialSplash;
    platform::engine::Ref<platform::engine::GameObject> multiplayerSplash;
    platform::engine::Ref<platform::engine::GameObject> practiceSplash;

    void start() override;
    void onDestroy() override;

    // Shows the option's picture and hides the others; a value that is no option changes nothing.
    void selectSplash(LoadingSceneOptions option);
    // The same by the option's number, for scene-data bindings.
    void selectSplashNumber(int option) { selectSplash(static_cast<LoadingSceneOptions>(option)); }
    // Creates the overlay and shows the option's picture on it.
    static void show(platform::engine::Engine& engine, LoadingSceneOptions option);

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    platform::engine::GameObject* pictureOf(LoadingSceneOptions option) const;
};

}  // namespace tallowmir
