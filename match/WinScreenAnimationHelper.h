#pragma once

#include "platform/engine/Behaviour.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

// On the win screen's animated parts: their clips' ends step the live win screen on.
class WinScreenAnimationHelper : public platform::engine::Behaviour {
public:
    void winStartAnimationDone();
    void rewardAnimationDone();

    static void registerType(platform::engine::ComponentRegistry& registry);
};

}  // namespace tallowmir
