#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Ref.h"

namespace tallowmir {

// A hero model of the match scene, reduced to the dressing calls of the match until the hero renderer is
// built. `isPlayer` tells the local player's hero from the opponent's.
class HeroVisualsController : public platform::engine::Behaviour {
public:
    static inline platform::engine::Ref<HeroVisualsController> ingamePlayerInstance;
    static inline platform::engine::Ref<HeroVisualsController> ingameOpponentInstance;

    bool isPlayer = true;
    int equipCalls = 0;
    int equipRandomCalls = 0;

    void awake() override {
        if (isPlayer)
            ingamePlayerInstance = this;
        else
            ingameOpponentInstance = this;
    }

    // Wears the equipped outfit (isMenu: the main menu's hero).
    void equip(bool isMenu) {
        (void)isMenu;
        ++equipCalls;
    }
    void equipRandom() { ++equipRandomCalls; }

    static void registerType(platform::engine::ComponentRegistry& registry) {
        registry.add<HeroVisualsController>("HeroVisualsController").field("isPlayer", &HeroVisualsController::isPlayer);
    }
};

}  // namespace tallowmir
