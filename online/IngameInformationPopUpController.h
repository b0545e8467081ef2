#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace platform::ui {
class Text;
}

namespace tallowmir {

// The pop-up of a match whose opponent left the room: counts down 40 s for the opponent to rejoin, then
// gives the match to the player who stayed; a rejoin closes it a second after saying so.
class IngameInformationPopUpController : public platform::engine::Behaviour {
public:
    std::u16string PlayerName;
    platform::engine::DateTime started;
    bool isSet = false;
    platform::engine::Ref<platform::ui::Text> informationText;
    int secondsToWait = 40;
    bool isPlayerReconnected = false;
    bool dontUpdate = false;

    void setupPopUp(const std::u16string& name);
    void playerReconnected();
    void update() override;

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    void setText(const std::u16string& text);
    void becomeCloseButton();
    platform::engine::Routine closeAfterRejoin();
};

}  // namespace tallowmir
