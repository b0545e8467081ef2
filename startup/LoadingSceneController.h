#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace tallowmir {

// The loading overlay "Prefabs/LoadingScenePopUp": one picture per kind of loading. The tutorial and
// multiplayer pictures keep the overlay, as `isntance`, across the next scene load.
class LoadingSceneController : public platform::engine::Behaviour {
public:
    enum class LoadingSceneOptions : int { GAME_SPLASH = 0, TUTORIAL_SPLASH = 1, MULTIPLAYER_SPLASH = 2, PRACTICE_SPLASH = 3 };

    static inline platform::engine::Ref<LoadingSceneController> isntance;

    // One picture object per option, in option order (scene data).
    std::vector<platform::engine::Ref<platform::engine::GameObject>> splashes;
    LoadingSceneOptions selected = LoadingSceneOptions::GAME_SPLASH;

    void selectSplash(LoadingSceneOptions option) {
        selected = option;
        for (size_t i = 0; i < splashes.size(); ++i)
            if (splashes[i]) splashes[i]->setActive(static_cast<int>(i) == static_cast<int>(option));
        if (option == LoadingSceneOptions::TUTORIAL_SPLASH || option == LoadingSceneOptions::MULTIPLAYER_SPLASH) {
            isntance = this;
            engine().dontDestroyOnLoad(gameObject());
        }
    }

    void onDestroy() override {
        if (isntance.get() == this) isntance.reset();
    }

    static void registerType(platform::engine::ComponentRegistry& registry) {
        registry.add<LoadingSceneController>("LoadingSceneController").field("splashes", &LoadingSceneController::splashes);
    }
};

}  // namespace tallowmir
