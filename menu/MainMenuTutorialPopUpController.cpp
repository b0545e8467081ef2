/*
 * Fills the tutorial bubble with its localized text, restarts the text's reveal when it has one,
 * and wires a tap on the bubble to destroy it.
 */
#include "menu/MainMenuTutorialPopUpController.h"

#include "frontend/LocalizationDataDictionary.h"
#include "frontend/TapTarget.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextReveal.h"

namespace tallowmir {

void MainMenuTutorialPopUpController::setupPopup(const std::u16string& text) {
    if (bubbleText) {
        bubbleText->text = LocalizationDataDictionary::GetLocalizedText(text);
        if (auto* reveal = bubbleText->gameObject().getComponent<platform::ui::TextReveal>()) reveal->replay();
    }
    // The tap handler keeps a Ref, not a raw pointer, so it can test that the bubble still exists
    // before destroying it.
    platform::engine::Ref<platform::engine::GameObject> bubble(&gameObject());
    makeTappable(gameObject(), [bubble] {
        if (bubble) bubble->destroy();
    });
}

void MainMenuTutorialPopUpController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<MainMenuTutorialPopUpController>("MainMenuTutorialPopUpController")
        .field("bubbleText", &MainMenuTutorialPopUpController::bubbleText);
}

}  // namespace tallowmir
