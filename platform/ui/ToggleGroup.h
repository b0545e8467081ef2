#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/ComponentRegistry.h"

namespace platform::ui {

class Toggle;

// Radio buttons: of the toggles that name this group, at most one is on. Turning one on turns the others
// off; without allowSwitchOff a click cannot turn the one that is on off, so exactly one stays on.
class ToggleGroup : public engine::Behaviour {
public:
    bool allowSwitchOff = false;

    // The toggles of the group that are on (at most one once the group has settled).
    std::vector<Toggle*> activeToggles() const;
    bool anyTogglesOn() const { return !activeToggles().empty(); }
    void setAllTogglesOff();

    // Called by a member toggle as it turns on.
    void notifyToggleOn(Toggle& toggle);
    void registerToggle(Toggle& toggle);
    void unregisterToggle(Toggle& toggle);

    void start() override;

    static void registerType(engine::ComponentRegistry& registry);

private:
    std::vector<Toggle*> members;
};

}  // namespace platform::ui
