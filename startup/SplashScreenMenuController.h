#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Routine.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

// The splash scene "SplashScreenMenu": loads the chosen language's word lists after 1 s and, after 5 s,
// asks for the privacy terms, then for a language, or goes on to the main menu.
class SplashScreenMenuController : public platform::engine::Behaviour {
public:
    static constexpr const char* kPrivacyPopUp = "Prefabs/PopUpMenus/PrivacyAndTermsPopUp";
    static constexpr const char* kLanguagePopUp = "Prefabs/PopUpMenus/ChooseLanguagePopUp";
    static constexpr const char* kLoadingPopUp = "Prefabs/PopUpMenus/LoadingPopUp";
    static constexpr const char* kMainMenuScene = "MainMenu";
    static constexpr float kDictionaryDelaySeconds = 1.0f;
    static constexpr float kStepDelaySeconds = 5.0f;
    static constexpr float kMainMenuDelaySeconds = 0.3f;

    void start() override;
    void loadDictionary();
    void startLoading();
    void goToMainMenu();

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    platform::engine::Routine loadMainMenu();
};

}  // namespace tallowmir
