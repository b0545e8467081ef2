/*
 * Fills a component registry with the online-play types by calling the static registerType of each
 * in turn. The animation components go in first, and just when the registry has no "Animator" yet,
 * so a caller that has already added them does not get them registered twice. Nothing is created
 * here; the function keeps no state of its own and works on the registry it is given.
 */
#include "online/OnlineComponents.h"

#include "online/ButtonPrices.h"
#include "online/FriendPlateController.h"
#include "online/FriendsController.h"
#include "online/InviteFriendInformationPopUpController.h"
#include "online/InternetCheckController.h"
#include "online/MultiplayerGameController.h"
#include "online/MultiplayerPopUpController.h"
#include "online/NoInternetConnectionController.h"
#include "online/NotificationPopUpController.h"
#include "online/PhotonChatController.h"
#include "online/SearchingForPlayersAnimationHelper.h"
#include "online/SearchingForPlayersPopUpController.h"
#include "platform/anim/AnimComponents.h"
#include "platform/engine/ComponentRegistry.h"

namespace tallowmir {

// The match registers the event handler and the countdown of its own scene.
void registerOnlineComponents(platform::engine::ComponentRegistry& registry) {
    // The searching pop-up's game-found picture plays a clip.
    if (!registry.find("Animator")) platform::anim::registerComponents(registry);
    // A new online component needs its own call in this list, next to a registerType that gives
    // its name and bound members.
    InternetCheckController::registerType(registry);
    MultiplayerGameController::registerType(registry);
    SearchingForPlayersPopUpController::registerType(registry);
    SearchingForPlayersAnimationHelper::registerType(registry);
    ButtonPrices::registerType(registry);
    MultiplayerPopUpController::registerType(registry);
    NoInternetConnectionController::registerType(registry);
    NotificationPopUpController::registerType(registry);
    PhotonChatController::registerType(registry);
    FriendsController::registerType(registry);
    FriendPlateController::registerType(registry);
    InviteFriendInformationPopUpController::registerType(registry);
}

}  // namespace tallowmir
