#include "platform/ui/Toggle.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/PersistentCallCodec.h"

namespace platform::ui {

void Toggle::setIsOn(bool value) {
    if (value == on) return;
    setIsOnWithoutNotify(value);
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
    if (isInteractable()) setIsOn(!on);
}

void Toggle::awake() { showState(); }

void Toggle::registerType(engine::ComponentRegistry& registry) {
    registry.add<Toggle>("Toggle")
        .extends<Selectable>()
        .field("isOn", &Toggle::on)
        .field("graphic", &Toggle::graphic)
        .field("onValueChanged", &Toggle::onValueChanged)
        .method("setIsOn", &Toggle::setIsOn);
}

}  // namespace platform::ui
