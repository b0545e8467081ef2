/*
 * Drives a prompt that opens the app's store page and, unless the update is forced, then removes
 * its own object. showUpdatePopUp stores whether the update is forced, and both button handlers
 * read that flag later, so it has to run before a tap for a forced prompt to hold. The handlers
 * and scene fields are registered by name.
 */
#include "frontend/UpdateAvailableController.h"

#include "platform/engine/Application.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"

namespace tallowmir {

void UpdateAvailableController::awake() { engine().dontDestroyOnLoad(gameObject()); }

void UpdateAvailableController::showUpdatePopUp(const std::u16string& message, bool isForced, const std::string&) {
    forceUpdate = isForced;
    if (updateMessage) updateMessage->text = message;
    if (isForced && closeButton) closeButton->gameObject().setActive(false);
}

void UpdateAvailableController::updateButtonClicked() {
    platform::engine::Application& app = platform::engine::Application::of(engine());
    app.openUrl(StoreListing::url(StoreListing::storeAddressOr(storeAddress), app.packageIdentifier()));
    // A forced prompt stays after the store opens, so a player who comes back without updating
    // still meets it.
    if (!forceUpdate) gameObject().destroy();
}

void UpdateAvailableController::closeButtonClicked() {
    if (!forceUpdate) gameObject().destroy();
}

void UpdateAvailableController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<UpdateAvailableController>("UpdateAvailableController")
        .field("updateMessage", &UpdateAvailableController::updateMessage)
        .field("closeButton", &UpdateAvailableController::closeButton)
        .field("updateButton", &UpdateAvailableController::updateButton)
        .field("storeAddress", &UpdateAvailableController::storeAddress)
        .method("updateButtonClicked", &UpdateAvailableController::updateButtonClicked)
        .method("closeButtonClicked", &UpdateAvailableController::closeButtonClicked);
}

}  // namespace tallowmir
