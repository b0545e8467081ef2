/*
 * Holds the player at the privacy step until consent is ticked and accepted, then chooses the next
 * step. toggleButton() keeps the tick and restyles the button; acceptTerms() reads that tick,
 * saves the consent and either shows the loading picture or opens the language pop-up. All paths
 * out end in goToMainMenu(), which loads the menu scene after a short wait.
 */
#include "startup/PrivacyPopUpController.h"

#include "frontend/ChooseLanguageMenuController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/ColorCodec.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "startup/GlobalVars.h"
#include "startup/LoadingSceneController.h"
#include "startup/SplashScreenMenuController.h"

namespace tallowmir {

using platform::engine::Log;

void PrivacyPopUpController::toggleButton(bool isOn) {
    // The tick is stored before any picture is touched, so consent works even when some of the
    // references below are unset.
    consentGiven = isOn;
    const std::string& corner = isOn ? activeCorner : inactiveCorner;
    if (buttonLeftCorner) buttonLeftCorner->sprite = corner;
    if (buttonRightCorner) buttonRightCorner->sprite = corner;
    if (buttonFiller) buttonFiller->sprite = isOn ? activeFiller : inactiveFiller;
    if (buttonText) buttonText->color = isOn ? activeButtonTextColor : inactiveButtonTextColor;
}

void PrivacyPopUpController::acceptTerms() {
    // The greyed-out button records nothing: consent is the ticked box, not the tap.
    if (!consentGiven) {
        Log::info("accept tapped without the consent box ticked; nothing recorded");
        return;
    }
    // A second tap while the next step is on its way would open a second pop-up.
    if (accepted) return;
    // Set only after the consent check, so a tap on the greyed-out button does not use up the one
    // accepted tap.
    accepted = true;
    GlobalVars::isPrivacyAccepted = true;
    // Saved before the next step starts, so consent is handed to the save even if the player quits
    // while choosing a language.
    GlobalVars::SaveGameData();

    if (GlobalVars::isLanguageChoosed) {
        LoadingSceneController::show(engine(), LoadingSceneController::LoadingSceneOptions::GAME_SPLASH);
        goToMainMenu();
        return;
    }
    // Reached when no language is chosen yet; the main menu then waits for the chooser's callback.
    platform::engine::GameObject* popUp = engine().instantiate(SplashScreenMenuController::kLanguagePopUp);
    auto* chooser = popUp ? popUp->getComponentInChildren<ChooseLanguageMenuController>(true) : nullptr;
    // Covers both a pop-up that could not be created and one without the chooser component. Going
    // on without a language keeps the player from being stuck here.
    if (!chooser) {
        Log::error("the language pop-up cannot be shown; going on to the main menu");
        goToMainMenu();
        return;
    }
    // The callback runs later, when this component may be gone, so it holds a Ref and tests it
    // instead of capturing a bare this.
    platform::engine::Ref<PrivacyPopUpController> self(this);
    chooser->setupCallbackWhenLanguageWasChosen([self] {
        if (self) self->goToMainMenu();
    });
}

void PrivacyPopUpController::goToMainMenu() { startRoutine(loadMainMenu()); }

platform::engine::Routine PrivacyPopUpController::loadMainMenu() {
    co_await waitSeconds(kMainMenuDelaySeconds);
    engine().loadScene(SplashScreenMenuController::kMainMenuScene);
}

void PrivacyPopUpController::registerType(platform::engine::ComponentRegistry& registry) {
    // These names are the link to scene data, so renaming one here also means changing the scenes
    // that use it.
    registry.add<PrivacyPopUpController>("PrivacyPopUpController")
        .field("buttonLeftCorner", &PrivacyPopUpController::buttonLeftCorner)
        .field("buttonRightCorner", &PrivacyPopUpController::buttonRightCorner)
        .field("buttonFiller", &PrivacyPopUpController::buttonFiller)
        .field("inactiveCorner", &PrivacyPopUpController::inactiveCorner)
        .field("inactiveFiller", &PrivacyPopUpController::inactiveFiller)
        .field("activeCorner", &PrivacyPopUpController::activeCorner)
        .field("activeFiller", &PrivacyPopUpController::activeFiller)
        .field("buttonText", &PrivacyPopUpController::buttonText)
        .field("inactiveButtonTextColor", &PrivacyPopUpController::inactiveButtonTextColor)
        .field("activeButtonTextColor", &PrivacyPopUpController::activeButtonTextColor)
        .method("toggleButton", &PrivacyPopUpController::toggleButton)
        .method("acceptTerms", &PrivacyPopUpController::acceptTerms)
        .method("goToMainMenu", &PrivacyPopUpController::goToMainMenu);
}

}  // namespace tallowmir
