#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace platform::engine {
class ComponentRegistry;
}
namespace platform::ui {
class CanvasGroup;
}

namespace tallowmir {

// On a hint object of the match screen: follows the player's instructions setting. An object hidden when the
// screen opened stays hidden; the others fade to nothing or back within a second of a change.
class InstructionsHandler : public platform::engine::Behaviour {
public:
    bool lastState = false;
    platform::engine::Ref<platform::ui::CanvasGroup> cg;

    static void registerType(platform::engine::ComponentRegistry& registry);

    void awake() override;

private:
    platform::engine::Routine follow();
};

}  // namespace tallowmir
