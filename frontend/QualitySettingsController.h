#pragma once

#include "platform/engine/Behaviour.h"
#include "startup/GlobalVars.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

// Applies the screen and rendering settings of the game state when its scene starts: the recorded screen
// size in full screen, 30 or 60 frames a second, the texture limit of the quality mode and 4-sample
// anti-aliasing. Later changes take effect at the next start of such a scene.
class QualitySettingsController : public platform::engine::Behaviour {
public:
    void start() override;

    // Ultra, and any value outside the enumeration, is 0 (full-size textures).
    static int textureLimitOf(QualitySettingsModes mode);

    static void registerType(platform::engine::ComponentRegistry& registry);
};

}  // namespace tallowmir
