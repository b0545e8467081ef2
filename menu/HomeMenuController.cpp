/*
 * Runs the main menu's centre panel. Clicks open pop-ups, swap the bottom menus for the hero
 * overlay or start a practice match, while update() watches shared state for work that no click
 * starts. The practice and tutorial paths both put up a loading overlay and then go through
 * loadGameScene(), which loads the match scene after a short delay. Choices for the match, such as
 * difficulty and timer, travel in GlobalVars.
 */
#include "menu/HomeMenuController.h"

#include <charconv>

#include "backend/PlayFabManager.h"
#include "backend/PlayFabManager.h"
#include "frontend/AudioManager.h"
#include "frontend/EndScreenPopUpController.h"
#include "frontend/FadeAlphaCanvasGroup.h"
#include "frontend/PopUpQueueController.h"
#include "menu/MenuCanvasController.h"
#include "online/MultiplayerGameController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/TextEncoding.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "startup/GlobalVars.h"
#include "startup/LoadingSceneController.h"

namespace tallowmir {

namespace {
// Alpha is set before the object is activated, so a group about to fade in does not appear at its
// old opacity first.
void show(const platform::engine::Ref<platform::ui::CanvasGroup>& group, float alpha) {
    if (!group) return;
    group->alpha = alpha;
    group->gameObject().setActive(true);
}

// The group is tested when the fade ends, not when the callback is made, because it may be gone by
// then.
std::function<void()> hideWhenDone(const platform::engine::Ref<platform::ui::CanvasGroup>& group) {
    return [group] {
        if (group) group->gameObject().setActive(false);
    };
}
}  // namespace

void HomeMenuController::awake() {
    if (PopUpQueueController::Instance) PopUpQueueController::Instance->setIsIngame(false);
    platform::engine::Ref<HomeMenuController> self = this;
    // One listener shape serves all five buttons: the handler is kept as a member pointer and
    // called through self, which is tested at click time. A button missing from the scene is
    // skipped.
    auto wire = [&](platform::engine::Ref<platform::ui::Button>& button, void (HomeMenuController::*handler)()) {
        if (button)
            button->onClick.addListener([self, handler] {
                if (self) (self.get()->*handler)();
            });
    };
    wire(multiplayerButton, &HomeMenuController::onMultiplayerButtonClicked);
    wire(practiceButton, &HomeMenuController::onPracticeButtonClicked);
    wire(settingsButton, &HomeMenuController::onSettingsMenuClicked);
    wire(customizeHeroButton, &HomeMenuController::openCustomizeHeroMenu);
    wire(customizeHeroCloseButton, &HomeMenuController::closeCustomizeHeroMenu);
}

// Undoes what awake() told the queue: without the menu, the game counts as in a match again.
void HomeMenuController::onDestroy() {
    if (PopUpQueueController::Instance) PopUpQueueController::Instance->setIsIngame(true);
}

void HomeMenuController::openPopUp(const char* path) {
    // The check comes before the sound, so a click dropped during a drag is silent as well.
    if (!MenuCanvasController::clickAllowed()) return;
    AudioManager::playCue(AudioManager::BUTTON_CLICK);
    engine().instantiate(path);
}

void HomeMenuController::onMultiplayerButtonClicked() { openPopUp(kMultiplayerPopUp); }
void HomeMenuController::onPracticeButtonClicked() { openPopUp(kPracticePopUp); }
void HomeMenuController::onSettingsMenuClicked() { openPopUp(kSettingsPopUp); }

void HomeMenuController::openCustomizeHeroMenu() {
    // Read once, so the logged value and the decision below agree. The tutorial canvas is hidden
    // in between, even when the drag then drops the click.
    const bool dragging = MenuCanvasController::isMenuDragging();
    platform::engine::Log::warning(std::string("openCustomizeHeroMenu ") + (dragging ? "True" : "False"));
    if (varnekButtonTutorialCanvas) varnekButtonTutorialCanvas->setActive(false);
    if (dragging) return;
    AudioManager::playCue(AudioManager::BUTTON_CLICK);
    MenuCanvasController::raiseFlagForDisableMenuTouchHandler();
    // Overlay and close button become active at alpha 0 and fade to 1 while the bottom menus fade
    // to 0. The bottom menus are deactivated only when their fade ends, so they stay visible on
    // the way out.
    show(CustomizeHeroMenu, 0);
    show(BottomMenuCloseButton, 0);
    using Fade = FadeAlphaCanvasGroup;
    if (CustomizeHeroMenu) startRoutine(Fade::alphaFadeToWithCallBack(CustomizeHeroMenu, 1, customizeFadeTime, [] {}));
    if (BottomMenusHolder)
        startRoutine(Fade::alphaFadeToWithCallBack(BottomMenusHolder, 0, customizeFadeTime, hideWhenDone(BottomMenusHolder)));
    if (BottomMenuCloseButton) startRoutine(Fade::alphaFadeToWithCallBack(BottomMenuCloseButton, 1, customizeFadeTime, [] {}));
    GlobalVars::isCustomizeHeroOpened = true;
}

// Reverses openCustomizeHeroMenu(). The touch handler flag raised there is lowered here, so the
// two must stay paired. The bottom menus were left inactive by the opening fade and have to be
// activated before they can fade in.
void HomeMenuController::closeCustomizeHeroMenu() {
    AudioManager::playCue(AudioManager::BUTTON_CLICK);
    GlobalVars::isCustomizeHeroOpened = false;
    show(BottomMenusHolder, 0);
    using Fade = FadeAlphaCanvasGroup;
    if (CustomizeHeroMenu)
        startRoutine(Fade::alphaFadeToWithCallBack(CustomizeHeroMenu, 0, customizeFadeTime, hideWhenDone(CustomizeHeroMenu)));
    if (BottomMenusHolder) startRoutine(Fade::alphaFadeToWithCallBack(BottomMenusHolder, 1, customizeFadeTime, [] {}));
    if (BottomMenuCloseButton)
        startRoutine(Fade::alphaFadeToWithCallBack(BottomMenuCloseButton, 0, customizeFadeTime, hideWhenDone(BottomMenuCloseButton)));
    MenuCanvasController::lowerFlagForDisableMenuTouchHandler();
}

void HomeMenuController::onDifficultyChooseInputDone(const std::string& text) {
    int parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The whole text must be one number that fits an int: "3" is taken, while "3x", " 3", an empty
    // text and "99999999999" are logged and leave the earlier choice in place.
    if (error == std::errc() && end == text.data() + text.size()) difficultyChosen = parsed;
    else platform::engine::Log::warning("bot level '" + text + "' is not a number; it stays");
}

void HomeMenuController::showLoadingOverlay(int splash) {
    // If the template gives no object or the object holds no loading controller, no splash is
    // selected and the load goes on regardless.
    if (platform::engine::GameObject* overlay = engine().instantiate(LoadingSceneController::kTemplatePath))
        if (auto* loading = overlay->getComponentInChildren<LoadingSceneController>(true)) loading->selectSplashNumber(splash);
}

void HomeMenuController::setDifficultyAndLoad() {
    AudioManager::playCue(AudioManager::BUTTON_CLICK);
    // The difficulty is stored before the load begins; if no valid number was entered it is the
    // initial 0.
    GlobalVars::setAI_DifficultyChosed(difficultyChosen);
    showLoadingOverlay(static_cast<int>(LoadingSceneController::LoadingSceneOptions::PRACTICE_SPLASH));
    loadGameScene();
}

void HomeMenuController::loadGameScene() { startRoutine(loadMatch()); }

platform::engine::Routine HomeMenuController::loadMatch() {
    // The wait lets frames pass after the overlay was created, before the scene load is requested.
    co_await waitSeconds(kMatchDelaySeconds);
    engine().loadScene(kMatchScene);
}

void HomeMenuController::update() {
    // tutorialStarted makes this a single start. Without it each frame of the 0.3 second delay
    // would add another overlay and another load.
    if (GlobalVars::startTutorial && !GlobalVars::mainMenuTutorial && !tutorialStarted) {
        tutorialStarted = true;
        showLoadingOverlay(static_cast<int>(LoadingSceneController::LoadingSceneOptions::TUTORIAL_SPLASH));
        if (!GlobalVars::loadDictionaryDone) GlobalVars::loadDictionary();
        loadGameScene();
        // This is still in time, because loadMatch() waits before it loads the scene.
        GlobalVars::timerChosen = static_cast<int>(TimeChosen::INFINITE);
        return;
    }
    // Tested every frame because the login may complete after the menu is up; weeklyRoutineStarted
    // keeps a routine already started from being started again.
    if (PlayFabManager* backEnd = PlayFabManager::Instance;
        backEnd && !backEnd->weeklyRoutineStarted && PlayFabManager::playFabIsLoggedIn() && GlobalVars::GameLaunchedNum() != 0)
        backEnd->startWeeklyRewardsRoutine();
    if (MultiplayerGameController* online = MultiplayerGameController::instance.get();
        online && online->isPlayerPunishedForDisconnect) {
        // Cleared before the pop-up is made, so the notice is tried once per punishment even if
        // the template yields nothing; otherwise it would open again on the next frame.
        online->isPlayerPunishedForDisconnect = false;
        if (platform::engine::GameObject* popUp = engine().instantiate(infoPopUp))
            if (auto* message = popUp->getComponentInChildren<EndScreenPopUpController>(true))
                message->setupEndScreenPopUp(
                    platform::engine::toUpper(u"You lost your last game, because you did not reconnect in time."),
                    platform::ui::Color{1, 0, 0, 1});
    }
}

// difficultyChosen and tutorialStarted are not registered: they are run-time state that starts
// from the defaults in the class.
void HomeMenuController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<HomeMenuController>("HomeMenuController")
        .field("multiplayerButton", &HomeMenuController::multiplayerButton)
        .field("practiceButton", &HomeMenuController::practiceButton)
        .field("settingsButton", &HomeMenuController::settingsButton)
        .field("customizeHeroButton", &HomeMenuController::customizeHeroButton)
        .field("customizeHeroCloseButton", &HomeMenuController::customizeHeroCloseButton)
        .field("infoPopUp", &HomeMenuController::infoPopUp)
        .field("CustomizeHeroMenu", &HomeMenuController::CustomizeHeroMenu)
        .field("BottomMenusHolder", &HomeMenuController::BottomMenusHolder)
        .field("BottomMenuCloseButton", &HomeMenuController::BottomMenuCloseButton)
        .field("customizeFadeTime", &HomeMenuController::customizeFadeTime)
        .field("varnekButtonTutorialCanvas", &HomeMenuController::varnekButtonTutorialCanvas)
        .method("onMultiplayerButtonClicked", &HomeMenuController::onMultiplayerButtonClicked)
        .method("onPracticeButtonClicked", &HomeMenuController::onPracticeButtonClicked)
        .method("onSettingsMenuClicked", &HomeMenuController::onSettingsMenuClicked)
        .method("openCustomizeHeroMenu", &HomeMenuController::openCustomizeHeroMenu)
        .method("closeCustomizeHeroMenu", &HomeMenuController::closeCustomizeHeroMenu)
        .method("onDifficultyChooseInputDone", &HomeMenuController::onDifficultyChooseInputDone)
        .method("setDifficultyAndLoad", &HomeMenuController::setDifficultyAndLoad)
        .method("loadGameScene", &HomeMenuController::loadGameScene);
}

}  // namespace tallowmir
