#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/engine/Object.h"

namespace platform::engine {

// A weak handle to a GameObject or a Component. It reads as empty (get() == nullptr, false in a condition)
// from the moment the engine has really destroyed its object, which is at the end of the frame in which
// destroy() was called. Static single-instance fields (Instance, isntance) and fields filled from scene
// data are Refs. Copying is cheap.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : pointer(object), token(object ? toObject(object)->lifeToken() : nullptr) {}
    Ref(T& object) : Ref(&object) {}

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return token && token->alive ? pointer : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    void reset() {
        pointer = nullptr;
        token.reset();
    }

    // Another view of the same object when it is of type U, else empty.
    template <class U>
    Ref<U> as() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(toObject(get())) == static_cast<const void*>(other.object());
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* other) const { return get() == other; }

    const Object* object() const { return toObject(get()); }

private:
    static const Object* toObject(const T* object) { return object; }

    T* pointer = nullptr;
    std::shared_ptr<const LifeToken> token;
};

}  // namespace platform::engine
