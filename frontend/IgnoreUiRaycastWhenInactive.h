#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/PointerHitFilter.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

// Lets its element take pointer hits only while its object is active in the hierarchy.
class IgnoreUiRaycastWhenInactive : public platform::engine::Component, public platform::ui::PointerHitFilter {
public:
    bool isPointerHitValid(platform::engine::Vector2 screenPoint) const override;

    static void registerType(platform::engine::ComponentRegistry& registry);
};

}  // namespace tallowmir
