#pragma once

#include <map>
#include <string>
#include <vector>

#include "frontend/LocallizationObjectInDictionary.h"
#include "platform/engine/Behaviour.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

// The one text table of the user interface, keyed by the English text as the screens carry it. Only English
// and Bulgarian have texts; every other language shows the English ones. The table is filled once per run, at
// the latest by the first lookup, so it never matters which component starts first.
class LocalizationDataDictionary : public platform::engine::Behaviour {
public:
    static inline std::map<std::u16string, LocallizationObjectInDictionary> LocalizationDictionary;
    // The Cyrillic font the dynamic texts switch to in Bulgarian; copied from the scene's bulgarianFont.
    static inline std::string _bulgarianFont;

    std::string bulgarianFont = "DejaVuSansCondensed";

    void start() override;

    // The text of the chosen language for a key; the key itself when there is no row or no text for it.
    static std::u16string GetLocalizedText(const std::u16string& key);
    // Adds the built-in rows when the table is still empty.
    static void fillTable();

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    struct BuiltInRow {
        const char16_t* key;
        const char16_t* english;
        const char16_t* bulgarian;
    };
    static const std::vector<BuiltInRow>& builtInRows();
};

}  // namespace tallowmir
