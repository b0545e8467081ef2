/*
 * Maps a button's code to a language, stores the choice in GlobalVars and passes control on.
 * chooseLanguage works in a fixed order: set the language, save, load the dictionary, then run the
 * callback, so the next step starts with the new language in place. goToMainMenu is a separate
 * route that neither saves nor runs the callback.
 */
#include "frontend/ChooseLanguageMenuController.h"

#include <utility>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace tallowmir {

// Matching is exact and case-sensitive: "EN" gives English, while "en" gives no language.
std::optional<LanguagesAvailable> ChooseLanguageMenuController::languageOfCode(const std::string& code) {
    static const std::pair<const char*, LanguagesAvailable> codes[] = {
        {"EN", LanguagesAvailable::English},  {"RU", LanguagesAvailable::Russian},
        {"BR", LanguagesAvailable::Brasil},   {"PT", LanguagesAvailable::Portugal},
        {"TU", LanguagesAvailable::Turkish},  {"PL", LanguagesAvailable::Polish},
        {"BG", LanguagesAvailable::Bulgarian}, {"DE", LanguagesAvailable::German},
        {"FR", LanguagesAvailable::France},   {"IT", LanguagesAvailable::Italian},
        {"ES", LanguagesAvailable::Spanish},  {"RO", LanguagesAvailable::Romanian},
        {"CN", LanguagesAvailable::Chinese},  {"JP", LanguagesAvailable::Japan},
        {"KR", LanguagesAvailable::Korean},   {"IN", LanguagesAvailable::Indian},
        {"TH", LanguagesAvailable::Thailand},
    };
    for (const auto& [name, language] : codes)
        if (code == name) return language;
    return std::nullopt;
}

void ChooseLanguageMenuController::chooseLanguage(const std::string& code) {
    // For a code such as "XX" only a warning is logged here; the save, the dictionary load and the
    // callback below still happen with the previous language.
    if (const auto language = languageOfCode(code)) GlobalVars::languageChoosed = *language;
    else platform::engine::Log::warning("language code '" + code + "' unknown; the language stays");
    GlobalVars::isLanguageChoosed = true;
    // Saving and loading take no arguments and work from global state, so the language and the
    // flag must be set before them.
    GlobalVars::SaveGameData();
    GlobalVars::loadDictionary();
    if (callback) {
        // A copy: the step may replace the callback or remove the pop-up.
        const std::function<void()> step = callback;
        // The callback is not cleared afterwards, so a second choice runs it again unless the step
        // replaced it.
        step();
    }
}

void ChooseLanguageMenuController::goToMainMenu() { startRoutine(loadMainMenu()); }

// Runs as a routine so that the wait does not block the frame.
platform::engine::Routine ChooseLanguageMenuController::loadMainMenu() {
    co_await waitSeconds(0.3f);
    engine().loadScene("MainMenu");
}

void ChooseLanguageMenuController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<ChooseLanguageMenuController>("ChooseLanguageMenuController")
        .method("chooseLanguage", &ChooseLanguageMenuController::chooseLanguage)
        .method("goToMainMenu", &ChooseLanguageMenuController::goToMainMenu);
}

}  // namespace tallowmir
