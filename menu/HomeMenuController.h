#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Template.h"

namespace platform::engine {
class ComponentRegistry;
}
namespace platform::ui {
class Button;
class CanvasGroup;
}  // namespace platform::ui

namespace tallowmir {

// The centre panel of the main menu: the buttons that start play, the settings button, the hero
// customisation overlay, and each frame the tutorial match of a new account and the notice of a match lost
// by not reconnecting. While it exists the pop-up queue shows its pop-ups.
class HomeMenuController : public platform::engine::Behaviour {
public:
    static constexpr const char* kMultiplayerPopUp = "Prefabs/PopUpMenus/MultiplayerPopUp";
    static constexpr const char* kPracticePopUp = "Prefabs/PopUpMenus/ChooseDifficultyPopUp";
    static constexpr const char* kSettingsPopUp = "Prefabs/PopUpMenus/SettingsPopUp";
    static constexpr const char* kMatchScene = "InGame";
    static constexpr float kMatchDelaySeconds = 0.3f;

    // Scene data. The panel's buttons are wired when the panel is created.
    platform::engine::Ref<platform::ui::Button> multiplayerButton;
    platform::engine::Ref<platform::ui::Button> practiceButton;
    platform::engine::Ref<platform::ui::Button> settingsButton;
    platform::engine::Ref<platform::ui::Button> customizeHeroButton;
    platform::engine::Ref<platform::ui::Button> customizeHeroCloseButton;
    platform::engine::Template infoPopUp;
    platform::engine::Ref<platform::ui::CanvasGroup> CustomizeHeroMenu;
    platform::engine::Ref<platform::ui::CanvasGroup> BottomMenusHolder;
    platform::engine::Ref<platform::ui::CanvasGroup> BottomMenuCloseButton;
    float customizeFadeTime = 0.2f;
    platform::engine::Ref<platform::engine::GameObject> varnekButtonTutorialCanvas;

    int difficultyChosen = 0;
    bool tutorialStarted = false;

    void awake() override;
    void update() override;
    void onDestroy() override;

    void onMultiplayerButtonClicked();
    void onPracticeButtonClicked();
    void onSettingsMenuClicked();
    void openCustomizeHeroMenu();
    void closeCustomizeHeroMenu();
    void onDifficultyChooseInputDone(const std::string& text);
    void setDifficultyAndLoad();
    void loadGameScene();

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    void openPopUp(const char* path);
    void showLoadingOverlay(int splash);
    platform::engine::Routine loadMatch();
};

}  // namespace tallowmir
