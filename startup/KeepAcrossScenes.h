#pragma once

#include "platform/engine/Behaviour.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

// Marks its object's tree to survive scene loads, for the first scene's services that do not mark
// themselves (the saved-state loader).
class KeepAcrossScenes : public platform::engine::Behaviour {
public:
    void awake() override;

    static void registerType(platform::engine::ComponentRegistry& registry);
};

}  // namespace tallowmir
