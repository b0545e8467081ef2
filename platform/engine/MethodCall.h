#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/MethodArgument.h"
#include "platform/engine/Ref.h"

namespace platform::engine {

// A call bound in scene data, for events such as a button's click: a target component, one of its
// registered operations and an optional argument. In scene data:
//     { "target": "Canvas/Menu", "component": "MenuCanvasController", "method": "openSettings",
//       "argument": "text" | 3 | 0.5 | true }   (argument optional)
// The component type and operation are checked when the file loads.
struct MethodCall {
    Ref<Component> target;
    std::string method;
    MethodArgument argument;

    // False when the target is gone or its type has no such operation.
    bool call() const;
};

template <>
struct FieldCodec<MethodCall> {
    static bool read(const nlohmann::json& value, MethodCall& out, FieldReadContext& context);
    static nlohmann::json write(const MethodCall& value);
};

}  // namespace platform::engine
