/*
 * Copies a built row into its stored form and picks one language's text from it by enumeration
 * value.
 */
#include "frontend/LocallizationObjectInDictionary.h"

namespace tallowmir {

// A further language needs a field in both structs, an initializer here and a case in textFor.
// Without the initializer its text would stay null; without the case textFor would return English.
LocallizationObjectInDictionary::LocallizationObjectInDictionary(const LocalizationDataLanguagesObject& row)
    : English(row.English), Russian(row.Russian), Brasil(row.Brasil), Portugal(row.Portugal), Turkish(row.Turkish),
      Polish(row.Polish), Bulgarian(row.Bulgarian), German(row.German), France(row.France), Italian(row.Italian),
      Spanish(row.Spanish), Romanian(row.Romanian), Chinese(row.Chinese), Japan(row.Japan), Korean(row.Korean),
      Indian(row.Indian), Thailand(row.Thailand) {}

// The reference points into this row, so it must not outlive the row. An unset text comes back as
// an empty optional; the fallback to the key is GetLocalizedText's work.
const std::optional<std::u16string>& LocallizationObjectInDictionary::textFor(LanguagesAvailable language) const {
    switch (language) {
    case LanguagesAvailable::Russian: return Russian;
    case LanguagesAvailable::Brasil: return Brasil;
    case LanguagesAvailable::Portugal: return Portugal;
    case LanguagesAvailable::Turkish: return Turkish;
    case LanguagesAvailable::Polish: return Polish;
    case LanguagesAvailable::Bulgarian: return Bulgarian;
    case LanguagesAvailable::German: return German;
    case LanguagesAvailable::France: return France;
    case LanguagesAvailable::Italian: return Italian;
    case LanguagesAvailable::Spanish: return Spanish;
    case LanguagesAvailable::Romanian: return Romanian;
    case LanguagesAvailable::Chinese: return Chinese;
    case LanguagesAvailable::Japan: return Japan;
    case LanguagesAvailable::Korean: return Korean;
    case LanguagesAvailable::Indian: return Indian;
    case LanguagesAvailable::Thailand: return Thailand;
    default: return English;
    }
}

}  // namespace tallowmir
