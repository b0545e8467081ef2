#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Behaviour.h"
#include "startup/GlobalVars.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

// The language pop-up: a choice stores and saves the language, reloads its word lists and then calls the
// step its opener handed over, if any.
class ChooseLanguageMenuController : public platform::engine::Behaviour {
public:
    std::function<void()> callback;

    // The language of a two-letter code of the pop-up's buttons ("EN", "BG", ...), or none.
    static std::optional<LanguagesAvailable> languageOfCode(const std::string& code);

    void setupCallbackWhenLanguageWasChosen(std::function<void()> action) { callback = std::move(action); }
    // An unknown code keeps the language but still counts as a choice.
    void chooseLanguage(const std::string& code);
    // Loads "MainMenu" 0.3 s later, for an opener that hands no step of its own.
    void goToMainMenu();

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    platform::engine::Routine loadMainMenu();
};

}  // namespace tallowmir
