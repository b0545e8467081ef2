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

// The main menu's settings: sound and in-match instructions on and off (saved at each tap), the game
// language (which also moves the player to that language's lobby and reloads the menu once its words are
// loaded), log-out after a question, and the privacy policy in the browser.
class SettingsPopUpController : public platform::engine::Behaviour {
public:
    static constexpr const char* kTemplatePath = "Prefabs/PopUpMenus/SettingsPopUp";
    static constexpr float kFadeTime = 0.2f;

    platform::engine::Ref<platform::engine::GameObject> bulgarianTick;
    platform::engine::Ref<platform::engine::GameObject> englishTick;
    bool isInitialTick = true;
    platform::engine::Template loadingPopUpInst;
    platform::engine::Ref<platform::ui::Button> sounds;
    platform::engine::Ref<platform::engine::GameObject> soundsON;
    platform::engine::Template questionPopUp;
    platform::engine::Ref<platform::ui::Button> instrunctions;
    platform::engine::Ref<platform::engine::GameObject> instructionsON;
    platform::engine::Ref<platform::ui::CanvasGroup> questionPopUpInst;
    std::string privacyPolicyAddress;

    void awake() override;

    void onEnglishFlagClicked();
    void onBulgarianFlagClicked();
    void onLogOutclicked();
    void onCrossButtonClicked();
    void onPrivacyPolicyClciked();
    void toggleSound();
    void toggleInstructions();

    void setTick();
    void setSound();
    void setInstructions();
    void onLogOutConfirmed();
    void onLogOutDeclined();

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    void changeLanguage(int language);
    platform::engine::Routine reloadMainMenu();
    bool reloading = false;
};

}  // namespace tallowmir
