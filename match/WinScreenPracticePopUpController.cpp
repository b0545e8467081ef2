/*
 * Waits for the opening clip's end, then shows the prompt and makes the whole screen tappable. The
 * tap asks for the main menu first if the opponent left, and then destroys the screen.
 */
#include "match/WinScreenPracticePopUpController.h"

#include "frontend/AudioManager.h"
#include "frontend/TapTarget.h"
#include "match/GameplayController.h"
#include "platform/engine/ComponentRegistry.h"

namespace tallowmir {

void WinScreenPracticePopUpController::PopAnimationIsDone() {
    if (tapToContinueText) tapToContinueText->setActive(true);
    platform::engine::Ref<WinScreenPracticePopUpController> self(this);
    makeTappable(gameObject(), [self] {
        AudioManager::playCue(AudioManager::BUTTON_CLICK);
        if (GameplayController* match = GameplayController::Instance.get(); match && match->wasOpponentRetired)
            match->loadMainMenu();
        // The handler holds a Ref and tests it here, since the screen may already be gone after
        // the call above.
        if (self) self->gameObject().destroy();
    });
}

void WinScreenPracticePopUpController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<WinScreenPracticePopUpController>("WinScreenPracticePopUpController")
        .field("tapToContinueText", &WinScreenPracticePopUpController::tapToContinueText)
        .method("PopAnimationIsDone", &WinScreenPracticePopUpController::PopAnimationIsDone);
}

}  // namespace tallowmir
