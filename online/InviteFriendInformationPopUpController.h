#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace platform::engine {
class ComponentRegistry;
}
namespace platform::ui {
class Button;
class Text;
}

namespace tallowmir {

// Shows the inviter how its invite goes; its cancel button withdraws the invite.
class InviteFriendInformationPopUpController : public platform::engine::Behaviour {
public:
    platform::engine::Ref<platform::ui::Text> statusText;
    platform::engine::Ref<platform::ui::Button> cancelButton;

    void changeStatusText(const std::u16string& status);
    void cancelButtonClicked();
    // The friend said no: the pop-up goes and a notice takes its place.
    void gameWasDeclined();

    static void registerType(platform::engine::ComponentRegistry& registry);
};

}  // namespace tallowmir
