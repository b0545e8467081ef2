/*
 * Reads and writes event listeners as JSON in two stages. read checks the shape and fills in the
 * method, component and argument at once, but hands the target's path to resolveLater. The
 * callback looks the operation up with hasMethod and sets the target only when it is found. write
 * turns the target back into its path.
 */
#include "platform/ui/PersistentCallCodec.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace platform::engine {

namespace {

bool readArgument(const nlohmann::json& value, MethodArgument& out, FieldReadContext& context) {
    if (value.is_string()) {
        out = value.get<std::string>();
    } else if (value.is_boolean()) {
        // The JSON type picks the type of the argument: 2 becomes an int, while 2.0 falls through
        // to the float branch. Integers have to be tested before is_number, which is true for them
        // as well.
        out = value.get<bool>();
    } else if (value.is_number_integer()) {
        int number = 0;
        if (!FieldCodec<int>::read(value, number, context)) return false;
        out = number;
    } else if (value.is_number()) {
        out = value.get<float>();
    } else if (value.is_null()) {
        out = std::monostate();
    } else {
        return context.fail("an argument must be a text, a number or true/false");
    }
    return true;
}

// Matches component names as PersistentCall::call does: an empty name accepts any registered
// component, and components without a registered type are passed over.
bool hasMethod(const GameObject& object, const ComponentRegistry& registry, const std::string& component,
               const std::string& method) {
    for (int i = 0; i < object.componentCount(); ++i) {
        const ComponentType* type = registry.typeOf(*object.component(i));
        if (!type || (!component.empty() && type->name != component)) continue;
        if (type->method(method)) return true;
    }
    return false;
}

}  // namespace

bool FieldCodec<ui::PersistentCall>::read(const nlohmann::json& value, ui::PersistentCall& out,
                                          FieldReadContext& context) {
    if (!value.is_object()) return context.fail("a listener must be {\"target\": ..., \"method\": ...}");
    // Unknown keys are refused because a misspelt optional key would otherwise go unnoticed, and
    // the listener would run without its argument or component.
    for (auto it = value.begin(); it != value.end(); ++it)
        if (it.key() != "target" && it.key() != "component" && it.key() != "method" && it.key() != "argument")
            return context.fail("unknown listener key '" + it.key() + "'");
    const auto target = value.find("target");
    const auto method = value.find("method");
    if (target == value.end() || !target->is_string() || target->get_ref<const std::string&>().empty())
        return context.fail("a listener needs a \"target\" object path");
    if (method == value.end() || !method->is_string() || method->get_ref<const std::string&>().empty())
        return context.fail("a listener needs a \"method\" name");
    out.method = method->get<std::string>();
    // Cleared first, so that reading into a listener that was already filled leaves no old
    // component behind when the key is absent.
    out.component.clear();
    if (const auto component = value.find("component"); component != value.end()) {
        if (!component->is_string()) return context.fail("\"component\" must be a type name");
        out.component = component->get<std::string>();
    }
    out.argument.reset();
    if (const auto argument = value.find("argument"); argument != value.end()) {
        MethodArgument read;
        if (!readArgument(*argument, read, context)) return false;
        out.argument = read;
    }
    const std::string path = target->get<std::string>();
    // The callback holds the address of out and a reference to context, so both must stay in place
    // until it has run; the path is copied.
    ui::PersistentCall* call = &out;
    context.resolveLater(path, [call, path, &context](GameObject& object) {
        if (!hasMethod(object, context.registry(), call->component, call->method))
            return context.fail("'" + path + "' has no operation '" + call->method + "'" +
                                (call->component.empty() ? "" : " on " + call->component));
        call->target = Ref<GameObject>(&object);
        return true;
    });
    return true;
}

nlohmann::json FieldCodec<ui::PersistentCall>::write(const ui::PersistentCall& value) {
    nlohmann::json out = {{"target", value.target ? value.target->path() : std::string()}, {"method", value.method}};
    if (!value.component.empty()) out["component"] = value.component;
    // A missing key and null mean different things: without the key the event's own value is
    // passed, while null reads back as std::monostate, an argument with no value.
    if (value.argument) {
        std::visit(
            [&](const auto& a) {
                using A = std::decay_t<decltype(a)>;
                if constexpr (std::is_same_v<A, std::monostate>)
                    out["argument"] = nullptr;
                else
                    out["argument"] = a;
            },
            *value.argument);
    }
    return out;
}

}  // namespace platform::engine
