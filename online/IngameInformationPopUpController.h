#pragma once

// MINIMAL: the rejoin pop-up of a match whose opponent left, until room presence is built: it counts 40 s
// for the named player and then gives the match to the local player.

#include <string>

#include "match/GameplayController.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace tallowmir {

class IngameInformationPopUpController : public platform::engine::Behaviour {
public:
    static constexpr float kSecondsToComeBack = 40;

    platform::engine::Ref<platform::ui::Text> messageText;
    std::u16string playerName;

    void setupPopUp(const std::u16string& player) {
        playerName = player;
        if (messageText) messageText->text = player + u" left the game";
        countdown = startRoutine(waitForReturn());
    }
    void playerReconnected() {
        stopRoutine(countdown);
        gameObject().destroy();
    }

    static void registerType(platform::engine::ComponentRegistry& registry) {
        registry.add<IngameInformationPopUpController>("IngameInformationPopUpController")
            .field("messageText", &IngameInformationPopUpController::messageText);
    }

private:
    platform::engine::Routine waitForReturn() {
        co_await waitRealSeconds(kSecondsToComeBack);
        if (GameplayController::Instance && !GameplayController::Instance->isGameDone)
            GameplayController::Instance->playerWon(false);
        gameObject().destroy();
    }

    platform::engine::RoutineHandle countdown;
};

}  // namespace tallowmir
