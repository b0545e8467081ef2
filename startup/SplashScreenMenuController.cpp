/*
 * Decides what a player sees after the splash: privacy terms, a language choice or the main menu.
 * start() schedules the steps, and startLoading() picks the first one still outstanding from the
 * flags in GlobalVars. The paths that do not open the privacy pop-up end in goToMainMenu(), at
 * once or from the language callback.
 */
#include "startup/SplashScreenMenuController.h"

#include "frontend/ChooseLanguageMenuController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "startup/GlobalVars.h"
#include "startup/StartLoadingSceneController.h"

namespace tallowmir {

using platform::engine::Log;

void SplashScreenMenuController::start() {
    invoke("startLoading", kStepDelaySeconds);
    // Due four seconds before startLoading, so the word lists are requested before the menu can
    // load. With no language chosen there is nothing to load yet.
    if (GlobalVars::isLanguageChoosed) invoke("loadDictionary", kDictionaryDelaySeconds);
}

void SplashScreenMenuController::loadDictionary() { GlobalVars::loadDictionary(); }

void SplashScreenMenuController::startLoading() {
    StartLoadingSceneController::recordScreenSize(platform::engine::Screen::of(engine()));
    // Privacy comes before language. No callback is set, because the pop-up's own controller
    // carries on from there.
    if (!GlobalVars::isPrivacyAccepted) {
        engine().instantiate(kPrivacyPopUp);
        return;
    }
    if (GlobalVars::isLanguageChoosed) {
        engine().instantiate(kLoadingPopUp);
        goToMainMenu();
        return;
    }
    platform::engine::GameObject* popUp = engine().instantiate(kLanguagePopUp);
    auto* chooser = popUp ? popUp->getComponentInChildren<ChooseLanguageMenuController>(true) : nullptr;
    if (!chooser) {
        Log::error("the language pop-up cannot be shown; going on to the main menu");
        goToMainMenu();
        return;
    }
    // Without a next step the player would stay on the splash after choosing.
    platform::engine::Ref<SplashScreenMenuController> self(this);
    // The Ref is tested because the choice may come after this component is gone.
    chooser->setupCallbackWhenLanguageWasChosen([self] {
        if (self) self->goToMainMenu();
    });
}

void SplashScreenMenuController::goToMainMenu() { startRoutine(loadMainMenu()); }

platform::engine::Routine SplashScreenMenuController::loadMainMenu() {
    co_await waitSeconds(kMainMenuDelaySeconds);
    engine().loadScene(kMainMenuScene);
}

void SplashScreenMenuController::registerType(platform::engine::ComponentRegistry& registry) {
    // start() passes two of these names to invoke(), so a rename must be made in both places.
    registry.add<SplashScreenMenuController>("SplashScreenMenuController")
        .method("loadDictionary", &SplashScreenMenuController::loadDictionary)
        .method("startLoading", &SplashScreenMenuController::startLoading)
        .method("goToMainMenu", &SplashScreenMenuController::goToMainMenu);
}

}  // namespace tallowmir
