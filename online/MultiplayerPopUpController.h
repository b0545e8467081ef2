#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"

namespace platform::ui {
class Text;
}

namespace tallowmir {

class ButtonPrices;

// The stake pop-up: one button per stake, enabled for the stakes the player's coins cover once the
// balance is known and the client may matchmake; a click starts a search under the searching pop-up.
class MultiplayerPopUpController : public platform::engine::Behaviour {
public:
    static inline platform::engine::Ref<MultiplayerPopUpController> isntance;

    std::string activeButtonSide;
    std::string activeButtonFill;
    std::string inactiveButtonSide;
    std::string inactiveButtonFill;
    std::vector<platform::engine::Ref<ButtonPrices>> buttonPrices;
    platform::engine::Template searcingForPlayersPopUp;

    void awake() override;
    void onDestroy() override;

    void findMPGame(platform::ui::Text* mpText, int pay, int time);
    void activateAvailableButtons();
    void disableAllButtons();
    void currencyUpdateReady();
    void onCrossButtonClicked();

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    void activate(ButtonPrices& button);
    void disable(ButtonPrices& button);
};

}  // namespace tallowmir
