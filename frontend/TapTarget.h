#pragma once

#include <functional>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

namespace tallowmir {

// Gives an object button behaviour with this one handler (replacing any it had), so a tap anywhere on it or
// on its children runs the handler.
inline platform::ui::Button& makeTappable(platform::engine::GameObject& object, std::function<void()> handler) {
    auto* button = object.getComponent<platform::ui::Button>();
    if (!button) button = &object.addComponent<platform::ui::Button>();
    button->onClick.removeAllListeners();
    button->onClick.addListener(std::move(handler));
    return *button;
}

}  // namespace tallowmir
