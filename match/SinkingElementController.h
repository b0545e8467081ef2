#pragma once

#include "platform/engine/Behaviour.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

// On the spring-mounted sinking element of a board cell: sounds once each time a dragged tile pushes the
// cell down past its threshold while the match runs.
class SinkingElementController : public platform::engine::Behaviour {
public:
    static constexpr float kSoundDepth = 100;

    bool soundWasTriggered = false;

    static void registerType(platform::engine::ComponentRegistry& registry);

    void update() override;
};

}  // namespace tallowmir
