/*
 * Shows the progress of a sent invite and closes in one of two ways: the player's cancel also
 * withdraws the invite through the chat controller, while a refusal just removes the pop-up.
 */
#include "online/InviteFriendInformationPopUpController.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "online/PhotonChatController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace tallowmir {

void InviteFriendInformationPopUpController::changeStatusText(const std::u16string& status) {
    if (statusText) statusText->text = status;
}

void InviteFriendInformationPopUpController::cancelButtonClicked() {
    // A second tap while the destruction is pending would otherwise withdraw the invite twice.
    if (gameObject().isDestroying()) return;
    if (PhotonChatController::instance) PhotonChatController::instance->cancelGameInvite();
    gameObject().destroy();
}

// No cancelGameInvite here, since the friend has already answered and there is nothing left to
// withdraw.
void InviteFriendInformationPopUpController::gameWasDeclined() { gameObject().destroy(); }

void InviteFriendInformationPopUpController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<InviteFriendInformationPopUpController>("InviteFriendInformationPopUpController")
        .field("statusText", &InviteFriendInformationPopUpController::statusText)
        .field("cancelButton", &InviteFriendInformationPopUpController::cancelButton)
        .method("cancelButtonClicked", &InviteFriendInformationPopUpController::cancelButtonClicked);
}

}  // namespace tallowmir
