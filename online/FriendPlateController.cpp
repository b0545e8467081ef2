/*
 * Fills one friend's row and opens that friend's statistics on a tap. Setup stores the id, paints
 * the online or offline look and hooks the taps; a tap then asks the back end for the public data
 * of the stored id, and the answer, arriving later, builds the statistics pop-up. The invite
 * button only gets its look here, its click being attached by the friends page. A downloaded
 * picture belongs to the plate, which releases it when another replaces it or when the plate is
 * destroyed.
 */
#include "online/FriendPlateController.h"

#include "backend/PlayFabManager.h"
#include "backend/PlayerStatsPopUpController.h"
#include "startup/PublicCloudDataJsonFormat.h"
#include "frontend/AudioManager.h"
#include "menu/MenuCanvasController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RuntimeSprites.h"
#include "platform/ui/Text.h"

namespace tallowmir {

using platform::engine::Log;

// Listeners are added and not taken off, so a plate is to be set up once; a second call would make
// one tap open the statistics twice.
void FriendPlateController::setupFriendPlate(bool isOnline, const std::u16string& name, const std::u16string& id) {
    if (playerName) playerName->text = name;
    _id = id;
    platform::engine::Ref<FriendPlateController> self(this);
    // The name and the picture are both optional, and each reacts only if its own object carries a
    // button. The callback holds a Ref and tests it, so a tap that outlives the plate does
    // nothing.
    for (platform::engine::GameObject* tapped : {playerName ? &playerName->gameObject() : nullptr,
                                                 playerImage ? &playerImage->gameObject() : nullptr}) {
        auto* button = tapped ? tapped->getComponent<platform::ui::Button>() : nullptr;
        if (button) button->onClick.addListener([self] {
            if (self) self->showUserData();
        });
    }
    const std::string& side = isOnline ? activeButtonSide : inactiveButtonSide;
    if (inviteButtonLeftSide) inviteButtonLeftSide->sprite = side;
    if (inviteButtonRightSide) inviteButtonRightSide->sprite = side;
    if (inviteButtonFiller) inviteButtonFiller->sprite = isOnline ? activeButtonFiller : inactiveButtonFiller;
    if (statusIcon) statusIcon->sprite = isOnline ? statusIconOnline : statusIconOffline;
    if (inviteButtonText) inviteButtonText->text = isOnline ? u"INVITE" : u"OFFLINE";
}

void FriendPlateController::showUserData() {
    // The end of a menu drag can arrive as a click and must not open a pop-up.
    if (MenuCanvasController::isMenuDragging()) {
        Log::warning("was dragging no click");
        return;
    }
    AudioManager::playCue(AudioManager::BUTTON_CLICK);
    platform::engine::Ref<platform::engine::GameObject> loading;
    if (!loadingPopUp.empty()) loading = engine().instantiate(loadingPopUp);
    if (!PlayFabManager::Instance) {
        // No request will run that could take over the loading pop-up, so it has to go here or it
        // would stay on screen.
        if (loading) loading->destroy();
        return;
    }
    platform::engine::Ref<FriendPlateController> self(this);
    PlayFabManager::Instance->getUserPublicData(
        _id,
        [self](const PublicCloudDataJsonFormat& data) {
            // The answer may come after the page was rebuilt and this plate destroyed; it is then
            // ignored.
            if (self) self->showPlayerStats(data);
        },
        loading);
}

void FriendPlateController::showPlayerStats(const PublicCloudDataJsonFormat& data) {
    if (playerStatsPopUpPrefab.empty()) return;
    platform::engine::GameObject* made = engine().instantiate(playerStatsPopUpPrefab);
    auto* popUp = made ? made->getComponentInChildren<PlayerStatsPopUpController>(true) : nullptr;
    if (!popUp) return;
    popUp->setupPopUp(playerName ? playerName->text : std::u16string(), data.gamesPlayed, data.gamesWon, data.gamesLost,
                      data.gamesDrawn, data.currentStreak, data.longestStreak, data.highestScore, data.fullGamesPlayed,
                      data.allScore, data.rankIndex, data.rankStars, false);
}

void FriendPlateController::showPicture(const std::string& spriteName) {
    if (!playerImage) {
        // The caller hands the sprite over, so a plate without an image must still release it.
        platform::ui::RuntimeSprites::of(engine()).release(spriteName);
        return;
    }
    // The former picture is given back before its name is overwritten, as ownPicture is the
    // plate's only record of it.
    if (!ownPicture.empty()) platform::ui::RuntimeSprites::of(engine()).release(ownPicture);
    ownPicture = spriteName;
    playerImage->sprite = spriteName;
}

void FriendPlateController::onDestroy() {
    if (ownPicture.empty()) return;
    // The store is looked up with find, which may yield nothing; the name is cleared either way,
    // so a repeated call releases nothing twice.
    if (auto* sprites = platform::ui::RuntimeSprites::find(engine())) sprites->release(ownPicture);
    ownPicture.clear();
}

void FriendPlateController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<FriendPlateController>("FriendPlateController")
        .field("inactiveButtonSide", &FriendPlateController::inactiveButtonSide)
        .field("inactiveButtonFiller", &FriendPlateController::inactiveButtonFiller)
        .field("activeButtonSide", &FriendPlateController::activeButtonSide)
        .field("activeButtonFiller", &FriendPlateController::activeButtonFiller)
        .field("statusIcon", &FriendPlateController::statusIcon)
        .field("statusIconOffline", &FriendPlateController::statusIconOffline)
        .field("statusIconOnline", &FriendPlateController::statusIconOnline)
        .field("playerName", &FriendPlateController::playerName)
        .field("playerImage", &FriendPlateController::playerImage)
        .field("inviteButton", &FriendPlateController::inviteButton)
        .field("inviteButtonText", &FriendPlateController::inviteButtonText)
        .field("inviteButtonLeftSide", &FriendPlateController::inviteButtonLeftSide)
        .field("inviteButtonRightSide", &FriendPlateController::inviteButtonRightSide)
        .field("inviteButtonFiller", &FriendPlateController::inviteButtonFiller)
        .field("playerStatsPopUpPrefab", &FriendPlateController::playerStatsPopUpPrefab)
        .field("loadingPopUp", &FriendPlateController::loadingPopUp);
}

}  // namespace tallowmir
