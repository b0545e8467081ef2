/*
 * Keeps the last text typed and, on confirm, passes it to PlayfabController::instance, or logs a
 * warning when there is none.
 */
#include "backend/ChooseNamePipUpController.h"

#include "backend/PlayfabController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"

namespace tallowmir {

void ChooseNamePipUpController::onConfirmButtonClicked() {
    if (PlayfabController::instance == nullptr) {
        platform::engine::Log::warning("no device-id sign-in to take the name");
        return;
    }
    // The name goes on as typed, without a check here, and is empty if nothing was entered.
    PlayfabController::instance->displayNameChosen(playerName);
}

void ChooseNamePipUpController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<ChooseNamePipUpController>("ChooseNamePipUpController")
        .method("onConfirmButtonClicked", &ChooseNamePipUpController::onConfirmButtonClicked);
}

}  // namespace tallowmir
