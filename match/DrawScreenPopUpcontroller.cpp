/*
 * Plays the draw cue when the screen starts and leaves it closed to taps until
 * popUpAnimationDone() runs. That method is registered by name, so it can be called from outside
 * the code.
 */
#include "match/DrawScreenPopUpcontroller.h"

#include "frontend/AudioManager.h"
#include "frontend/TapTarget.h"
#include "match/GameplayController.h"
#include "platform/engine/ComponentRegistry.h"

namespace tallowmir {

void DrawScreenPopUpcontroller::start() { AudioManager::playCue(AudioManager::DRAW); }

void DrawScreenPopUpcontroller::popUpAnimationDone() {
    if (tapToContinue) tapToContinue->setActive(true);
    // The tap comes later, when this component may be gone, so the handler checks a Ref instead of
    // using a bare this.
    platform::engine::Ref<DrawScreenPopUpcontroller> self(this);
    makeTappable(gameObject(), [self] {
        AudioManager::playCue(AudioManager::BUTTON_CLICK);
        if (GameplayController* match = GameplayController::Instance.get(); match && match->isGameOver) match->loadMainMenu();
        if (self) self->gameObject().destroy();
    });
}

void DrawScreenPopUpcontroller::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<DrawScreenPopUpcontroller>("DrawScreenPopUpcontroller")
        .field("tapToContinue", &DrawScreenPopUpcontroller::tapToContinue)
        .method("popUpAnimationDone", &DrawScreenPopUpcontroller::popUpAnimationDone);
}

}  // namespace tallowmir
