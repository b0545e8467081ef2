#pragma once

#include <nlohmann/json.hpp>

#include "platform/engine/FieldCodec.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/UiEvent.h"

// {"target": "Path/To/Object", "component": "TypeName" (optional), "method": "name", "argument": value
// (optional: a text, whole number, number or true/false)}. The load fails when the target has no such
// operation, so that a misspelt binding is found when the scene loads, not when the button is pressed.
template <>
struct platform::engine::FieldCodec<platform::ui::PersistentCall> {
    static bool read(const nlohmann::json& value, platform::ui::PersistentCall& out, FieldReadContext& context);
    static nlohmann::json write(const platform::ui::PersistentCall& value);
};

// A control's event in scene data: the list of its listeners.
template <class... Args>
struct platform::engine::FieldCodec<platform::ui::UiEvent<Args...>> {
    static bool read(const nlohmann::json& value, platform::ui::UiEvent<Args...>& out, FieldReadContext& context) {
        return FieldCodec<std::vector<platform::ui::PersistentCall>>::read(value, out.persistentCalls, context);
    }
    static nlohmann::json write(const platform::ui::UiEvent<Args...>& value) {
        return FieldCodec<std::vector<platform::ui::PersistentCall>>::write(value.persistentCalls);
    }
};
