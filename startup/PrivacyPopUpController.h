#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Color.h"

namespace platform::engine {
class ComponentRegistry;
}
namespace platform::ui {
class Image;
class Text;
}

namespace tallowmir {

// The privacy pop-up "Prefabs/PopUpMenus/PrivacyAndTermsPopUp": the consent switch lights up the accept
// button; accepting (only while the switch is on) saves the consent and moves on to the language step or the
// main menu.
class PrivacyPopUpController : public platform::engine::Behaviour {
public:
    static constexpr float kMainMenuDelaySeconds = 0.3f;

    // Scene data: the accept button's pictures and caption.
    platform::engine::Ref<platform::ui::Image> buttonLeftCorner;
    platform::engine::Ref<platform::ui::Image> buttonRightCorner;
    platform::engine::Ref<platform::ui::Image> buttonFiller;
    std::string inactiveCorner;
    std::string inactiveFiller;
    std::string activeCorner;
    std::string activeFiller;
    platform::engine::Ref<platform::ui::Text> buttonText;
    platform::ui::Color inactiveButtonTextColor;
    platform::ui::Color activeButtonTextColor;

    void toggleButton(bool isOn);
    void acceptTerms();
    void goToMainMenu();

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    platform::engine::Routine loadMainMenu();
    bool consentGiven = false;
    bool accepted = false;
};

}  // namespace tallowmir
