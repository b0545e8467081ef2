#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/MethodArgument.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace platform::engine {

class Engine;

// An object of a scene: a name, an active flag, a place in the hierarchy (parent and ordered children),
// a transform and components. The engine owns it (Engine::createObject, scene data, templates); keep a
// Ref<GameObject> to it, never a raw pointer across frames.
//
// Active: activeSelf is the object's own flag; activeInHierarchy also needs every parent active. Only
// objects active in the hierarchy get awake/onEnable/updates and run routines.
// Lookups: findChild (direct child by exact name, or a "a/b/c" path), findChildEndingWith (direct child by
// name suffix); getComponent (this object), getComponentInChildren (this object and below, depth first),
// getComponentInParent (this object and above), getComponentsInChildren (all below); by default only
// objects active in the hierarchy are searched, includeInactive searches all. Lookups still see objects and
// components whose destroy() is pending, as handles do, until the end of the frame.
class GameObject : public Object {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject() override;

    Engine& engine() const { return engineRef; }
    const std::string& name() const { return objectName; }
    void setName(std::string name) { objectName = std::move(name); }
    Transform& transform() { return transformValue; }
    const Transform& transform() const { return transformValue; }

    bool activeSelf() const { return activeSelfFlag; }
    bool activeInHierarchy() const { return activeInHierarchyFlag; }
    // Activating runs awake (first time) and onEnable of the enabled behaviours below; deactivating runs
    // onDisable and ends their routines.
    void setActive(bool active);

    GameObject* parent() const { return parentObject; }
    GameObject& root();
    int childCount() const { return static_cast<int>(children.size()); }
    GameObject* child(int index) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling() { setSiblingIndex(childCountOfParent() - 1); }
    bool isChildOf(const GameObject& ancestor) const;
    // Moves this object under newParent (nullptr: to the top of the scene), as the last child. With
    // keepWorldPosition its world position, rotation and scale stay; without, its local values stay.
    // A parent inside this object's own subtree is refused.
    void setParent(GameObject* newParent, bool keepWorldPosition = true);

    GameObject* findChild(std::string_view nameOrPath) const;
    GameObject* findChildEndingWith(std::string_view suffix) const;
    // "Root/Child/Leaf".
    std::string path() const;

    int componentCount() const { return static_cast<int>(components.size()); }
    Component* component(int index) const;
    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;

    // Adds a component; on an object active in a live scene its awake and onEnable run at once.
    Component& addComponent(std::unique_ptr<Component> component);
    template <class T>
    T& addComponent() {
        auto created = std::make_unique<T>();
        T& result = *created;
        addComponent(std::move(created));
        return result;
    }

    // Destroys this object and everything below it at the end of the frame; calling it again changes nothing.
    void destroy();
    bool isDestroying() const { return destroyPending; }
    // Set on the root by Engine::dontDestroyOnLoad.
    bool survivesSceneLoads() const { return survives; }

    // Calls the operation registered under this name on every component of this object that has one;
    // returns whether any had it.
    bool sendMessage(std::string_view method, const MethodArgument& argument = {});

    // True while the object belongs to the running world (not a template or scene being built).
    bool isLive() const { return live; }
    // For scene builders: adds a detached object (one that was never live) as the last child.
    GameObject& adoptChild(std::unique_ptr<GameObject> detached);

private:
    friend class Engine;

    int childCountOfParent() const;
    void refreshActiveInHierarchy(bool parentActive);
    void markDestroyPending();

    template <class T>
    static T* findInChildren(const GameObject& object, bool includeInactive);
    template <class T>
    static void collectInChildren(const GameObject& object, bool includeInactive, std::vector<T*>& found);

    Engine& engineRef;
    std::string objectName;
    Transform transformValue{*this};
    GameObject* parentObject = nullptr;
    std::vector<std::unique_ptr<GameObject>> children;
    std::vector<std::unique_ptr<Component>> components;
    bool activeSelfFlag = true;
    bool activeInHierarchyFlag = true;
    bool live = false;
    bool destroyPending = false;
    bool survives = false;
};

template <class T>
T* GameObject::getComponent() const {
    for (const auto& c : components)
        if (T* typed = dynamic_cast<T*>(c.get())) return typed;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> found;
    for (const auto& c : components)
        if (T* typed = dynamic_cast<T*>(c.get())) found.push_back(typed);
    return found;
}

template <class T>
T* GameObject::findInChildren(const GameObject& object, bool includeInactive) {
    if (!includeInactive && !object.activeInHierarchy()) return nullptr;
    if (T* own = object.getComponent<T>()) return own;
    for (const auto& c : object.children)
        if (T* found = findInChildren<T>(*c, includeInactive)) return found;
    return nullptr;
}

template <class T>
void GameObject::collectInChildren(const GameObject& object, bool includeInactive, std::vector<T*>& found) {
    if (!includeInactive && !object.activeInHierarchy()) return;
    for (const auto& c : object.components)
        if (T* typed = dynamic_cast<T*>(c.get())) found.push_back(typed);
    for (const auto& c : object.children) collectInChildren<T>(*c, includeInactive, found);
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    return findInChildren<T>(*this, includeInactive);
}

template <class T>
T* GameObject::getComponentInParent(bool includeInactive) const {
    for (const GameObject* o = this; o; o = o->parentObject) {
        if (!includeInactive && !o->activeInHierarchy()) continue;
        if (T* found = o->getComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    collectInChildren<T>(*this, includeInactive, found);
    return found;
}

template <class T>
T* Component::getComponent() const {
    return owner->getComponent<T>();
}

template <class T>
T* Component::getComponentInChildren(bool includeInactive) const {
    return owner->getComponentInChildren<T>(includeInactive);
}

template <class T>
T* Component::getComponentInParent(bool includeInactive) const {
    return owner->getComponentInParent<T>(includeInactive);
}

}  // namespace platform::engine
