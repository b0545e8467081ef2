#pragma once

#include <string>

#include "platform/engine/Object.h"

namespace platform::engine {

class Behaviour;
class Engine;
class GameObject;
class Transform;

// Something attached to a GameObject. Plain components (data, colliders, renderers' settings) get awake and
// onDestroy; Behaviour adds the enable flag, the per-frame calls and routines. Include GameObject.h (or
// Behaviour.h) to use the typed lookups.
class Component : public Object {
public:
    GameObject& gameObject() const { return *owner; }
    Transform& transform() const;
    Engine& engine() const;
    const std::string& name() const;

    template <class T>
    T* getComponent() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent(bool includeInactive = false) const;

    // Removes this component at the end of the frame; calling it again changes nothing.
    void destroy();
    // True once destroy() was called on it or on its object (or an ancestor).
    bool isDestroying() const;
    bool isAwake() const { return awoken; }
    // False only between construction and being added to an object.
    bool isAttached() const { return owner != nullptr; }

    // When the object is first active (at creation, or at its first activation).
    virtual void awake() {}
    // When the component goes, only if awake ran.
    virtual void onDestroy() {}

    virtual Behaviour* asBehaviour() { return nullptr; }

private:
    friend class GameObject;
    friend class Engine;

    GameObject* owner = nullptr;
    bool awoken = false;
    bool destroyPending = false;
};

}  // namespace platform::engine
