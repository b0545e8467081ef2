/*
 * Pointer clicks and direct calls share press, which invokes onClick only while interactable.
 */
#include "platform/ui/Button.h"

namespace platform::ui {

void Button::onPointerClick(PointerEventData&) { press(); }

void Button::press() {
    if (!isInteractable()) return;
    onClick.invoke();
}

}  // namespace platform::ui
