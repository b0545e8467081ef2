/*
 * Keeps a control's tint in step with its state: pointer and disable events set or clear the
 * pressed flag, and showState() then picks the colour, as update() also does.
 */
#include "platform/ui/Selectable.h"

#include "platform/ui/CanvasGroup.h"

namespace platform::ui {

bool Selectable::isInteractable() const {
    return interactable && isActiveAndEnabled() && !isDestroying() && CanvasGroup::interactableAt(gameObject());
}

void Selectable::onPointerDown(PointerEventData&) {
    pressed = isInteractable();
    showState();
}

void Selectable::onPointerUp(PointerEventData&) {
    pressed = false;
    showState();
}

void Selectable::onDisable() {
    pressed = false;
    showState();
}

void Selectable::showState() {
    if (!targetGraphic) return;
    // Disabled is tested first, so a control that stops answering under a finger shows
    // disabledColor while pressed is still true.
    targetGraphic->tint = !isInteractable() ? disabledColor : pressed ? pressedColor : normalColor;
}

}  // namespace platform::ui
