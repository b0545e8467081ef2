/*
 * Takes the pop-up from searching to either found or cancelled. start wires the cross and keeps
 * the pop-up's root across scene loads, while gameFound swaps the searching view for the picture,
 * whose clip then leads to animationReadyAndStartTheGame. The found flag lets that swap happen
 * once and may be set before start has run.
 */
#include "online/SearchingForPlayersPopUpController.h"

#include "online/MultiplayerGameController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace tallowmir {

void SearchingForPlayersPopUpController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<SearchingForPlayersPopUpController>("SearchingForPlayersPopUpController")
        .field("infoText", &SearchingForPlayersPopUpController::infoText)
        .field("crossButton", &SearchingForPlayersPopUpController::crossButton)
        .field("searchingHolder", &SearchingForPlayersPopUpController::searchingHolder)
        .field("gameFoundHolder", &SearchingForPlayersPopUpController::gameFoundHolder);
}

void SearchingForPlayersPopUpController::start() {
    // The listener keeps a Ref instead of a bare this and tests it on each click before using it.
    platform::engine::Ref<SearchingForPlayersPopUpController> self(this);
    if (crossButton) crossButton->onClick.addListener([self] {
        if (self) self->cancelMatchmaking();
    });
    instance = this;
    engine().dontDestroyOnLoad(gameObject().root());
    if (searchingHolder) searchingHolder->setActive(true);
    // The game may have been found before the first frame.
    if (gameFoundHolder && !found) gameFoundHolder->setActive(false);
}

void SearchingForPlayersPopUpController::onDestroy() {
    // Cleared only while it still names this pop-up, so a newer one that took the slot in awake
    // stays registered.
    if (instance.get() == this) instance.reset();
}

void SearchingForPlayersPopUpController::gameFound() {
    if (found) return;
    found = true;
    if (searchingHolder) searchingHolder->setActive(false);
    if (crossButton) crossButton->gameObject().setActive(false);
    // Showing the picture starts its clip.
    if (gameFoundHolder) gameFoundHolder->setActive(true);
}

void SearchingForPlayersPopUpController::cancelMatchmaking() {
    MultiplayerGameController* online = MultiplayerGameController::instance.get();
    // With no online controller, or when it returns false, the pop-up stays open and nothing is
    // detached.
    if (!online || !online->cancelMatchmaking(false)) return;
    online->detachButton();
    gameObject().root().destroy();
}

void SearchingForPlayersPopUpController::animationReadyAndStartTheGame() {
    if (MultiplayerGameController* online = MultiplayerGameController::instance.get()) online->startTheGame();
}

}  // namespace tallowmir
