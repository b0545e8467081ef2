#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Graphic.h"

namespace platform::ui {

// A control the player works: it answers only while it is interactable, active and enabled, and no alpha
// group above it turns interaction off.
class Selectable : public engine::Behaviour {
public:
    bool interactable = true;
    // The graphic that shows the control (scene data; optional).
    engine::Ref<Graphic> targetGraphic;

    bool isInteractable() const;
};

}  // namespace platform::ui
