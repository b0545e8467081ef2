// The menu's sign-in upkeep, online gating and the coins of a won match.
#include "backend/FacebookController.h"
#include "backend/PlayFabManager.h"
#include "frontend/QuestionPopUpController.h"
#include "menu/GetCoinsPopUpController.h"
#include "menu/MenuCanvasController.h"
#include "online/InternetCheckController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/ui/Button.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

void MenuCanvasController::setButtons(bool online) {
    for (auto& button : allButtons)
        if (button) button->interactable = online;
    if (online) return;
    for (auto& button : buttonsActiveForOffline)
        if (button) button->interactable = true;
}

void MenuCanvasController::onEnable() { startRoutine(upkeep()); }

platform::engine::Routine MenuCanvasController::upkeep() {
    while (!PlayFabManager::Instance) co_await nextFrame();
    while (!engine().findObjectOfType<FacebookController>()) co_await nextFrame();
    FacebookController& social = *engine().findObjectOfType<FacebookController>();
    PlayFabManager& client = *PlayFabManager::Instance;
    // A guest is not signed in again here.
    if (!PlayFabManager::playFabIsLoggedIn()) {
        if (GlobalVars::isFacebookConnected && !FacebookController::facebookAlreadyLogged) {
            if (GlobalVars::facebookAccessToken.empty()) social.loginToFacebook();
            else social.loginToPlayfabDirectly();
        } else if (!GlobalVars::isFacebookConnected && !GlobalVars::userEmailLoggedIn.empty() &&
                   !GlobalVars::userPasswordLoggedIn.empty()) {
            client.LoginWithEmail(GlobalVars::userEmailLoggedIn, GlobalVars::userPasswordLoggedIn);
        }
    }
    if (GlobalVars::isPlayFabConnected()) startRoutine(serverTime());
}

platform::engine::Routine MenuCanvasController::serverTime() {
    while (!PlayFabManager::playFabIsLoggedIn()) co_await waitSeconds(1);
    if (!PlayFabManager::Instance) co_return;
    PlayFabManager::Instance->getServerTimePlayfab();
    while (!PlayFabManager::isServerTimeReady() || !PlayFabManager::playFabSaveLoaded()) co_await nextFrame();
    if (PlayFabManager::Instance) PlayFabManager::Instance->giveItemsFromUserInventoryInPF();
}

void MenuCanvasController::checkOnline() {
    const bool internet = InternetCheckController::isInternetConnected;
    const bool signedIn = PlayFabManager::playFabIsLoggedIn();
    if (rewardAdButton && rewardAdButton->activeSelf() && !(rewardedAdAvailable && rewardedAdAvailable()))
        rewardAdButton->setActive(false);
    if (offlineMode && internet && !questionAsked) {
        questionAsked = true;
        if (platform::engine::GameObject* question = engine().instantiate(questionPopUp))
            if (auto* controller = question->getComponentInChildren<QuestionPopUpController>(true)) {
                platform::engine::Engine* owner = &engine();
                controller->setUpQuestionWithOneAction(u"We need to reload the game to go online.", [owner] {
                    FacebookController::facebookAlreadyLogged = false;
                    owner->loadScene("LogOutPlayfabScene");
                });
            }
    }
    if (!signedIn || !internet) {
        if (!internet) offlineMode = true;
        if (internetProblemText) internetProblemText->setActive(signedIn && !internet);
        setButtons(false);
        return;
    }
    if (GlobalVars::mainMenuTutorial || questionAsked) return;
    setButtons(true);
    if (internetProblemText) internetProblemText->setActive(false);
}

void MenuCanvasController::showWonCoins() {
    if (!GlobalVars::playerHasWon) return;
    GlobalVars::playerHasWon = false;
    if (platform::engine::GameObject* popUp = engine().instantiate(getCoinsPopUp))
        if (auto* coins = popUp->getComponentInChildren<GetCoinsPopUpController>(true)) coins->setupAmount(GlobalVars::winAmount);
}

}  // namespace tallowmir
