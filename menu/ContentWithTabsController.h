#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace platform::engine {
class ComponentRegistry;
}
namespace platform::ui {
class Button;
}

namespace tallowmir {

// A small tab strip inside a panel: tab k shows content view k and hides the others, and tells the
// installed callback which tab is now selected. A click while the menu strip is dragged is dropped.
class ContentWithTabsController : public platform::engine::Behaviour {
public:
    std::vector<platform::engine::Ref<platform::ui::Button>> tabButtons;
    std::vector<platform::engine::Ref<platform::engine::GameObject>> content;
    int defaultFocus = 0;
    int lastIndex = -1;
    std::function<void(int)> callbackAction;

    void start() override;
    void tabButtonClicked(int index);
    void setupCallback(std::function<void(int)> action);

    static void registerType(platform::engine::ComponentRegistry& registry);
};

}  // namespace tallowmir
