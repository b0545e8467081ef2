/*
 * Holds back a new total until the label's change animation calls for it, then writes it and plays
 * the cue. setScore has to come before that event, or the old number is written again.
 */
#include "match/ScoreAnimationHelper.h"

#include "frontend/AudioManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Text.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

void ScoreAnimationHelper::onChangeTextFrameEvent() {
    if (auto* label = getComponent<platform::ui::Text>()) label->text = GlobalVars::intToString(scoreToSet);
    AudioManager::playCue(AudioManager::SCORE_CHANGE);
}

void ScoreAnimationHelper::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<ScoreAnimationHelper>("ScoreAnimationHelper")
        .method("onChangeTextFrameEvent", &ScoreAnimationHelper::onChangeTextFrameEvent);
}

}  // namespace tallowmir
