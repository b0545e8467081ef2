#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform::engine {

class ComponentRegistry;
class GameObject;

// What a field reader (FieldCodec<T>::read, an object key reader) may ask of the scene or template being
// built. Failures name the file and object path on their own; pass only what is wrong with the value.
class FieldReadContext {
public:
    virtual ~FieldReadContext() = default;

    // Records why the value cannot be used; always returns false, for `return context.fail("...")`.
    virtual bool fail(std::string message) = 0;
    // Resolves an object path ("Canvas/Panel/Button", from a root of the same file) once the whole file is
    // built; resolve gets the object and returns false (after fail) when it cannot use it. A path that
    // names no object fails the load.
    virtual void resolveLater(std::string path, std::function<bool(GameObject&)> resolve) = 0;
    virtual bool templateExists(std::string_view path) = 0;
    virtual const ComponentRegistry& registry() const = 0;
};

}  // namespace platform::engine
