#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

// The draw screen of every kind of match; a tap returns to the menu when the match is already over.
class DrawScreenPopUpcontroller : public platform::engine::Behaviour {
public:
    platform::engine::Ref<platform::engine::GameObject> tapToContinue;

    void start() override;
    // The end of the opening clip: the prompt shows and a tap anywhere closes the screen.
    void popUpAnimationDone();

    static void registerType(platform::engine::ComponentRegistry& registry);
};

}  // namespace tallowmir
