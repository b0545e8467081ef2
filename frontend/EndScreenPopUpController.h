#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Text.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

// A message in a colour of the caller's choice, closed by its button.
class EndScreenPopUpController : public platform::engine::Behaviour {
public:
    platform::engine::Ref<platform::ui::Text> endText;
    platform::engine::Ref<platform::ui::Button> closeButton;

    void awake() override;

    void setupEndScreenPopUp(const std::u16string& message, platform::ui::Color textColor);
    void closePopUp();

    static void registerType(platform::engine::ComponentRegistry& registry);
};

}  // namespace tallowmir
