#pragma once

// MINIMAL: a result screen that shows the loss and the stake lost, until the result screens are built.
// Closing it leaves the boards on screen; its menu button returns to the main menu.

#include "platform/engine/Behaviour.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace tallowmir {

class LoseScreenPopUpController : public platform::engine::Behaviour {
public:
    platform::engine::Ref<platform::ui::Text> amountText;
    int loseAmount = 0;
    bool isFullFiller = false;
    bool forfeited = false;

    void setLoseAmount(int amount, bool isFullFiller);
    void wasForfeit() { forfeited = true; }
    void close() { gameObject().destroy(); }
    void backToMenu();

    static void registerType(platform::engine::ComponentRegistry& registry) {
        registry.add<LoseScreenPopUpController>("LoseScreenPopUpController")
            .field("amountText", &LoseScreenPopUpController::amountText)
            .method("close", &LoseScreenPopUpController::close)
            .method("backToMenu", &LoseScreenPopUpController::backToMenu);
    }
};

}  // namespace tallowmir
