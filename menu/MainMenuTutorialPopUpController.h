#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace platform::engine {
class ComponentRegistry;
}
namespace platform::ui {
class Text;
}

namespace tallowmir {

// The hero's speech bubble of the main menu's tutorial: one text, and a tap anywhere on it closes it.
class MainMenuTutorialPopUpController : public platform::engine::Behaviour {
public:
    platform::engine::Ref<platform::ui::Text> bubbleText;

    // Shows the text (in the chosen language) and makes the whole bubble a button that removes it.
    void setupPopup(const std::u16string& text);

    static void registerType(platform::engine::ComponentRegistry& registry);
};

}  // namespace tallowmir
