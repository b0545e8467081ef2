#pragma once

#include "platform/engine/Behaviour.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

// On the total score label: the score to write when the label's change animation reaches its frame event.
class ScoreAnimationHelper : public platform::engine::Behaviour {
public:
    int scoreToSet = 0;

    void setScore(int score) { scoreToSet = score; }
    // Called by the change animation's frame event.
    void onChangeTextFrameEvent();

    static void registerType(platform::engine::ComponentRegistry& registry);
};

}  // namespace tallowmir
