/*
 * Holds an on/off state, shows it by enabling the check graphic, and joins and leaves the group in
 * awake() and onDestroy(). A click goes through setIsOn(), which updates the group before firing
 * its own event.
 */
#include "platform/ui/Toggle.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/PersistentCallCodec.h"
#include "platform/ui/ToggleGroup.h"

namespace platform::ui {

void Toggle::setIsOn(bool value) {
    if (value == on) return;
    setIsOnWithoutNotify(value);
    // The other members go off, with their events, before this toggle's event fires. Only turning
    // on calls the group, so their setIsOn(false) does not come back here.
    if (on && group) group->notifyToggleOn(*this);
    onValueChanged.invoke(on);
}

void Toggle::setIsOnWithoutNotify(bool value) {
    on = value;
    showState();
}

void Toggle::showState() {
    if (graphic) graphic->setEnabled(on);
}

void Toggle::onPointerClick(PointerEventData&) {
    if (!isInteractable()) return;
    // The one radio button that is on stays on unless its group lets all be off.
    if (on && group && !group->allowSwitchOff) return;
    setIsOn(!on);
}

void Toggle::awake() {
    if (group) group->registerToggle(*this);
    showState();
}

void Toggle::onDestroy() {
    if (group) group->unregisterToggle(*this);
}

void Toggle::registerType(engine::ComponentRegistry& registry) {
    registry.add<Toggle>("Toggle")
        .extends<Selectable>()
        .field("isOn", &Toggle::on)
        .field("graphic", &Toggle::graphic)
        .field("group", &Toggle::group)
        .field("onValueChanged", &Toggle::onValueChanged)
        .method("setIsOn", &Toggle::setIsOn);
}

}  // namespace platform::ui
