/*
 * Uses the content of the object's Text component as a dictionary key and writes the result back;
 * a missing component or empty text is left alone.
 */
#include "frontend/LocalizeTextField.h"

#include "frontend/LocalizationDataDictionary.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Text.h"

namespace tallowmir {

void LocalizeTextField::start() {
    auto* text = getComponent<platform::ui::Text>();
    if (text && !text->text.empty()) text->text = LocalizationDataDictionary::GetLocalizedText(text->text);
}

void LocalizeTextField::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<LocalizeTextField>("LocalizeTextField");
}

}  // namespace tallowmir
