#pragma once

#include <string>

#include "customisation/HeroVisualCategoryType.h"
#include "platform/engine/Behaviour.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

// Names one head or bottom piece of a hero model; the renderer shows it when the worn item's
// attachableName equals visualName.
class HeroModelPiece : public platform::engine::Behaviour {
public:
    std::string visualName;
    HeroVisualCategoryType type = HeroVisualCategoryType::NONE;

    static void registerType(platform::engine::ComponentRegistry& registry);
};

}  // namespace tallowmir
