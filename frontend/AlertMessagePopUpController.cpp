/*
 * Runs an alert from fade-in to removal. Enabling starts the fade-in, and start launches the timer
 * that sets isButtonUnloced. DestroyClicked respects that flag, while OnClosing ignores it so that
 * an owner can close the alert at any time. The object is destroyed only after the fade-out ends,
 * or at once if it has no CanvasGroup.
 */
#include "frontend/AlertMessagePopUpController.h"

#include "frontend/FadeAlphaCanvasGroup.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/ui/CanvasGroup.h"

namespace tallowmir {

using platform::engine::Ref;
using platform::ui::CanvasGroup;

void AlertMessagePopUpController::onEnable() {
    if (CanvasGroup* group = getComponent<CanvasGroup>()) {
        // The fade begins from the group's current alpha, so it has to be zeroed before the
        // routine starts.
        group->alpha = 0;
        startRoutine(FadeAlphaCanvasGroup::alphaFadeTo(group, 1, alphaFadeTime));
    }
}

void AlertMessagePopUpController::start() {
    engine().dontDestroyOnLoad(gameObject());
    startRoutine(unlockLater());
}

platform::engine::Routine AlertMessagePopUpController::unlockLater() {
    co_await waitSeconds(3);
    // The setting is read after the wait, so turning auto-unlock off during those 3 s still takes
    // effect.
    if (isAutoUnlockActivated) isButtonUnloced = true;
}

void AlertMessagePopUpController::setMessage(const std::u16string& message) {
    shownMessage = message;
    if (alertMessageText) alertMessageText->text = message;
}

void AlertMessagePopUpController::DestroyClicked() {
    if (isButtonUnloced) OnClosing();
}

void AlertMessagePopUpController::OnClosing() {
    // A second request during the fade-out stops here, so only one fade and one destroy are
    // started.
    if (isDestroying() || !isActiveAndEnabled() || isClosingStarted) return;
    CanvasGroup* group = getComponent<CanvasGroup>();
    if (!group) {
        gameObject().destroy();
        return;
    }
    isClosingStarted = true;
    // The callback runs at the end of the fade, when the alert may already be gone; the Ref lets
    // it check.
    Ref<AlertMessagePopUpController> self(this);
    startRoutine(FadeAlphaCanvasGroup::alphaFadeToWithCallBack(group, 0, alphaFadeTime, [self] {
        if (!self) return;
        self->gameObject().destroy();
        self->isClosingStarted = false;
    }));
}

void AlertMessagePopUpController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<AlertMessagePopUpController>("AlertMessagePopUpController")
        .field("alertMessageText", &AlertMessagePopUpController::alertMessageText)
        .field("alphaFadeTime", &AlertMessagePopUpController::alphaFadeTime)
        .method("DestroyClicked", &AlertMessagePopUpController::DestroyClicked)
        .method("OnClosing", &AlertMessagePopUpController::OnClosing);
}

}  // namespace tallowmir
