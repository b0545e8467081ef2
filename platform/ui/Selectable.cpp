#include "platform/ui/Selectable.h"

#include "platform/ui/CanvasGroup.h"

namespace platform::ui {

bool Selectable::isInteractable() const {
    return interactable && isActiveAndEnabled() && !isDestroying() && CanvasGroup::interactableAt(gameObject());
}

}  // namespace platform::ui
