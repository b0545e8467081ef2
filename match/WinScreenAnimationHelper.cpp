/*
 * Passes the ends of two clips on to the live win screen: the first shows the coins won, the
 * second shows the prompt and makes the screen tappable. With no win screen alive, both calls do
 * nothing.
 */
#include "match/WinScreenAnimationHelper.h"

#include "match/WinScreenPopUpController.h"
#include "platform/engine/ComponentRegistry.h"

namespace tallowmir {

void WinScreenAnimationHelper::winStartAnimationDone() {
    if (WinScreenPopUpController::instance) WinScreenPopUpController::instance->activateRewardText();
}

void WinScreenAnimationHelper::rewardAnimationDone() {
    if (WinScreenPopUpController::instance) WinScreenPopUpController::instance->activateTaptoContinue();
}

void WinScreenAnimationHelper::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<WinScreenAnimationHelper>("WinScreenAnimationHelper")
        .method("winStartAnimationDone", &WinScreenAnimationHelper::winStartAnimationDone)
        .method("rewardAnimationDone", &WinScreenAnimationHelper::rewardAnimationDone);
}

}  // namespace tallowmir
