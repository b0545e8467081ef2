/*
 * Plays a sound when the element is pushed deeper than the threshold, then stays silent until it
 * has risen above it again. At exactly 100 neither branch acts.
 */
#include "match/SinkingElementController.h"

#include "frontend/AudioManager.h"
#include "match/GameplayController.h"
#include "platform/engine/ComponentRegistry.h"

namespace tallowmir {

void SinkingElementController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<SinkingElementController>("SinkingElementController");
}

void SinkingElementController::update() {
    const float depth = gameObject().transform().localPosition().z;
    if (soundWasTriggered) {
        if (depth < kSoundDepth) soundWasTriggered = false;
        return;
    }
    const GameplayController* controller = GameplayController::Instance.get();
    // Nothing is latched at the start of the game, so a cell still deep afterwards sounds then.
    if (controller && controller->currentGameState != GameplayController::GameState::START_OF_GAME &&
        depth > kSoundDepth) {
        AudioManager::playCue(AudioManager::GRID_CELL_DOWN);
        soundWasTriggered = true;
    }
}

}  // namespace tallowmir
