// The menu's sign-in upkeep, online gating and the coins of a won match.
#include "backend/FacebookController.h"
#include "backend/PlayFabManager.h"
#include "frontend/PopUpQueueController.h"
#include "frontend/QuestionPopUpController.h"
#include "menu/AdMediationController.h"
#include "menu/GetCoinsPopUpController.h"
#include "menu/MenuCanvasController.h"
#include "online/InternetCheckController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/engine/TextEncoding.h"
#include "platform/ui/Button.h"
#include "startup/GlobalVars.h"
#include "startup/SaveDataForCloud.h"

namespace tallowmir {

// With `online` false the order matters: the first loop switches off what is in allButtons, then
// the second switches the offline ones back on, so a button in both lists goes false and then
// true. With `online` true the second list is not touched.
void MenuCanvasController::setButtons(bool online) {
    for (auto& button : allButtons)
        if (button) button->interactable = online;
    if (online) return;
    for (auto& button : buttonsActiveForOffline)
        if (button) button->interactable = true;
}

void MenuCanvasController::onEnable() {
    // Subscribed once for the menu's life here, not per click, so no answer is ever handled twice.
    AdMediationController::RewardedAdApprovedEvent.remove(*this);
    AdMediationController::RewardedAdFailedEvent.remove(*this);
    AdMediationController::RewardedAdApprovedEvent.add(*this, [this] { onRewardedAdApproved(); });
    AdMediationController::RewardedAdFailedEvent.add(*this, [this] { onRewardedAdFailed(); });
    // This event is left by a kept handle, not by owner, so the handle of an earlier enabling has
    // to be removed before the next line overwrites it.
    SaveDataForCloud::MessageFromDevsInPlayfabEvent.remove(messageFromDevsSubscription);
    platform::engine::Ref<MenuCanvasController> self(this);
    messageFromDevsSubscription = SaveDataForCloud::MessageFromDevsInPlayfabEvent.add([self] {
        if (self) self->messageFromDevsInPlayfab();
    });
    startRoutine(upkeep());
}

// Clearing rewardedVideoPending here means that an answer arriving later pays nothing, even if the
// menu has been enabled again by then.
void MenuCanvasController::onDisable() {
    AdMediationController::RewardedAdApprovedEvent.remove(*this);
    AdMediationController::RewardedAdFailedEvent.remove(*this);
    SaveDataForCloud::MessageFromDevsInPlayfabEvent.remove(messageFromDevsSubscription);
    messageFromDevsSubscription = 0;
    rewardedVideoPending = false;
}

void MenuCanvasController::onRewardedAdButtonClicked() {
    if (rewardedVideoPending || !AdMediationController::checkIfRewardedAdIsAvailable()) return;
    // Set before the call, so that an answer given during the call itself already finds the menu
    // waiting.
    rewardedVideoPending = true;
    AdMediationController::callRewardedAd();
}

void MenuCanvasController::onRewardedAdApproved() {
    // Only the answer to this menu's own video pays, and only once.
    if (!rewardedVideoPending) return;
    rewardedVideoPending = false;
    // The script is told the currency and the kind of reward, not an amount. Once it has answered,
    // the user data is read again so that the balance comes from the back end.
    if (PlayFabManager* client = PlayFabManager::Instance)
        client->executeCloudScript(PlayFabManager::CURRENCY_HANDLER,
                                   {{"PID", platform::engine::toUtf8(client->PlayFabId)},
                                    {"currency", PlayFabManager::GOLD_COINS_CURRENCY},
                                    {"rewardType", "rewardedAd"}},
                                   [] {
                                       // The manager is looked up again instead of captured, since
                                       // it may have gone by the time the answer comes.
                                       if (PlayFabManager::Instance) PlayFabManager::Instance->GetUserData();
                                   });
    if (!PopUpQueueController::Instance) return;
    PopUpQueueController::PopUpQueueObject entry;
    entry.popUp = getCoinsPopUp;
    entry.priority = kRewardedAdPriority;
    // The queue makes the pop-up later, so the amount can only be filled in through this callback,
    // on the created object.
    entry.callback = [](platform::engine::GameObject& created) {
        if (auto* coins = created.getComponentInChildren<GetCoinsPopUpController>(true)) coins->setupAmount(kRewardedAdCoins);
    };
    PopUpQueueController::Instance->addToQueue(std::move(entry));
}

void MenuCanvasController::onRewardedAdFailed() {
    if (!rewardedVideoPending) return;
    rewardedVideoPending = false;
    platform::engine::Log::warning("Ad failed you");
}

void MenuCanvasController::onCustomizeButtonClicked() {
    if (rewardAdButton) rewardAdButton->setActive(false);
}

void MenuCanvasController::onCustomizeExitButtonClicked() {
    // Coming back from customizing does not show the button by itself: a video must be available
    // and the panel must be number 2, as in checkOnline().
    if (rewardAdButton) rewardAdButton->setActive(AdMediationController::checkIfRewardedAdIsAvailable() && index == 2);
}

// Polls once a frame until both clients exist, since either may appear after the menu. The
// server-time work runs as a routine of its own, because it has to wait for the sign-in that may
// just have been requested here.
platform::engine::Routine MenuCanvasController::upkeep() {
    while (!PlayFabManager::Instance) co_await nextFrame();
    while (!engine().findObjectOfType<FacebookController>()) co_await nextFrame();
    FacebookController& social = *engine().findObjectOfType<FacebookController>();
    PlayFabManager& client = *PlayFabManager::Instance;
    // A guest is not signed in again here.
    if (!PlayFabManager::playFabIsLoggedIn()) client.signInAgainWithKeptLogin(social);
    if (GlobalVars::isPlayFabConnected()) startRoutine(serverTime());
}

// Runs in strict order: signed in, server time requested, then both that time and the save
// present, and only then are the inventory items given.
platform::engine::Routine MenuCanvasController::serverTime() {
    while (!PlayFabManager::playFabIsLoggedIn()) co_await waitSeconds(1);
    // The manager is checked again after each wait, because it may have been destroyed while the
    // routine slept.
    if (!PlayFabManager::Instance) co_return;
    PlayFabManager::Instance->getServerTimePlayfab();
    while (!PlayFabManager::isServerTimeReady() || !PlayFabManager::playFabSaveLoaded()) co_await nextFrame();
    if (PlayFabManager::Instance) PlayFabManager::Instance->giveItemsFromUserInventoryInPF();
}

// Works as a small state machine over repeated calls. Without internet, offlineMode is set and the
// offline buttons stay usable. When internet returns, the reload question is asked, and from then
// on the questionAsked test returns before setButtons(true), so the buttons keep their offline
// state until the scene is reloaded.
void MenuCanvasController::checkOnline() {
    const bool internet = InternetCheckController::isInternetConnected;
    const bool signedIn = PlayFabManager::playFabIsLoggedIn();
    // The button follows the network: gone without a video, back on the home panel once one can be played.
    if (rewardAdButton) {
        const bool available = AdMediationController::checkIfRewardedAdIsAvailable();
        if (rewardAdButton->activeSelf() && !available) rewardAdButton->setActive(false);
        else if (!rewardAdButton->activeSelf() && available && index == 2 && !GlobalVars::isCustomizeHeroOpened)
            rewardAdButton->setActive(true);
    }
    if (offlineMode && internet && !questionAsked) {
        // Set before the pop-up is made, so the next call does not ask a second time, even if no
        // pop-up came out.
        questionAsked = true;
        if (platform::engine::GameObject* question = engine().instantiate(questionPopUp))
            if (auto* controller = question->getComponentInChildren<QuestionPopUpController>(true)) {
                // The answer captures the engine and not the menu, so it does not depend on the
                // menu still being there.
                platform::engine::Engine* owner = &engine();
                controller->setUpQuestionWithOneAction(u"We need to reload the game to go online.", [owner] {
                    FacebookController::facebookAlreadyLogged = false;
                    owner->loadScene("LogOutPlayfabScene");
                });
            }
    }
    if (!signedIn || !internet) {
        if (!internet) offlineMode = true;
        // The text is for a signed-in player who lost the network: signed in without internet
        // shows it, signed out hides it whether there is internet or not.
        if (internetProblemText) internetProblemText->setActive(signedIn && !internet);
        setButtons(false);
        return;
    }
    // During the tutorial the button states are left as they are, so this check does not undo
    // them.
    if (GlobalVars::mainMenuTutorial || questionAsked) return;
    setButtons(true);
    if (internetProblemText) internetProblemText->setActive(false);
}

void MenuCanvasController::showWonCoins() {
    if (!GlobalVars::playerHasWon) return;
    // Cleared before the pop-up is made, so one win is shown once however often this is called.
    GlobalVars::playerHasWon = false;
    if (platform::engine::GameObject* popUp = engine().instantiate(getCoinsPopUp))
        if (auto* coins = popUp->getComponentInChildren<GetCoinsPopUpController>(true)) coins->setupAmount(GlobalVars::winAmount);
}

}  // namespace tallowmir
