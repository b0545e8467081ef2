#pragma once

#include <optional>
#include <string>

#include "platform/engine/MethodArgument.h"
#include "platform/engine/Ref.h"

namespace platform::engine {
class GameObject;
}

namespace platform::ui {

// A listener set in scene data: an operation registered under `method` on the components of `target` (only
// on the one of type `component` when that is named). With `argument` set, the call passes it; without, it
// passes the event's own value (a slider's value, a field's text), or nothing.
//
//     "onClick": [{"target": "MenuCanvas", "method": "snapToMenu", "argument": 2}]
struct PersistentCall {
    engine::Ref<engine::GameObject> target;
    std::string component;
    std::string method;
    std::optional<engine::MethodArgument> argument;

    // False when the target is gone or none of its components has the operation.
    bool call(const engine::MethodArgument& eventValue) const;
};

}  // namespace platform::ui
