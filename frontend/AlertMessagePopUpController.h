#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace tallowmir {

// A message pop-up with one button, reduced to what the match sets until the dialogs are built.
class AlertMessagePopUpController : public platform::engine::Behaviour {
public:
    platform::engine::Ref<platform::ui::Text> messageText;
    platform::engine::Ref<platform::ui::Button> button;
    bool autoUnlockButton = true;

    void setMessage(const std::u16string& message) {
        shownMessage = message;
        if (messageText) messageText->text = message;
    }
    const std::u16string& message() const { return shownMessage; }
    // With false, the button stays locked until the code that opened the pop-up removes it.
    void stopAutoUnlockButton(bool unlock) {
        autoUnlockButton = unlock;
        if (button) button->interactable = unlock;
    }

    static void registerType(platform::engine::ComponentRegistry& registry) {
        registry.add<AlertMessagePopUpController>("AlertMessagePopUpController")
            .field("messageText", &AlertMessagePopUpController::messageText)
            .field("button", &AlertMessagePopUpController::button);
    }

private:
    std::u16string shownMessage;
};

}  // namespace tallowmir
