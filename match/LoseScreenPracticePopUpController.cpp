/*
 * Shows a "tap to continue" hint once the pop-up's animation has finished, and only then makes the
 * pop-up's object tappable; the tap plays a click and destroys it.
 */
#include "match/LoseScreenPracticePopUpController.h"

#include "frontend/AudioManager.h"
#include "frontend/TapTarget.h"
#include "platform/engine/ComponentRegistry.h"

namespace tallowmir {

void LoseScreenPracticePopUpController::onAnimationDone() {
    if (tapToContinueText) tapToContinueText->setActive(true);
    // The handler runs long after this call, so it keeps a Ref and tests it before touching the
    // object.
    platform::engine::Ref<LoseScreenPracticePopUpController> self(this);
    makeTappable(gameObject(), [self] {
        AudioManager::playCue(AudioManager::BUTTON_CLICK);
        if (self) self->gameObject().destroy();
    });
}

void LoseScreenPracticePopUpController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<LoseScreenPracticePopUpController>("LoseScreenPracticePopUpController")
        .field("tapToContinueText", &LoseScreenPracticePopUpController::tapToContinueText)
        .method("onAnimationDone", &LoseScreenPracticePopUpController::onAnimationDone);
}

}  // namespace tallowmir
