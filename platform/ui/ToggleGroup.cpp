/*
 * Holds the member toggles and turns the others off when one comes on. Toggles add themselves as
 * they wake and remove themselves when destroyed, so the raw pointers stay valid. start() settles
 * the state among those registered by then.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace platform::ui {

std::vector<Toggle*> ToggleGroup::activeToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* t : members)
        if (t->isOn()) on.push_back(t);
    return on;
}

void ToggleGroup::setAllTogglesOff() {
    for (Toggle* t : members) t->setIsOn(false);
}

void ToggleGroup::notifyToggleOn(Toggle& toggle) {
    for (Toggle* t : members)
        if (t != &toggle) t->setIsOn(false);
}

void ToggleGroup::registerToggle(Toggle& toggle) {
    // A second registration of the same toggle is ignored, so it is listed once.
    if (std::find(members.begin(), members.end(), &toggle) == members.end()) members.push_back(&toggle);
}

void ToggleGroup::unregisterToggle(Toggle& toggle) { members.erase(std::remove(members.begin(), members.end(), &toggle), members.end()); }

void ToggleGroup::start() {
    // Scene data may leave several on: the first keeps its state.
    bool kept = false;
    for (Toggle* t : members) {
        if (!t->isOn()) continue;
        // Settling fires no events: on, off, on becomes on, off, off.
        if (kept) t->setIsOnWithoutNotify(false);
        kept = true;
    }
    // With none on and switching off not allowed, the first registered toggle is turned on.
    if (!kept && !allowSwitchOff && !members.empty()) members.front()->setIsOnWithoutNotify(true);
}

void ToggleGroup::registerType(engine::ComponentRegistry& registry) {
    registry.add<ToggleGroup>("ToggleGroup")
        .field("allowSwitchOff", &ToggleGroup::allowSwitchOff)
        .method("setAllTogglesOff", &ToggleGroup::setAllTogglesOff);
}

}  // namespace platform::ui
