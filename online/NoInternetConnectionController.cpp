#include "online/NoInternetConnectionController.h"

#include "frontend/FadeAlphaCanvasGroup.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/CanvasGroup.h"

namespace tallowmir {

using platform::engine::Ref;
using platform::ui::CanvasGroup;

void NoInternetConnectionController::onEnable() {
    Ref<CanvasGroup> group = getComponent<CanvasGroup>();
    if (!group) return;
    group->alpha = 0;
    startRoutine(FadeAlphaCanvasGroup::alphaFadeTo(group, 1, alphaFadeTime, {}, {}, true));
}

// A routine ends with the object being disabled, so a fade-out cut short never removes the overlay later.
void NoInternetConnectionController::onDisable() { isClosingStarted = false; }

void NoInternetConnectionController::closeButtonClicked() { OnClosing(); }

void NoInternetConnectionController::OnClosing() {
    if (!isActiveAndEnabled() || isClosingStarted || gameObject().isDestroying()) return;
    Ref<CanvasGroup> group = getComponent<CanvasGroup>();
    if (!group) {
        gameObject().destroy();
        return;
    }
    isClosingStarted = true;
    startRoutine(fadeOutAndRemove(group));
}

platform::engine::Routine NoInternetConnectionController::fadeOutAndRemove(Ref<CanvasGroup> group) {
    // Waits for this fade's own end, not for the process-wide fade event that any other fade raises.
    co_await FadeAlphaCanvasGroup::alphaFadeTo(group, 0, alphaFadeTime, {}, {}, true);
    isClosingStarted = false;
    gameObject().destroy();
}

void NoInternetConnectionController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<NoInternetConnectionController>("NoInternetConnectionController")
        .field("alphaFadeTime", &NoInternetConnectionController::alphaFadeTime)
        .method("closeButtonClicked", &NoInternetConnectionController::closeButtonClicked)
        .method("OnClosing", &NoInternetConnectionController::OnClosing);
}

}  // namespace tallowmir
