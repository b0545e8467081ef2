/*
 * Keeps the object tree: a parent owns its children, each child points back to its parent, and
 * root objects are held by the engine. The active state in the hierarchy is cached per object, and
 * setActive and setParent push changes down the subtree, telling the engine about the components
 * of live objects. Destruction is only marked here and then requested from the engine. Calls into
 * the engine can run component code that changes the same lists, so the loops around them go by
 * index and read the size afresh.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>

#include "platform/engine/Behaviour.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace platform::engine {

GameObject::GameObject(Engine& engine, std::string name) : engineRef(engine), objectName(std::move(name)) {}

GameObject::~GameObject() {
    // Children and components go first, while their parent still exists.
    children.clear();
    components.clear();
}

void GameObject::setActive(bool active) {
    if (activeSelfFlag == active) return;
    activeSelfFlag = active;
    refreshActiveInHierarchy(parentObject ? parentObject->activeInHierarchy() : true);
}

void GameObject::refreshActiveInHierarchy(bool parentActive) {
    const bool now = activeSelfFlag && parentActive;
    // An unchanged result ends the walk, as nothing below can change either: a child switched off
    // itself stays off when its parent is activated, and its subtree is not visited.
    if (now == activeInHierarchyFlag) return;
    activeInHierarchyFlag = now;
    if (live) {
        for (size_t i = 0; i < components.size(); ++i) {
            engineRef.activeChanged(*components[i], now);
            // A callback may have flipped the object again; that call has dealt with the rest.
            if (activeInHierarchyFlag != now) return;
        }
    }
    // Children follow after this object's own components, on deactivation as well as on
    // activation.
    for (size_t i = 0; i < children.size(); ++i) children[i]->refreshActiveInHierarchy(activeInHierarchyFlag);
}

GameObject& GameObject::root() {
    GameObject* o = this;
    while (o->parentObject) o = o->parentObject;
    return *o;
}

GameObject* GameObject::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children[static_cast<size_t>(index)].get();
}

int GameObject::childCountOfParent() const {
    return parentObject ? parentObject->childCount() : engineRef.rootCount();
}

int GameObject::siblingIndex() const {
    if (parentObject) {
        for (int i = 0; i < parentObject->childCount(); ++i)
            if (parentObject->child(i) == this) return i;
        return 0;
    }
    for (int i = 0; i < engineRef.rootCount(); ++i)
        if (engineRef.root(i) == this) return i;
    // An object found neither under a parent nor among the roots also gets 0.
    return 0;
}

void GameObject::setSiblingIndex(int index) {
    if (!parentObject) return;  // the order of root objects carries no meaning
    auto& list = parentObject->children;
    const int from = siblingIndex();
    // Positions out of range go to the nearest end. The list holds at least this object, so the
    // upper bound is never below 0.
    const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    auto moving = std::move(list[static_cast<size_t>(from)]);
    list.erase(list.begin() + from);
    // The target is the position after the removal: moving A to 2 in [A, B, C] first leaves [B,
    // C], then gives [B, C, A].
    list.insert(list.begin() + to, std::move(moving));
}

// The walk starts at the object itself, so an object counts as its own child; setParent relies on
// this to refuse moving an object under itself.
bool GameObject::isChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = this; o; o = o->parentObject)
        if (o == &ancestor) return true;
    return false;
}

void GameObject::setParent(GameObject* newParent, bool keepWorldPosition) {
    if (newParent == parentObject) return;
    if (newParent && newParent->isChildOf(*this)) {
        Log::error("cannot move '" + path() + "' under its own child '" + newParent->path() + "'");
        return;
    }
    // World values depend on the parent, so they are taken before it changes.
    const Vector3 worldPosition = transformValue.position();
    const Quaternion worldRotation = transformValue.rotation();
    const Vector3 worldScale = transformValue.lossyScale();

    std::unique_ptr<GameObject> self;
    if (parentObject) {
        auto& list = parentObject->children;
        auto it = std::find_if(list.begin(), list.end(), [this](const auto& c) { return c.get() == this; });
        // Ownership is moved out before the slot is erased; erasing a slot that still owned this
        // object would delete it in the middle of its own method.
        self = std::move(*it);
        list.erase(it);
    } else {
        self = engineRef.takeRoot(*this);
        if (!self) return;  // a detached object is moved by whoever holds it
    }
    parentObject = newParent;
    if (newParent)
        newParent->children.push_back(std::move(self));
    else
        engineRef.putRoot(std::move(self));

    if (keepWorldPosition) {
        transformValue.setPosition(worldPosition);
        transformValue.setRotation(worldRotation);
        // The local scale has to make up for the new parent's: a world scale of 6 under a parent
        // of scale 2 becomes 3.
        const Vector3 parentScale = newParent ? newParent->transform().lossyScale() : Vector3::one();
        transformValue.setLocalScale(worldScale.divided(parentScale));
    }
    // Comes last because it can run component code, which then finds the object in its new place
    // with its transform set.
    refreshActiveInHierarchy(newParent ? newParent->activeInHierarchy() : true);
}

GameObject& GameObject::adoptChild(std::unique_ptr<GameObject> detached) {
    GameObject& result = *detached;
    detached->parentObject = this;
    // Sets the flag of the adopted object only, without visiting its children or telling the
    // engine.
    detached->activeInHierarchyFlag = detached->activeSelfFlag && activeInHierarchyFlag;
    children.push_back(std::move(detached));
    return result;
}

GameObject* GameObject::findChild(std::string_view nameOrPath) const {
    const size_t slash = nameOrPath.find('/');
    const std::string_view first = nameOrPath.substr(0, slash);
    for (const auto& c : children) {
        if (c->objectName != first) continue;
        if (slash == std::string_view::npos) return c.get();
        // When the rest of the path fails here, the search goes on with the next child of the same
        // name, so for "A/B" a first A without a B does not hide a second one that has it.
        if (GameObject* found = c->findChild(nameOrPath.substr(slash + 1))) return found;
    }
    return nullptr;
}

GameObject* GameObject::findChildEndingWith(std::string_view suffix) const {
    // The size test guards the unsigned subtraction, which would wrap for a name shorter than the
    // suffix.
    for (const auto& c : children)
        if (c->objectName.size() >= suffix.size() &&
            std::string_view(c->objectName).substr(c->objectName.size() - suffix.size()) == suffix)
            return c.get();
    return nullptr;
}

std::string GameObject::path() const {
    return parentObject ? parentObject->path() + "/" + objectName : objectName;
}

Component* GameObject::component(int index) const {
    if (index < 0 || index >= componentCount()) return nullptr;
    return components[static_cast<size_t>(index)].get();
}

Component& GameObject::addComponent(std::unique_ptr<Component> component) {
    Component& result = *component;
    component->owner = this;
    components.push_back(std::move(component));
    // Told last, once the owner is set and the component is in the list, so that code run from
    // here can already look up its neighbours.
    if (live) engineRef.componentAdded(result);
    return result;
}

void GameObject::destroy() {
    if (destroyPending) return;
    // Marking the whole subtree first makes a later destroy() on any object below return at once,
    // without a second request.
    markDestroyPending();
    engineRef.requestDestroy(*this);
}

void GameObject::markDestroyPending() {
    destroyPending = true;
    for (const auto& c : children) c->markDestroyPending();
}

bool GameObject::sendMessage(std::string_view method, const MethodArgument& argument) {
    bool any = false;
    const ComponentRegistry& registry = engineRef.registry();
    // A called method may add components to this object, which could invalidate iterators; those
    // added are reached by this loop too.
    for (size_t i = 0; i < components.size(); ++i)
        if (registry.call(*components[i], method, argument)) any = true;
    return any;
}

}  // namespace platform::engine
