/*
 * Keeps a changing text translated by comparing it after each update with the last result it
 * wrote. The current content serves as the dictionary key, and whatever comes back replaces it.
 */
#include "frontend/LocalizeDynamicTextField.h"

#include "frontend/LocalizationDataDictionary.h"
#include "platform/engine/ComponentRegistry.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

void LocalizeDynamicTextField::start() {
    textField = getComponent<platform::ui::Text>();
    textM = getComponent<platform::ui::TextMesh>();
    if (chosenText()) localise();
}

void LocalizeDynamicTextField::lateUpdate() {
    const std::u16string* text = chosenText();
    if (text && *text != lastTextValue) localise();
}

std::u16string* LocalizeDynamicTextField::chosenText() {
    if (textField && !textField->text.empty()) return &textField->text;
    if (textM && !textM->text.empty()) return &textM->text;
    return nullptr;
}

// Makes the same tests in the same order as chosenText, so that text and font belong to the same
// component.
std::string* LocalizeDynamicTextField::chosenFont() {
    if (textField && !textField->text.empty()) return &textField->font;
    if (textM && !textM->text.empty()) return &textM->font;
    return nullptr;
}

// Dereferences both pointers unchecked, so callers must first see a non-null chosenText.
void LocalizeDynamicTextField::localise() {
    std::u16string* text = chosenText();
    std::string* font = chosenFont();
    *text = LocalizationDataDictionary::GetLocalizedText(*text);
    // Remembers the translation, not the key; otherwise lateUpdate would see its own output as a
    // change and look it up again.
    lastTextValue = *text;
    // An unset font name is no font: the text keeps the one it has.
    if (GlobalVars::languageChoosed == LanguagesAvailable::Bulgarian && !LocalizationDataDictionary::_bulgarianFont.empty())
        *font = LocalizationDataDictionary::_bulgarianFont;
}

void LocalizeDynamicTextField::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<LocalizeDynamicTextField>("LocalizeDynamicTextField");
}

}  // namespace tallowmir
