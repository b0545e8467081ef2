/*
 * Stores component types, reached by scene-data name or by C++ type, and the readers for extra
 * object keys. Both indexes point at entries the types list owns, so a lookup through either
 * reaches the same ComponentType. Named calls go from a component's runtime type to its entry and
 * then to the method found there.
 */
#include "platform/engine/ComponentRegistry.h"

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"

namespace platform::engine {

ComponentType& ComponentRegistry::addType(std::string name, std::type_index type,
                                          std::function<std::unique_ptr<Component>()> factory) {
    if (auto it = byName.find(name); it != byName.end()) {
        ComponentType& existing = *it->second;
        byType.erase(existing.type);
        // The entry is reset in place, so pointers and references handed out earlier stay valid,
        // while fields and methods from the previous registration are dropped.
        existing = ComponentType{};
        existing.name = std::move(name);
        existing.type = type;
        existing.create = std::move(factory);
        byType[type] = &existing;
        return existing;
    }
    auto created = std::make_unique<ComponentType>();
    // Copied, not moved, because the name is needed again as the map key below.
    created->name = name;
    created->type = type;
    created->create = std::move(factory);
    ComponentType& result = *created;
    types.push_back(std::move(created));
    byName[std::move(name)] = &result;
    byType[type] = &result;
    return result;
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::find(std::type_index type) const {
    auto it = byType.find(type);
    return it == byType.end() ? nullptr : it->second;
}

// Matches the exact runtime type: an unregistered subclass gives null even when its base is
// registered.
const ComponentType* ComponentRegistry::typeOf(const Component& component) const { return find(typeid(component)); }

void ComponentRegistry::addObjectKey(std::string key, ObjectKeyReader reader) { objectKeys[std::move(key)] = std::move(reader); }

const ComponentRegistry::ObjectKeyReader* ComponentRegistry::objectKey(std::string_view key) const {
    auto it = objectKeys.find(key);
    return it == objectKeys.end() ? nullptr : &it->second;
}

bool ComponentRegistry::call(Component& component, std::string_view method, const MethodArgument& argument) const {
    const ComponentType* type = typeOf(component);
    const MethodInfo* info = type ? type->method(method) : nullptr;
    if (!info) return false;
    info->call(component, argument);
    return true;
}

}  // namespace platform::engine
