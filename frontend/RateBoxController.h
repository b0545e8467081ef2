#pragma once

#include <string>

#include "frontend/StoreListing.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

// Asks the player to rate the game. Rate opens the store listing and marks the game as rated; either button
// fades the box out and removes it. It survives scene loads until then.
class RateBoxController : public platform::engine::Behaviour {
public:
    platform::engine::Ref<platform::ui::Text> rateMessage;
    std::string storeAddress;  // empty: the configured store

    void awake() override;

    // Shows the template's own text; the message and the store id are not used.
    void showRateBoxPopUp(const std::u16string& message, const std::string& appleIDNum);
    void rateButtonClicked();
    void closeButtonClicked();

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    void fadeOutAndDestroy();
};

}  // namespace tallowmir
