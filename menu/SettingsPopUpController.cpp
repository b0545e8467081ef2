/*
 * Shows the stored settings on a pop-up and writes changes back to GlobalVars, which holds them.
 * The sound and instruction buttons get their listeners in awake(), while the other handlers are
 * registered by name. A language change runs from the flag's handler through changeLanguage() and
 * setTick() to a routine that reloads the menu scene. Logging out keeps this pop-up alive but
 * faded, so that declining can bring it back.
 */
#include "menu/SettingsPopUpController.h"

#include "frontend/AudioManager.h"
#include "frontend/FadeAlphaCanvasGroup.h"
#include "frontend/QuestionPopUpController.h"
#include "menu/MenuCanvasController.h"
#include "online/MultiplayerGameController.h"
#include "platform/engine/Application.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

void SettingsPopUpController::awake() {
    // Makes the first setTick() draw the ticks without saving or reloading, since nothing has been
    // changed yet.
    isInitialTick = true;
    setTick();
    setSound();
    setInstructions();
    platform::engine::Ref<SettingsPopUpController> self = this;
    if (sounds) sounds->onClick.addListener([self] {
        if (self) self->toggleSound();
    });
    if (instrunctions) instrunctions->onClick.addListener([self] {
        if (self) self->toggleInstructions();
    });
    // Paired with the lowering in onCrossButtonClicked(); without that the menu would stay deaf to
    // swipes after closing.
    MenuCanvasController::raiseFlagForDisableMenuTouchHandler();
}

void SettingsPopUpController::setSound() {
    if (soundsON) soundsON->setActive(GlobalVars::isSoundActivated);
}

void SettingsPopUpController::setInstructions() {
    if (instructionsON) instructionsON->setActive(GlobalVars::areInstructionsActived);
}

// The switch is flipped first, since both the icon and the save take their value from GlobalVars.
void SettingsPopUpController::toggleSound() {
    GlobalVars::isSoundActivated = !GlobalVars::isSoundActivated;
    setSound();
    GlobalVars::SaveGameData();
}

void SettingsPopUpController::toggleInstructions() {
    GlobalVars::areInstructionsActived = !GlobalVars::areInstructionsActived;
    setInstructions();
    GlobalVars::SaveGameData();
}

// Serves two cases told apart by isInitialTick. The opening call only sets the ticks; later ones
// also show the loading pop-up, save the game data and start the menu reload. A language other
// than the two tested leaves both ticks as they were.
void SettingsPopUpController::setTick() {
    if (!isInitialTick && !loadingPopUpInst.empty()) engine().instantiate(loadingPopUpInst);
    if (GlobalVars::languageChoosed == LanguagesAvailable::English) {
        if (englishTick) englishTick->setActive(true);
        if (bulgarianTick) bulgarianTick->setActive(false);
    } else if (GlobalVars::languageChoosed == LanguagesAvailable::Bulgarian) {
        if (englishTick) englishTick->setActive(false);
        if (bulgarianTick) bulgarianTick->setActive(true);
    }
    if (isInitialTick) {
        isInitialTick = false;
        return;
    }
    GlobalVars::SaveGameData();
    // Tapping one flag and then the other before the scene changes still starts a single reload;
    // the language stored last is the one in force.
    if (!reloading) {
        reloading = true;
        startRoutine(reloadMainMenu());
    }
}

// changeLanguage() calls loadDictionary() before this routine starts, and the scene is loaded only
// once loadDictionaryDone is true, so the menu is not rebuilt before its words are there.
platform::engine::Routine SettingsPopUpController::reloadMainMenu() {
    co_await waitUntil([] { return GlobalVars::loadDictionaryDone; });
    engine().loadScene("MainMenu");
}

// The language is stored first because the lobby and dictionary calls do not receive it as an
// argument, and setTick() reads it too. Choosing the current language again takes the same path,
// reload included.
void SettingsPopUpController::changeLanguage(int language) {
    GlobalVars::languageChoosed = static_cast<LanguagesAvailable>(language);
    if (MultiplayerGameController* online = MultiplayerGameController::instance.get()) online->joinLanguageLobby();
    GlobalVars::loadDictionary();
    setTick();
}

