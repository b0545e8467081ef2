// The menu's two-step tutorial after the tutorial match, and the operators' message from the cloud save.
#include "backend/PlayFabManager.h"
#include "frontend/AlertMessagePopUpController.h"
#include "menu/GetCoinsPopUpController.h"
#include "menu/MainMenuTutorialPopUpController.h"
#include "menu/MenuCanvasController.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/TextEncoding.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "startup/GlobalVars.h"
#include "startup/SaveDataForCloud.h"

namespace tallowmir {

using platform::engine::GameObject;
using platform::engine::Log;
using platform::engine::Ref;

namespace {
// Where a pointing hand sits on its button: on the right, clear of the caption, pointing up at it.
constexpr platform::engine::Vector2 kHandOnButton{260, -20};

GameObject* pointAt(platform::engine::Engine& engine, const platform::engine::Template& hand, GameObject& button) {
    GameObject* created = engine.instantiate(hand, &button);
    if (auto* at = created ? platform::ui::RectTransform::of(*created) : nullptr) at->setAnchoredPosition(kHandOnButton);
    return created;
}

void showBubble(platform::engine::Engine& engine, const platform::engine::Template& bubble, const std::u16string& text) {
    if (GameObject* created = engine.instantiate(bubble))
        if (auto* controller = created->getComponentInChildren<MainMenuTutorialPopUpController>(true)) controller->setupPopup(text);
}
}  // namespace

void MenuCanvasController::setButtonsInteractable(const std::vector<Ref<platform::ui::Button>>& buttons, bool value) {
    for (const auto& button : buttons)
        if (button) button->interactable = value;
}

void MenuCanvasController::startTutorialReward() {
    if (!GlobalVars::mainMenuTutorial || areButtonsDisabledForTutorial) return;
    areButtonsDisabledForTutorial = true;
    PlayFabManager* client = PlayFabManager::Instance;
    if (!client) {
        Log::warning("no back-end client: the tutorial's coins and the menu tutorial wait for the next menu");
        return;
    }
    Ref<MenuCanvasController> self(this);
    client->executeCloudScript(PlayFabManager::CURRENCY_HANDLER,
                               {{"PID", platform::engine::toUtf8(client->PlayFabId)},
                                {"currency", PlayFabManager::GOLD_COINS_CURRENCY},
                                {"rewardType", "tutorialDone"}},
                               [self] {
                                   if (self) self->coinsAddedAfterTutorial();
                               });
}

void MenuCanvasController::coinsAddedAfterTutorial() {
    // Marked done as soon as the reward is paid: the back end pays it once, so a menu that went away during
    // the coin pop-up would otherwise send the player back to the tutorial match at every start.
    markTutorialDone();
    if (GameObject* popUp = engine().instantiate(getCoinsPopUp)) {
        getCoinsAfterTutorial = popUp;
        if (auto* coins = popUp->getComponentInChildren<GetCoinsPopUpController>(true)) coins->setupAmount(kTutorialCoins);
    }
    waitingForTutorialCoins = true;
}

void MenuCanvasController::markTutorialDone() {
    GlobalVars::wasTutorialDoneThisRun = true;
    GlobalVars::wasTutorialDone = true;
    GlobalVars::startTutorial = false;
    GlobalVars::SaveGameData();
    // The reload follows the upload, so an older cloud copy cannot bring the tutorial back.
    if (PlayFabManager::Instance) PlayFabManager::Instance->SetUserData([] {
        if (PlayFabManager::Instance) PlayFabManager::Instance->GetUserData();
    });
}

void MenuCanvasController::tutorialWaits() {
    if (waitingForTutorialCoins && !getCoinsAfterTutorial) {
        waitingForTutorialCoins = false;
        customizeTutorialStep();
    }
    if (closeButtonHandAt >= 0 && time().time() >= closeButtonHandAt) {
        closeButtonHandAt = -1;
        showCloseButtonHand();
    }
}

void MenuCanvasController::customizeTutorialStep() {
    // The player may have swiped away during the coin pop-up, or be swiping: the strip is about to freeze
    // with only the home panel's hero button usable, and a drag it no longer follows would keep that
    // button refusing clicks.
    if (index != static_cast<int>(MenuIndexes::CENTER) || moveCoroutineIsActive || isDragging) {
        stopAllRoutines();
        isDragging = false;
        startSlide(static_cast<int>(MenuIndexes::CENTER));
    }
    showBubble(engine(), menuTutorialPrefab, customizeTutorialBubbleText);
    if (varnekButtonTutorialCanvas) varnekButtonTutorialCanvas->setActive(true);
    raiseFlagForDisableMenuTouchHandler();
    setButtonsInteractable(allButtons, false);
    setButtonsInteractable(buttonsActiveForCustomizeTutorial, true);
    for (const auto& button : buttonsActiveForCustomizeTutorial) {
        if (!button || button->gameObject().name() != kCloseCustomizeHeroButton) continue;
        closeCustomizeHeroButton = button;
        Ref<MenuCanvasController> self(this);
        multiplayerStepListener = button->onClick.addListener([self] {
            if (self) self->multiplayerTutorialStep();
        });
        closeButtonHandAt = time().time() + kCloseButtonHandDelay;
        break;
    }
    if (!closeCustomizeHeroButton) Log::warning("the menu tutorial finds no CloseCustomizeHeroButton; it stops at its first step");
}

void MenuCanvasController::showCloseButtonHand() {
    if (!closeCustomizeHeroButton) return;
    closeButtonHandInstance = pointAt(engine(), tutorialHandPointer, closeCustomizeHeroButton->gameObject());
    Ref<MenuCanvasController> self(this);
    closeButtonHandListener = closeCustomizeHeroButton->onClick.addListener([self] {
        if (!self) return;
        if (self->closeButtonHandInstance) self->closeButtonHandInstance->destroy();
        if (self->closeCustomizeHeroButton) self->closeCustomizeHeroButton->onClick.removeListener(self->closeButtonHandListener);
    });
}

void MenuCanvasController::multiplayerTutorialStep() {
    // A hero screen closed before the hand came needs no hand any more.
    closeButtonHandAt = -1;
    setButtonsInteractable(allButtons, false);
    showBubble(engine(), menuTutorialPrefab, multiplayerTutorialBubbleText);
    if (varnekButtonTutorialCanvas) varnekButtonTutorialCanvas->setActive(false);
    if (multiplayerButtonTransform)
        handInstance = pointAt(engine(), tutorialHandPointer, multiplayerButtonTransform->gameObject());
    Ref<MenuCanvasController> self(this);
    for (const auto& button : buttonsActiveForMultiplayerTutorial) {
        if (!button) continue;
        button->interactable = true;
        endStepWiring.push_back({button, button->onClick.addListener([self] {
                                     if (self) self->endTutorialStep();
                                 })});
    }
}

void MenuCanvasController::endTutorialStep() {
    setButtonsInteractable(allButtons, true);
    if (closeCustomizeHeroButton) closeCustomizeHeroButton->onClick.removeListener(multiplayerStepListener);
    GlobalVars::mainMenuTutorial = false;
    if (handInstance) handInstance->destroy();
    // The step runs once: left wired, every later click would lower the touch block again, even under an
    // overlay that raised it.
    for (const Wiring& wiring : endStepWiring)
        if (wiring.button) wiring.button->onClick.removeListener(wiring.listener);
    endStepWiring.clear();
    lowerFlagForDisableMenuTouchHandler();
}

void MenuCanvasController::messageFromDevsInPlayfab() {
    if (GlobalVars::playfabMessageFromDevs.empty()) return;
    // Every load of the cloud save raises the event until the message has been written back empty, and a
    // sign-in brings more than one load: a message is shown once a run.
    if (GlobalVars::playfabMessageFromDevs == messageFromDevsShown) return;
    messageFromDevsShown = GlobalVars::playfabMessageFromDevs;
    GameObject* shown = engine().instantiate(kMessageFromPlayfab);
    if (!shown) {
        Log::error(std::string("the operators' message has no pop-up: ") + kMessageFromPlayfab + " did not load");
        return;
    }
    if (auto* message = shown->getComponentInChildren<AlertMessagePopUpController>(true))
        message->setMessage(GlobalVars::playfabMessageFromDevs);
}

}  // namespace tallowmir
