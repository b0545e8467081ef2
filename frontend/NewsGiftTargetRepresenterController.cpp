/*
 * Turns a signed-up count and a goal into the fill of a progress bar, and gives back the gift
 * picture's sprite on destruction if it was made at run time.
 */
#include "frontend/NewsGiftTargetRepresenterController.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RuntimeSprites.h"

namespace tallowmir {

float NewsGiftTargetRepresenterController::progressOf(int signedPlayers, int goal) {
    // Tested first so that a goal of 0 with a count of 0 gives 1. Past both tests the goal is
    // above a positive count, so the division cannot meet zero: 25 of 100 gives 0.25.
    if (signedPlayers >= goal) return 1;
    if (signedPlayers <= 0) return 0;
    return static_cast<float>(signedPlayers) / static_cast<float>(goal);
}

void NewsGiftTargetRepresenterController::calculateProgress() {
    if (progressBarImage) progressBarImage->setFillAmount(progressOf(currentSignedPlayersNum, finalGoalNum));
}

void NewsGiftTargetRepresenterController::onDestroy() {
    // A sprite without a runtime name was not created through RuntimeSprites and is left alone.
    if (!giftImage || !platform::ui::RuntimeSprites::isRuntimeName(giftImage->sprite)) return;
    // find may return null, and then there is nothing to release from.
    if (auto* sprites = platform::ui::RuntimeSprites::find(engine())) sprites->release(giftImage->sprite);
}

void NewsGiftTargetRepresenterController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<NewsGiftTargetRepresenterController>("NewsGiftTargetRepresenterController")
        .field("giftImage", &NewsGiftTargetRepresenterController::giftImage)
        .field("goalProgressText", &NewsGiftTargetRepresenterController::goalProgressText)
        .field("progressBarImage", &NewsGiftTargetRepresenterController::progressBarImage)
        .field("signNowButtonText", &NewsGiftTargetRepresenterController::signNowButtonText)
        .field("finalGoalNum", &NewsGiftTargetRepresenterController::finalGoalNum);
}

}  // namespace tallowmir
