#pragma once

#include <optional>
#include <string>

#include "frontend/LocalizationDataLanguagesObject.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

// A stored text-table row: a copy of all seventeen texts of a row built as LocalizationDataLanguagesObject.
struct LocallizationObjectInDictionary {
    LocallizationObjectInDictionary() = default;
    explicit LocallizationObjectInDictionary(const LocalizationDataLanguagesObject& row);

    // The text of one language; English for values outside the enumeration.
    const std::optional<std::u16string>& textFor(LanguagesAvailable language) const;

    std::optional<std::u16string> English;
    std::optional<std::u16string> Russian;
    std::optional<std::u16string> Brasil;
    std::optional<std::u16string> Portugal;
    std::optional<std::u16string> Turkish;
    std::optional<std::u16string> Polish;
    std::optional<std::u16string> Bulgarian;
    std::optional<std::u16string> German;
    std::optional<std::u16string> France;
    std::optional<std::u16string> Italian;
    std::optional<std::u16string> Spanish;
    std::optional<std::u16string> Romanian;
    std::optional<std::u16string> Chinese;
    std::optional<std::u16string> Japan;
    std::optional<std::u16string> Korean;
    std::optional<std::u16string> Indian;
    std::optional<std::u16string> Thailand;
};

}  // namespace tallowmir
