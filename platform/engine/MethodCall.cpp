/*
 * Runs calls bound in scene data and converts them from and to JSON. Reading checks the keys, the
 * component type, the operation and the argument at once, but leaves the target to a callback that
 * gets the game object for the path. Until that callback has run, the target is empty and call()
 * returns false. Writing takes the path and type name from the live target.
 */
#include "platform/engine/MethodCall.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace platform::engine {

bool MethodCall::call() const {
    Component* component = target.get();
    if (!component) return false;
    return component->engine().registry().call(*component, method, argument);
}

bool FieldCodec<MethodCall>::read(const nlohmann::json& value, MethodCall& out, FieldReadContext& context) {
    // Clears any earlier target and argument, so nothing old survives a failed read or an absent
    // argument.
    out = MethodCall{};
    if (!value.is_object()) return context.fail("expected a call: {\"target\", \"component\", \"method\"}");
    // Rejecting unknown keys makes a misspelt "argument" an error instead of a call silently made
    // without one.
    for (auto it = value.begin(); it != value.end(); ++it)
        if (it.key() != "target" && it.key() != "component" && it.key() != "method" && it.key() != "argument")
            return context.fail("unknown key '" + it.key() + "' in a call");
    auto target = value.find("target");
    auto component = value.find("component");
    auto method = value.find("method");
    if (target == value.end() || !target->is_string() || component == value.end() || !component->is_string() ||
        method == value.end() || !method->is_string())
        return context.fail("a call needs \"target\", \"component\" and \"method\" texts");
    const ComponentType* type = context.registry().find(component->get_ref<const std::string&>());
    if (!type) return context.fail("unknown component type '" + component->get<std::string>() + "'");
    const std::string methodName = method->get<std::string>();
    if (!type->method(methodName)) return context.fail(type->name + " has no operation '" + methodName + "'");
    out.method = methodName;

    // A null argument counts as absent and leaves the variant empty.
    if (auto argument = value.find("argument"); argument != value.end() && !argument->is_null()) {
        if (argument->is_string())
            out.argument = argument->get<std::string>();
        else if (argument->is_boolean())
            out.argument = argument->get<bool>();
        else if (argument->is_number_integer() && argument->get<int64_t>() >= std::numeric_limits<int>::min() &&
                 argument->get<int64_t>() <= std::numeric_limits<int>::max())
            out.argument = static_cast<int>(argument->get<int64_t>());
        else if (argument->is_number())
            out.argument = argument->get<float>();
        else
            return context.fail("a call's argument must be a text, a number or true/false");
    }

    const std::string path = target->get<std::string>();
    MethodCall* slot = &out;
    const ComponentRegistry* registry = &context.registry();
    // The callback keeps the address of out and a reference to the context, so both must stay in
    // place until it has run; the path is copied because the local string is gone by then.
    context.resolveLater(path, [slot, type, registry, path, &context](GameObject& object) {
        for (int i = 0; i < object.componentCount(); ++i) {
            Component* c = object.component(i);
            // Compares registered types by identity and takes the first match, so with two
            // components of one type the earlier one is bound.
            if (registry->typeOf(*c) == type) {
                slot->target = Ref<Component>(c);
                return true;
            }
        }
        return context.fail("'" + path + "' has no " + type->name);
    });
    // Success here means the call is well formed; a missing component is reported later by the
    // callback.
    return true;
}

nlohmann::json FieldCodec<MethodCall>::write(const MethodCall& value) {
    nlohmann::json result = nlohmann::json::object();
    Component* component = value.target.get();
    result["target"] = component ? nlohmann::json(component->gameObject().path()) : nlohmann::json(nullptr);
    const ComponentType* type = component ? component->engine().registry().typeOf(*component) : nullptr;
    result["component"] = type ? nlohmann::json(type->name) : nlohmann::json(nullptr);
    result["method"] = value.method;
    // At most one of these matches, and an empty argument writes no key.
    if (const auto* text = std::get_if<std::string>(&value.argument)) result["argument"] = *text;
    if (const auto* number = std::get_if<int>(&value.argument)) result["argument"] = *number;
    if (const auto* number = std::get_if<float>(&value.argument)) result["argument"] = *number;
    if (const auto* flag = std::get_if<bool>(&value.argument)) result["argument"] = *flag;
    return result;
}

}  // namespace platform::engine
