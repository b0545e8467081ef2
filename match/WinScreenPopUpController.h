#pragma once

// MINIMAL: a result screen that shows the win and its prize, until the result screens are built. Closing
// it leaves the boards on screen; its menu button returns to the main menu.

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace tallowmir {

class WinScreenPopUpController : public platform::engine::Behaviour {
public:
    platform::engine::Ref<platform::ui::Text> amountText;
    int winAmount = 0;

    void setWinAmount(int amount);
    void close() { gameObject().destroy(); }
    void backToMenu();

    static void registerType(platform::engine::ComponentRegistry& registry) {
        registry.add<WinScreenPopUpController>("WinScreenPopUpController")
            .field("amountText", &WinScreenPopUpController::amountText)
            .method("close", &WinScreenPopUpController::close)
            .method("backToMenu", &WinScreenPopUpController::backToMenu);
    }
};

}  // namespace tallowmir
