#pragma once

#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform::ui {

// A button: a click on it calls its onClick listeners while it is interactable.
class Button : public Selectable, public PointerClickHandler {
public:
    UiEvent<> onClick;

    void onPointerClick(PointerEventData& data) override;
    // What a click does, for code that presses the button itself.
    void press();
};

}  // namespace platform::ui
