#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandlers.h"

namespace platform::ui {

// A control the player works: it answers only while it is interactable, active and enabled, and no alpha
// group above it turns interaction off. Its target graphic is tinted by state: pressed while a finger is
// down on it, disabled while it does not answer.
class Selectable : public engine::Behaviour, public PointerDownHandler, public PointerUpHandler {
public:
    bool interactable = true;
    // The graphic that shows the control (scene data; optional).
    engine::Ref<Graphic> targetGraphic;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool isInteractable() const;
    bool isPressed() const { return pressed; }

    void onPointerDown(PointerEventData& data) override;
    void onPointerUp(PointerEventData& data) override;
    void update() override { showState(); }
    void onDisable() override;

private:
    void showState();
    bool pressed = false;
};

}  // namespace platform::ui
