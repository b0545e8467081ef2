/*
 * Fills a static text table from the built-in rows and answers lookups in the language held by
 * GlobalVars. Both start and GetLocalizedText call fillTable, whose emptiness test makes the
 * repeated calls harmless.
 */
#include "frontend/LocalizationDataDictionary.h"

#include "platform/engine/ComponentRegistry.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

void LocalizationDataDictionary::start() {
    _bulgarianFont = bulgarianFont;
    fillTable();
}

void LocalizationDataDictionary::fillTable() {
    if (!LocalizationDictionary.empty()) return;
    for (const BuiltInRow& row : builtInRows()) {
        LocalizationDataLanguagesObject languages;
        languages.English = row.english;
        languages.Bulgarian = row.bulgarian;
        // emplace keeps the first row if a key occurs twice.
        LocalizationDictionary.emplace(row.key, LocallizationObjectInDictionary(languages));
    }
}

std::u16string LocalizationDataDictionary::GetLocalizedText(const std::u16string& key) {
    fillTable();
    const auto it = LocalizationDictionary.find(key);
    if (it == LocalizationDictionary.end()) return key;
    const std::optional<std::u16string>& text = it->second.textFor(GlobalVars::languageChoosed);
    // With Russian chosen, a built-in row has no text, so the lookup returns the key and not the
    // row's English column.
    if (!text || text->empty()) return key;
    return *text;
}

void LocalizationDataDictionary::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<LocalizationDataDictionary>("LocalizationDataDictionary")
        .field("bulgarianFont", &LocalizationDataDictionary::bulgarianFont);
}

}  // namespace tallowmir
