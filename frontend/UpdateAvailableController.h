#pragma once

#include <string>

#include "frontend/StoreListing.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

// The update prompt. Update opens the store listing; a forced prompt has no close button and stays over every
// screen for the rest of the run, an optional one goes on either button. It survives scene loads.
class UpdateAvailableController : public platform::engine::Behaviour {
public:
    bool forceUpdate = false;
    platform::engine::Ref<platform::ui::Text> updateMessage;
    platform::engine::Ref<platform::ui::Button> closeButton;
    platform::engine::Ref<platform::ui::Button> updateButton;
    std::string storeAddress;  // empty: the configured store

    void awake() override;

    // The store id is not used.
    void showUpdatePopUp(const std::u16string& message, bool isForced, const std::string& appleIDNum);
    void updateButtonClicked();
    void closeButtonClicked();

    static void registerType(platform::engine::ComponentRegistry& registry);
};

}  // namespace tallowmir
