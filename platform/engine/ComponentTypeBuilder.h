/*
 * Turns typed member pointers of a component class into the type-erased readers, writers and calls
 * stored in a ComponentType. Each chained call writes straight into the registry's entry, so there
 * is no final step to commit. The typed method overloads unpack the MethodArgument and pass a
 * lambda to the general overload, which adds the cast from Component to T. An entry whose name is
 * already present is replaced, so the order of chained calls matters when names repeat.
 */
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/engine/ComponentType.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/MethodArgument.h"

namespace platform::engine {

class ComponentRegistry;

// Fills one ComponentType; returned by ComponentRegistry::add<T>("Name"). Members may be T's own or a base's.
//
//     registry.add<NotificationPopUpController>("NotificationPopUpController")
//         .field("canvasGroup", &NotificationPopUpController::canvasGroup)
//         .field("lifeTime", &NotificationPopUpController::lifeTime)
//         .method("close", &NotificationPopUpController::close);
template <class T>
class ComponentTypeBuilder {
public:
    // Keeps references only, so the entry and the registry must outlive the builder.
    ComponentTypeBuilder(ComponentType& type, const ComponentRegistry& registry) : typeRef(type), registryRef(registry) {}

    // A data field of any kind FieldCodec knows.
    template <class C, class V>
        requires std::is_base_of_v<C, T>
    ComponentTypeBuilder& field(std::string name, V C::*member) {
        FieldInfo info;
        info.name = std::move(name);
        // The cast is unchecked: the component must be a T or derived from it. That also lets a
        // derived type reuse this entry after extends() copies it.
        info.read = [member](Component& component, const nlohmann::json& value, FieldReadContext& context) {
            return FieldCodec<V>::read(value, static_cast<T&>(component).*member, context);
        };
        info.write = [member](const Component& component) {
            return FieldCodec<V>::write(static_cast<const T&>(component).*member);
        };
        replaceOrAdd(typeRef.fields, std::move(info));
        return *this;
    }

    // Operations callable by name. An argument of the wrong kind arrives as the parameter's default value.
    template <class C>
        requires std::is_base_of_v<C, T>
    ComponentTypeBuilder& method(std::string name, void (C::*function)()) {
        // The lambda selects the std::function overload below; whatever argument the caller passed
        // is dropped.
        return method(std::move(name), [function](T& self, const MethodArgument&) { (self.*function)(); });
    }
    template <class C>
        requires std::is_base_of_v<C, T>
    ComponentTypeBuilder& method(std::string name, void (C::*function)(const std::string&)) {
        return method(std::move(name), [function](T& self, const MethodArgument& argument) {
            const std::string* text = std::get_if<std::string>(&argument);
            (self.*function)(text ? *text : std::string());
        });
    }
    template <class C>
        requires std::is_base_of_v<C, T>
    ComponentTypeBuilder& method(std::string name, void (C::*function)(std::string)) {
        return method(std::move(name), [function](T& self, const MethodArgument& argument) {
            const std::string* text = std::get_if<std::string>(&argument);
            (self.*function)(text ? *text : std::string());
        });
    }
    template <class C>
        requires std::is_base_of_v<C, T>
    ComponentTypeBuilder& method(std::string name, void (C::*function)(int)) {
        return method(std::move(name), [function](T& self, const MethodArgument& argument) {
            // Only an int is accepted: a float argument such as 2.5 is not truncated but arrives
            // as 0.
            const int* number = std::get_if<int>(&argument);
            (self.*function)(number ? *number : 0);
        });
    }
    template <class C>
        requires std::is_base_of_v<C, T>
    ComponentTypeBuilder& method(std::string name, void (C::*function)(float)) {
        return method(std::move(name), [function](T& self, const MethodArgument& argument) {
            // An int is widened, so 3 arrives as 3.0f; a bool or string gives 0.0f.
            const float* number = std::get_if<float>(&argument);
            const int* whole = std::get_if<int>(&argument);
            (self.*function)(number ? *number : whole ? static_cast<float>(*whole) : 0.0f);
        });
    }
    template <class C>
        requires std::is_base_of_v<C, T>
    ComponentTypeBuilder& method(std::string name, void (C::*function)(bool)) {
        return method(std::move(name), [function](T& self, const MethodArgument& argument) {
            const bool* flag = std::get_if<bool>(&argument);
            (self.*function)(flag ? *flag : false);
        });
    }
    ComponentTypeBuilder& method(std::string name, std::function<void(T&, const MethodArgument&)> call) {
        MethodInfo info;
        info.name = std::move(name);
        // The callable is moved into the lambda, so the stored entry owns it and does not depend
        // on the builder.
        info.call = [call = std::move(call)](Component& component, const MethodArgument& argument) {
            call(static_cast<T&>(component), argument);
        };
        replaceOrAdd(typeRef.methods, std::move(info));
        return *this;
    }

    // Takes over the fields and operations of a registered base type (registered before this one).
    template <class Base>
        requires std::is_base_of_v<Base, T>
    ComponentTypeBuilder& extends();

    ComponentType& type() { return typeRef; }

private:
    // Replacing in place keeps one entry per name and its position in the list. extends() goes
    // through here too, so calling it after field() or method() overwrites the type's own entries
    // of the same name; call it first to let them override the base.
    template <class Info>
    static void replaceOrAdd(std::vector<Info>& list, Info info) {
        for (Info& existing : list)
            if (existing.name == info.name) {
                existing = std::move(info);
                // info has been moved from, so it must not reach the push_back.
                return;
            }
        list.push_back(std::move(info));
    }

    ComponentType& typeRef;
    const ComponentRegistry& registryRef;
};

}  // namespace platform::engine
