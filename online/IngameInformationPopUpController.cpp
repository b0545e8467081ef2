/*
 * Redraws the disconnect countdown on each update from the start time that setupPopUp stores, so
 * the number follows the clock and not the frame count. update touches the text only between
 * setupPopUp and the first of two endings, a rejoin or a run-out wait. A run-out wait hands the
 * win to GameplayController and turns the whole pop-up into its own close button.
 */
#include "online/IngameInformationPopUpController.h"

#include <cmath>

#include "match/GameplayController.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TextEncoding.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace tallowmir {

void IngameInformationPopUpController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<IngameInformationPopUpController>("IngameInformationPopUpController")
        .field("informationText", &IngameInformationPopUpController::informationText)
        .field("secondsToWait", &IngameInformationPopUpController::secondsToWait);
}

void IngameInformationPopUpController::setText(const std::u16string& text) {
    if (informationText) informationText->text = text;
}

void IngameInformationPopUpController::setupPopUp(const std::u16string& name) {
    PlayerName = name;
    started = time().now();
    isSet = true;
}

void IngameInformationPopUpController::playerReconnected() {
    setText(PlayerName + u" has rejoined to the room... waiting for syncronisation");
    isSet = false;
    isPlayerReconnected = true;
    // The flags set above stop update from writing the countdown over this message during the last
    // second.
    startRoutine(closeAfterRejoin());
}

platform::engine::Routine IngameInformationPopUpController::closeAfterRejoin() {
    co_await waitSeconds(1);
    gameObject().root().destroy();
}

void IngameInformationPopUpController::update() {
    GameplayController* match = GameplayController::Instance.get();
    // Tested before the flags, so a retired opponent closes the pop-up even when the countdown has
    // not been set up or has ended.
    if (match && match->wasOpponentRetired) {
        gameObject().root().destroy();
        return;
    }
    if (dontUpdate || !isSet || isPlayerReconnected) return;
    const double elapsed = time().now().secondsSince(started);
    // Rounding up drops the number as soon as a second begins: with 40 to wait, 0.2 s elapsed
    // shows 39, exactly 40 s shows 0, and 40.1 s gives -1 and falls through to the win.
    const int remaining = secondsToWait - static_cast<int>(std::ceil(elapsed));
    if (remaining >= 0) {
        const std::string seconds = std::to_string(remaining);
        setText(PlayerName + u" has left the room... waiting " + std::u16string(seconds.begin(), seconds.end()) +
                u" seconds to reconnect.\n<color=red>Please do NOT minimize the game, this will result in you losing as "
                u"well !</color>");
        return;
    }
    setText(PlayerName + u" has failed to rejoin in time. You win!");
    // Later updates return early, so the win is reported once.
    dontUpdate = true;
    if (match) {
        // The win text stays until tapped, so the match's result must not take the pop-up away.
        if (match->ingameinfoInstace.get() == &gameObject().root()) match->ingameinfoInstace.reset();
        match->playerWon(false);
    }
    becomeCloseButton();
}

void IngameInformationPopUpController::becomeCloseButton() {
    platform::engine::GameObject& root = gameObject().root();
    auto* button = root.getComponent<platform::ui::Button>();
    if (!button) button = &root.addComponent<platform::ui::Button>();
    // A Ref and not the raw pointer, because the root may be destroyed before the tap comes.
    platform::engine::Ref<platform::engine::GameObject> self(&root);
    button->onClick.addListener([self] {
        if (self) self->destroy();
    });
}

}  // namespace tallowmir
