#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

// A message with a close button that unlocks 3 s after the alert starts (unless its owner turned that off
// and closes it itself). It fades in when enabled, survives scene loads, and closes with a fade-out of its
// own; other screens' fades never close it early.
class AlertMessagePopUpController : public platform::engine::Behaviour {
public:
    platform::engine::Ref<platform::ui::Text> alertMessageText;
    bool isButtonUnloced = false;
    bool isAutoUnlockActivated = true;
    float alphaFadeTime = 0.5f;
    bool isClosingStarted = false;

    void onEnable() override;
    void start() override;

    void setMessage(const std::u16string& message);
    const std::u16string& message() const { return shownMessage; }
    // With false the button never unlocks: the owner closes or removes the alert itself.
    void stopAutoUnlockButton(bool isAutoUnlockActive) { isAutoUnlockActivated = isAutoUnlockActive; }
    void DestroyClicked();
    void OnClosing();

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    platform::engine::Routine unlockLater();

    std::u16string shownMessage;
};

}  // namespace tallowmir
