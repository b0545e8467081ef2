#pragma once

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Ref.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform::ui {

class ToggleGroup;

// An on/off switch: a click flips it; its check graphic is shown while it is on. In a group it is one of
// a set of radio buttons (see ToggleGroup).
class Toggle : public Selectable, public PointerClickHandler {
public:
    UiEvent<bool> onValueChanged;
    engine::Ref<Graphic> graphic;
    engine::Ref<ToggleGroup> group;

    bool isOn() const { return on; }
    // Fires onValueChanged only when the state changes.
    void setIsOn(bool value);
    void setIsOnWithoutNotify(bool value);

    void onPointerClick(PointerEventData& data) override;
    void awake() override;
    void onDestroy() override;

    static void registerType(engine::ComponentRegistry& registry);

private:
    void showState();
    bool on = true;
};

}  // namespace platform::ui