void SettingsPopUpController::onEnglishFlagClicked() { changeLanguage(static_cast<int>(LanguagesAvailable::English)); }
void SettingsPopUpController::onBulgarianFlagClicked() { changeLanguage(static_cast<int>(LanguagesAvailable::Bulgarian)); }

void SettingsPopUpController::onLogOutclicked() {
    platform::engine::GameObject* question = engine().instantiate(questionPopUp);
    if (!question) return;
    questionPopUpInst = question->getComponent<platform::ui::CanvasGroup>();
    // Starts invisible so that the question does not flash at full strength before its fade-in.
    if (questionPopUpInst) questionPopUpInst->alpha = 0;
    using Fade = FadeAlphaCanvasGroup;
    // The two fades run side by side for kFadeTime, 0.2, so the settings give way while the
    // question appears.
    if (auto* own = gameObject().getComponent<platform::ui::CanvasGroup>())
        startRoutine(Fade::alphaFadeToWithCallBack(own, 0, kFadeTime, [] {}));
    if (questionPopUpInst) startRoutine(Fade::alphaFadeToWithCallBack(questionPopUpInst, 1, kFadeTime, [] {}));
    // Both answers come later, when this pop-up may be gone, so they hold a Ref and test it before
    // use.
    platform::engine::Ref<SettingsPopUpController> self = this;
    if (auto* controller = question->getComponentInChildren<QuestionPopUpController>(true))
        controller->setUpQuestion(
            u"Do you really want to log out?", [self] { if (self) self->onLogOutConfirmed(); },
            [self] { if (self) self->onLogOutDeclined(); });
}

// The local data is deleted before the log-out scene is loaded, so that scene starts without it.
void SettingsPopUpController::onLogOutConfirmed() {
    GlobalVars::DeleteAllGameData();
    engine().loadScene("LogOutPlayfabScene");
    AudioManager::playCue(AudioManager::BUTTON_CLICK);
}

// Undoes the fade of onLogOutclicked(): the pop-up was only made transparent, so raising its alpha
// to 1 is enough.
void SettingsPopUpController::onLogOutDeclined() {
    if (auto* own = gameObject().getComponent<platform::ui::CanvasGroup>())
        startRoutine(FadeAlphaCanvasGroup::alphaFadeToWithCallBack(own, 1, kFadeTime, [] {}));
    AudioManager::playCue(AudioManager::BUTTON_CLICK);
}

void SettingsPopUpController::onCrossButtonClicked() {
    MenuCanvasController::lowerFlagForDisableMenuTouchHandler();
    gameObject().destroy();
}

void SettingsPopUpController::onPrivacyPolicyClciked() { platform::engine::Application::of(engine()).openUrl(privacyPolicyAddress); }

void SettingsPopUpController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<SettingsPopUpController>("SettingsPopUpController")
        .field("bulgarianTick", &SettingsPopUpController::bulgarianTick)
        .field("englishTick", &SettingsPopUpController::englishTick)
        .field("loadingPopUpInst", &SettingsPopUpController::loadingPopUpInst)
        .field("sounds", &SettingsPopUpController::sounds)
        .field("soundsON", &SettingsPopUpController::soundsON)
        .field("questionPopUp", &SettingsPopUpController::questionPopUp)
        .field("instrunctions", &SettingsPopUpController::instrunctions)
        .field("instructionsON", &SettingsPopUpController::instructionsON)
        .field("privacyPolicyAddress", &SettingsPopUpController::privacyPolicyAddress)
        .method("onEnglishFlagClicked", &SettingsPopUpController::onEnglishFlagClicked)
        .method("onBulgarianFlagClicked", &SettingsPopUpController::onBulgarianFlagClicked)
        .method("onLogOutclicked", &SettingsPopUpController::onLogOutclicked)
        .method("onCrossButtonClicked", &SettingsPopUpController::onCrossButtonClicked)
        .method("onPrivacyPolicyClciked", &SettingsPopUpController::onPrivacyPolicyClciked);
}

}  // namespace tallowmir
