#pragma once

#include <optional>
#include <string>

namespace tallowmir {

// A text-table row being built: one text per language, named after LanguagesAvailable; unset texts are null.
struct LocalizationDataLanguagesObject {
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
