/*
 * Delivers an event to the target's components, either by message to the whole object or by a
 * registry call on the first component whose type has the given name.
 */
#include "platform/ui/PersistentCall.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace platform::ui {

bool PersistentCall::call(const engine::MethodArgument& eventValue) const {
    engine::GameObject* object = target.get();
    if (!object) return false;
    // An argument that is set but holds no value still replaces the event's value.
    const engine::MethodArgument& passed = argument ? *argument : eventValue;
    if (component.empty()) return object->sendMessage(method, passed);
    const engine::ComponentRegistry& registry = object->engine().registry();
    for (int i = 0; i < object->componentCount(); ++i) {
        engine::Component* c = object->component(i);
        const engine::ComponentType* type = registry.typeOf(*c);
        if (type && type->name == component) return registry.call(*c, method, passed);
    }
    return false;
}

}  // namespace platform::ui
