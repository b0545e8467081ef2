#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace platform::engine {
class ComponentRegistry;
}
namespace platform::ui {
class Text;
}

namespace tallowmir {

// Stands in for the main menu until it exists: the bot level and the move timer of a practice match, and
// a start button that loads the match scene the way the practice set-up does.
class MainMenuPlaceholderController : public platform::engine::Behaviour {
public:
    static constexpr const char* kMatchScene = "InGame";
    static constexpr float kMatchDelaySeconds = 0.3f;

    // Scene data.
    platform::engine::Ref<platform::ui::Text> levelText;
    platform::engine::Ref<platform::ui::Text> timerText;

    void start() override;
    void nextBotLevel();
    void nextTimer();
    void startPracticeMatch();

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    void showChoices();
    platform::engine::Routine loadMatch();
    bool starting = false;
};

}  // namespace tallowmir
