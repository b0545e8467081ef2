#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/engine/MethodArgument.h"

namespace platform::engine {

class Component;
class FieldReadContext;

// One data field of a component type, as scene data names it.
struct FieldInfo {
    std::string name;
    std::function<bool(Component&, const nlohmann::json&, FieldReadContext&)> read;
    std::function<nlohmann::json(const Component&)> write;
};

// One operation callable by name: delayed calls, clip events, scene-data bindings, sendMessage.
struct MethodInfo {
    std::string name;
    std::function<void(Component&, const MethodArgument&)> call;
};

// A registered component type: its scene-data name, factory, fields and named operations.
struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* field(std::string_view fieldName) const;
    const MethodInfo* method(std::string_view methodName) const;
};

}  // namespace platform::engine
