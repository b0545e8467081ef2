#pragma once

#include "platform/engine/Behaviour.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

// Translates its object's fixed user-interface text once, when it starts; the font stays.
class LocalizeTextField : public platform::engine::Behaviour {
public:
    void start() override;

    static void registerType(platform::engine::ComponentRegistry& registry);
};

}  // namespace tallowmir
