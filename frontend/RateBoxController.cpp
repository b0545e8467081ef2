/*
 * Handles the two buttons of the rating box. Both end in the same fade, whose callback destroys
 * the object; the rate button first opens the store address and saves the game state with the
 * rated mark.
 */
#include "frontend/RateBoxController.h"

#include "frontend/FadeAlphaCanvasGroup.h"
#include "platform/engine/Application.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/ui/CanvasGroup.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

void RateBoxController::awake() { engine().dontDestroyOnLoad(gameObject()); }

void RateBoxController::showRateBoxPopUp(const std::u16string&, const std::string&) {}

void RateBoxController::rateButtonClicked() {
    platform::engine::Application& app = platform::engine::Application::of(engine());
    app.openUrl(StoreListing::url(StoreListing::storeAddressOr(storeAddress), app.packageIdentifier()));
    // The mark has to be set before the save, or the saved data would lack it. Closing the box
    // leaves it as it was.
    GlobalVars::isGameRatedWithRateBox = true;
    GlobalVars::SaveGameData();
    fadeOutAndDestroy();
}

void RateBoxController::closeButtonClicked() { fadeOutAndDestroy(); }

void RateBoxController::fadeOutAndDestroy() {
    auto* group = getComponent<platform::ui::CanvasGroup>();
    // Without an alpha group the fade would end silently and leave the box on screen.
    if (!group) {
        gameObject().destroy();
        return;
    }
    // The Ref is empty once the box is gone, so a fade that ends after that destroys nothing.
    platform::engine::Ref<RateBoxController> self(this);
    startRoutine(FadeAlphaCanvasGroup::alphaFadeToWithCallBack(group, 0, 0.5f, [self] {
        if (self) self->gameObject().destroy();
    }));
}

void RateBoxController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<RateBoxController>("RateBoxController")
        .field("rateMessage", &RateBoxController::rateMessage)
        .field("storeAddress", &RateBoxController::storeAddress)
        .method("rateButtonClicked", &RateBoxController::rateButtonClicked)
        .method("closeButtonClicked", &RateBoxController::closeButtonClicked);
}

}  // namespace tallowmir
