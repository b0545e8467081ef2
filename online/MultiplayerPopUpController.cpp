/*
 * Keeps a row of stake buttons in one of two states and turns a click on a ready one into a
 * matchmaking request. On waking, the pop-up locks the whole row and then at once tries to unlock
 * it, which succeeds only if the online service reports that it can matchmake. Unlocking compares
 * the coin balance with each price and decides what a click does. A click on an affordable stake
 * creates the searching pop-up, hands it to the online service with the stake and time, and locks
 * the row again.
 */
#include "online/MultiplayerPopUpController.h"

#include "frontend/AudioManager.h"
#include "online/ButtonPrices.h"
#include "online/MultiplayerGameController.h"
#include "menu/MenuCanvasController.h"
#include "online/SearchingForPlayersPopUpController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

using platform::engine::Log;
using platform::engine::Ref;

void MultiplayerPopUpController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<MultiplayerPopUpController>("MultiplayerPopUpController")
        .field("activeButtonSide", &MultiplayerPopUpController::activeButtonSide)
        .field("activeButtonFill", &MultiplayerPopUpController::activeButtonFill)
        .field("inactiveButtonSide", &MultiplayerPopUpController::inactiveButtonSide)
        .field("inactiveButtonFill", &MultiplayerPopUpController::inactiveButtonFill)
        .field("buttonPrices", &MultiplayerPopUpController::buttonPrices)
        .field("searcingForPlayersPopUp", &MultiplayerPopUpController::searcingForPlayersPopUp)
        .method("onCrossButtonClicked", &MultiplayerPopUpController::onCrossButtonClicked);
}

void MultiplayerPopUpController::awake() {
    isntance = this;
    // Raised for as long as the pop-up is open; the cross button lowers it again.
    MenuCanvasController::raiseFlagForDisableMenuTouchHandler();
    disableAllButtons();
    // The balance may have changed since the menu last asked; the buttons wait for it.
    currencyUpdateReady();
}

void MultiplayerPopUpController::onDestroy() {
    // Clears the shared reference only while it still points here, so a newer pop-up that has
    // taken it over stays registered.
    if (isntance.get() == this) isntance.reset();
}

void MultiplayerPopUpController::currencyUpdateReady() { activateAvailableButtons(); }

void MultiplayerPopUpController::disableAllButtons() {
    for (const Ref<ButtonPrices>& b : buttonPrices)
        if (b) disable(*b);
}

void MultiplayerPopUpController::activateAvailableButtons() {
    MultiplayerGameController* online = MultiplayerGameController::instance.get();
    // Until the client is in the lobby a click could not start a search.
    if (!online || !online->canMatchMake) return;
    for (const Ref<ButtonPrices>& b : buttonPrices)
        if (b) activate(*b);
}

void MultiplayerPopUpController::disable(ButtonPrices& b) {
    if (b.buttonText) b.buttonText->gameObject().setActive(false);
    if (b.loadCircle) b.loadCircle->setActive(true);
    // Without listeners a locked button does nothing when clicked, whatever its sprites show.
    if (b.button) b.button->onClick.removeAllListeners();
    if (b.fill) b.fill->sprite = inactiveButtonFill;
    for (const auto& side : b.sides)
        if (side) side->sprite = inactiveButtonSide;
}

void MultiplayerPopUpController::activate(ButtonPrices& b) {
    if (!b.buttonText || !b.button) return;
    b.buttonText->gameObject().setActive(true);
    if (b.loadCircle) b.loadCircle->setActive(false);
    // Activation can run more than once on the same button; a listener left from before would make
    // one click start two searches.
    b.button->onClick.removeAllListeners();
    // A balance equal to the price is enough: with 100 coins, a price of 100 starts a search,
    // while 500 shows the no-coins text and its click only plays the sound.
    if (GlobalVars::goldCoins < b.price) {
        b.buttonText->text = u"NO COINS";
        b.button->onClick.addListener([] { AudioManager::playCue(AudioManager::BUTTON_CLICK); });
    } else {
        if (!b.caption.empty()) b.buttonText->text = b.caption;
        Ref<MultiplayerPopUpController> self(this);
        Ref<ButtonPrices> button(&b);
        b.button->onClick.addListener([self, button] {
            // The click comes later than this setup, so both references are checked again before
            // use.
            if (!self || !button) return;
            self->findMPGame(button->buttonText.get(), button->price, button->time);
            AudioManager::playCue(AudioManager::BUTTON_CLICK);
            self->disableAllButtons();
        });
    }
    if (b.fill) b.fill->sprite = activeButtonFill;
    for (const auto& side : b.sides)
        if (side) side->sprite = activeButtonSide;
}

void MultiplayerPopUpController::findMPGame(platform::ui::Text* /*mpText*/, int pay, int time) {
    Log::info("stake " + std::to_string(pay));
    MultiplayerGameController* online = MultiplayerGameController::instance.get();
    if (!online || searcingForPlayersPopUp.empty()) return;
    platform::engine::GameObject* popUp = engine().instantiate(searcingForPlayersPopUp);
    auto* searching = popUp ? popUp->getComponentInChildren<SearchingForPlayersPopUpController>(true) : nullptr;
    if (!searching) return;
    // Progress text goes to the new searching pop-up's own label, not to the clicked button's.
    online->MultiplayerButtonHandler(searching->infoText.get(), pay, time, searching);
}

void MultiplayerPopUpController::onCrossButtonClicked() {
    MenuCanvasController::lowerFlagForDisableMenuTouchHandler();
    // Destroys from the root object down, so the whole pop-up goes and not just the object holding
    // this controller.
    gameObject().root().destroy();
}

}  // namespace tallowmir
