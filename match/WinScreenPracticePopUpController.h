#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

// The win screen of a practice or invite match; a tap returns to the menu when the opponent left.
class WinScreenPracticePopUpController : public platform::engine::Behaviour {
public:
    platform::engine::Ref<platform::engine::GameObject> tapToContinueText;

    // The end of the opening clip: the prompt shows and a tap anywhere closes the screen.
    void PopAnimationIsDone();

    static void registerType(platform::engine::ComponentRegistry& registry);
};

}  // namespace tallowmir
