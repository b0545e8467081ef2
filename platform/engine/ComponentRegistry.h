#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/ComponentType.h"
#include "platform/engine/ComponentTypeBuilder.h"
#include "platform/engine/MethodArgument.h"

namespace platform::engine {

class Component;
class FieldReadContext;
class GameObject;

// Every component type scene data can name, with its factory, data fields and named operations; and the
// extra object-level keys other folders give scene data (a UI rectangle, say). Each engine has one; a
// folder offers a `registerComponents(ComponentRegistry&)` that the app and the test harness call, and
// each class registers itself in one place next to its definition.
class ComponentRegistry {
public:
    using ObjectKeyReader = std::function<bool(GameObject&, const nlohmann::json&, FieldReadContext&)>;

    // Registers T under a scene-data name (a second registration of the name replaces the first).
    template <class T>
    ComponentTypeBuilder<T> add(std::string name) {
        std::function<std::unique_ptr<Component>()> factory;
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            factory = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        return ComponentTypeBuilder<T>(addType(std::move(name), typeid(T), std::move(factory)), *this);
    }

    const ComponentType* find(std::string_view name) const;
    const ComponentType* find(std::type_index type) const;
    const ComponentType* typeOf(const Component& component) const;

    // An object entry key besides name, active, position, rotation, scale, components, children, template.
    // The reader runs after the object's components exist, before its children are built.
    void addObjectKey(std::string key, ObjectKeyReader reader);
    const ObjectKeyReader* objectKey(std::string_view key) const;

    // Calls a registered operation on a component; false when its type has none of that name.
    bool call(Component& component, std::string_view method, const MethodArgument& argument = {}) const;

    ComponentType& addType(std::string name, std::type_index type, std::function<std::unique_ptr<Component>()> factory);

private:
    std::vector<std::unique_ptr<ComponentType>> types;
    std::map<std::string, ComponentType*, std::less<>> byName;
    std::unordered_map<std::type_index, ComponentType*> byType;
    std::map<std::string, ObjectKeyReader, std::less<>> objectKeys;
};

template <class T>
template <class Base>
    requires std::is_base_of_v<Base, T>
ComponentTypeBuilder<T>& ComponentTypeBuilder<T>::extends() {
    if (const ComponentType* base = registryRef.find(typeid(Base))) {
        for (const FieldInfo& f : base->fields) replaceOrAdd(typeRef.fields, f);
        for (const MethodInfo& m : base->methods) replaceOrAdd(typeRef.methods, m);
    }
    return *this;
}

}  // namespace platform::engine
