#pragma once

#include "platform/engine/Behaviour.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

// Scene component that loads the saved state when its scene starts; its operations are bound to
// controls in scene data.
class LoadAndSaveGameData : public platform::engine::Behaviour {
public:
    void start() override;

    void loadGameData();
    void saveGameData();
    // Bound in scene data but deliberately empty: the wipe belongs to the settings' log-out.
    void deleteGameData() {}

    static void registerType(platform::engine::ComponentRegistry& registry);
};

}  // namespace tallowmir
