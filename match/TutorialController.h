#pragma once

// MINIMAL: the calls of the match controller until the scripted tutorial match is built.

#include "platform/engine/Behaviour.h"
#include "platform/engine/ComponentRegistry.h"

namespace tallowmir {

class TutorialController : public platform::engine::Behaviour {
public:
    int positionsLocked = 0;
    int stepsDone = 0;

    void positionLocked() { ++positionsLocked; }
    void stepDone() { ++stepsDone; }

    static void registerType(platform::engine::ComponentRegistry& registry) {
        registry.add<TutorialController>("TutorialController");
    }
};

}  // namespace tallowmir
