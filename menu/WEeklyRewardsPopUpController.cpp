/*
 * Sets up the weekly-rewards pop-up and takes it down again. On awake it gives the plates their
 * gold, index and closing callback, and blocks the menu's touch handler; a confirmed claim returns
 * through that callback to destroyOnClaim, while a failed one shows a short notice and leaves the
 * pop-up open. The touchBlockRaised flag lets the block be lowered once, whether the pop-up closes
 * by a claim or is destroyed otherwise.
 */
#include "menu/WEeklyRewardsPopUpController.h"

#include "frontend/FadeAlphaCanvasGroup.h"
#include "menu/MenuCanvasController.h"
#include "menu/WeeklyRewardsDayPlateController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"

namespace tallowmir {

void WEeklyRewardsPopUpController::awake() {
    // This must come before the plates are set up, because they fetch their sprites through the
    // instance.
    instance = this;
    platform::engine::Ref<WEeklyRewardsPopUpController> self(this);
    // Stops at the shorter list: with five plates only the first five amounts are used. An empty
    // slot is skipped without shifting the days of the plates after it.
    for (std::size_t i = 0; i < dayPlates.size() && i < WeeklyRewardsDataClass::goldRewardByDay.size(); ++i)
        if (dayPlates[i])
            dayPlates[i]->setupDayPlate(WeeklyRewardsDataClass::goldRewardByDay[i], static_cast<int>(i), [self] {
                if (self) self->destroyOnClaim();
            });
    if (MenuCanvasController::Instance) {
        MenuCanvasController::raiseFlagForDisableMenuTouchHandler();
        touchBlockRaised = true;
    }
}

void WEeklyRewardsPopUpController::destroyOnClaim() {
    if (closing) return;
    closing = true;
    // The block is lowered as the fade begins, so the menu answers again while the pop-up is still
    // disappearing. Clearing the flag keeps onDestroy from lowering it a second time.
    if (touchBlockRaised && MenuCanvasController::Instance) MenuCanvasController::lowerFlagForDisableMenuTouchHandler();
    touchBlockRaised = false;
    if (!canvasGroup) {
        gameObject().destroy();
        return;
    }
    platform::engine::Ref<WEeklyRewardsPopUpController> self(this);
    startRoutine(FadeAlphaCanvasGroup::alphaFadeToWithCallBack(canvasGroup, 0, 0.5f, [self] {
        if (self) self->gameObject().destroy();
    }));
}

void WEeklyRewardsPopUpController::showClaimError(const platform::engine::Template& errorPopUp) {
    // While one notice is showing, a further failed claim does not put another on top of it.
    if (claimError || errorPopUp.empty()) return;
    claimError = engine().instantiate(errorPopUp);
    if (claimError) startRoutine(removeClaimErrorLater());
}

platform::engine::Routine WEeklyRewardsPopUpController::removeClaimErrorLater() {
    co_await waitSeconds(kClaimErrorSeconds);
    // The notice may already be gone by the time the wait ends.
    if (claimError) claimError->destroy();
}

void WEeklyRewardsPopUpController::onDestroy() {
    // The notice is instantiated as an object of its own, so it is removed here in case the pop-up
    // goes before the 1.85 seconds are over.
    if (claimError) claimError->destroy();
    // Taken away by a scene load before any claim: the menu must not stay blocked.
    if (touchBlockRaised && MenuCanvasController::Instance) MenuCanvasController::lowerFlagForDisableMenuTouchHandler();
    // A newer pop-up may have taken over the instance in its awake, and that reference must
    // survive this one's end.
    if (instance.get() == this) instance = nullptr;
}

void WEeklyRewardsPopUpController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<WEeklyRewardsPopUpController>("WEeklyRewardsPopUpController")
        .field("dayPlates", &WEeklyRewardsPopUpController::dayPlates)
        .field("inactiveButtonSide", &WEeklyRewardsPopUpController::inactiveButtonSide)
        .field("inactiveButtonFill", &WEeklyRewardsPopUpController::inactiveButtonFill)
        .field("pendingPlateSide", &WEeklyRewardsPopUpController::pendingPlateSide)
        .field("pendingPlateFill", &WEeklyRewardsPopUpController::pendingPlateFill)
        .field("collectedPlateSide", &WEeklyRewardsPopUpController::collectedPlateSide)
        .field("collectedPlateFill", &WEeklyRewardsPopUpController::collectedPlateFill)
        .field("rewardPlateSide", &WEeklyRewardsPopUpController::rewardPlateSide)
        .field("rewardPlateFill", &WEeklyRewardsPopUpController::rewardPlateFill)
        .field("getCoinsPopUp", &WEeklyRewardsPopUpController::getCoinsPopUp)
        .field("canvasGroup", &WEeklyRewardsPopUpController::canvasGroup);
}

}  // namespace tallowmir
