/*
 * Passes the end of the star clip and of the reward clip on to the lose screen held in
 * LoseScreenPopUpController::instance, opening the coins and then the tap prompt; with no live
 * screen, both calls do nothing.
 */
#include "match/LoseScreenAnimationHelper.h"

#include "match/LoseScreenPopUpController.h"
#include "platform/engine/ComponentRegistry.h"

namespace tallowmir {

void LoseScreenAnimationHelper::starAnimationDone() {
    if (LoseScreenPopUpController::instance) LoseScreenPopUpController::instance->activateRewardHolder();
}

void LoseScreenAnimationHelper::rewardAnimationDone() {
    if (LoseScreenPopUpController::instance) LoseScreenPopUpController::instance->activateTapTocontinue();
}

void LoseScreenAnimationHelper::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<LoseScreenAnimationHelper>("LoseScreenAnimationHelper")
        .method("starAnimationDone", &LoseScreenAnimationHelper::starAnimationDone)
        .method("rewardAnimationDone", &LoseScreenAnimationHelper::rewardAnimationDone);
}

}  // namespace tallowmir
