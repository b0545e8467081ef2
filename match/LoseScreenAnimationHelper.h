#pragma once

#include "platform/engine/Behaviour.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

// On the lose screen's animated parts: their clips' ends step the live lose screen on.
class LoseScreenAnimationHelper : public platform::engine::Behaviour {
public:
    void starAnimationDone();
    void rewardAnimationDone();

    static void registerType(platform::engine::ComponentRegistry& registry);
};

}  // namespace tallowmir
