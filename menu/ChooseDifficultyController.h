#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace platform::engine {
class ComponentRegistry;
}
namespace platform::ui {
class Slider;
}

namespace tallowmir {

// The practice set-up pop-up: the bot level and the move timer, written to the global state as soon as
// they change, and a start button that opens the match against the bot.
class ChooseDifficultyController : public platform::engine::Behaviour {
public:
    static constexpr const char* kTemplatePath = "Prefabs/PopUpMenus/ChooseDifficultyPopUp";
    static constexpr const char* kMatchScene = "InGame";
    static constexpr float kMatchDelaySeconds = 0.3f;

    int difficultyChosen = 0;
    int timerChosen = 0;
    platform::engine::Ref<platform::ui::Slider> difficultySlider;
    platform::engine::Ref<platform::ui::Slider> timerSlider;
    platform::engine::Ref<platform::engine::GameObject> easyRadioButton;
    platform::engine::Ref<platform::engine::GameObject> mediumRadioButton;
    platform::engine::Ref<platform::engine::GameObject> hardRadioButton;
    platform::engine::Ref<platform::engine::GameObject> insaneRadioButton;
    platform::engine::Ref<platform::engine::GameObject> obsceneRadioButton;
    platform::engine::Ref<platform::engine::GameObject> infinityRadioButton;
    platform::engine::Ref<platform::engine::GameObject> sec45RadioButton;
    platform::engine::Ref<platform::engine::GameObject> sec30RadioButton;
    platform::engine::Ref<platform::engine::GameObject> sec15RadioButton;

    void awake() override;

    void difficultyChosed();
    void timerChosed();
    void startButtonClicked();
    void cancelButtonClicked();
    void loadGameScene();
    void lightUpRadioButtons();

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    platform::engine::Routine loadMatch();
    // The touch block raised at creation is lowered once, by start or by cancel.
    bool blockLowered = false;
    bool starting = false;
};

}  // namespace tallowmir
