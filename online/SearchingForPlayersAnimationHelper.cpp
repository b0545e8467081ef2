/*
 * Hands the clip's closing event on to the pop-up: the event finds animationDone by the name
 * registered below, and with no controller set it does nothing.
 */
#include "online/SearchingForPlayersAnimationHelper.h"

#include "online/SearchingForPlayersPopUpController.h"
#include "platform/engine/ComponentRegistry.h"

namespace tallowmir {

void SearchingForPlayersAnimationHelper::animationDone() {
    if (controller) controller->animationReadyAndStartTheGame();
}

void SearchingForPlayersAnimationHelper::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<SearchingForPlayersAnimationHelper>("SearchingForPlayersAnimationHelper")
        .field("controller", &SearchingForPlayersAnimationHelper::controller)
        .method("animationDone", &SearchingForPlayersAnimationHelper::animationDone);
}

}  // namespace tallowmir
