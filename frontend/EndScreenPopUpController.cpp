/*
 * Shows a coloured message and destroys its own object when closed. awake wires the button to
 * closePopUp, which is also registered by name, so both routes end the same way.
 */
#include "frontend/EndScreenPopUpController.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace tallowmir {

void EndScreenPopUpController::awake() {
    if (!closeButton) return;
    // The button holds this listener, so it keeps a checked Ref instead of a bare pointer to the
    // pop-up.
    platform::engine::Ref<EndScreenPopUpController> self(this);
    closeButton->onClick.addListener([self] {
        if (self) self->closePopUp();
    });
}

void EndScreenPopUpController::setupEndScreenPopUp(const std::u16string& message, platform::ui::Color textColor) {
    // Without a text component the message and colour are dropped, not kept for later.
    if (!endText) return;
    endText->text = message;
    endText->color = textColor;
}

void EndScreenPopUpController::closePopUp() { gameObject().destroy(); }

void EndScreenPopUpController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<EndScreenPopUpController>("EndScreenPopUpController")
        .field("endText", &EndScreenPopUpController::endText)
        .field("closeButton", &EndScreenPopUpController::closeButton)
        .method("closePopUp", &EndScreenPopUpController::closePopUp);
}

}  // namespace tallowmir
