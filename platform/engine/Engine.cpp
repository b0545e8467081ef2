/*
 * Runs the object lifecycle and the frame loop. Trees built from scene data or templates are
 * attached, marked live and then activated, which delivers awake, then onEnable, and queues start.
 * A frame passes through input, fixed steps, start, update, delayed calls and routines,
 * lateUpdate, animation, rendering, end-of-frame routines, destruction and at last a pending scene
 * load. Callbacks can change the object lists, so the loops that call behaviours use indexes,
 * destroyed behaviours leave null slots until a frame's end, and lifecycle flags are set before
 * the callback they guard.
 */
#include "platform/engine/Engine.h"

#include <algorithm>

#include "platform/engine/Behaviour.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/EngineComponents.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/SeededRandom.h"
#include "platform/engine/SystemTimeSource.h"

namespace platform::engine {

Engine::Engine()
    : Engine(std::make_unique<SystemTimeSource>(), std::make_unique<SeededRandom>(SeededRandom::seedFromDevice())) {}

// Members are initialised in the order the header declares them: the clock needs the time source,
// and both schedulers need the clock. Both arguments must be non-null, since the source is
// dereferenced here and random() dereferences the other.
Engine::Engine(std::unique_ptr<TimeSource> source, std::unique_ptr<Random> random)
    : timeSource(std::move(source)),
      clock(*timeSource),
      randomSource(std::move(random)),
      componentRegistry(std::make_unique<ComponentRegistry>()),
      routineScheduler(clock),
      invokeScheduler(clock),
      loader(std::make_unique<SceneLoader>(*this)) {
    registerEngineComponents(*componentRegistry);
}

Engine::~Engine() {
    while (!roots.empty()) {
        GameObject& last = *roots.back();
        destroyObjectNow(last);
    }
    // Cleared after the objects, so their last callbacks can still reach a system through
    // findSystem.
    systems.clear();
}

void Engine::setRandom(std::unique_ptr<Random> random) {
    if (random) randomSource = std::move(random);
}

// ---------------------------------------------------------------- frame

bool Engine::eligible(const Behaviour* b) const {
    // Requiring started keeps the update stages from reaching a behaviour before its turn to
    // start, for example lateUpdate on one created during this frame's update.
    return b && b->started && b->enabledFlag && b->owner->activeInHierarchy() && !b->destroyPending &&
           !b->owner->isDestroying();
}

void Engine::runFrame() {
    if (inFrame) {
        Log::error("runFrame called from inside a frame; ignored");
        return;
    }
    inFrame = true;
    clock.beginFrame();

    for (size_t i = 0; i < systems.size(); ++i) systems[i].system->input(*this);

    while (clock.takeFixedStep() > 0) {
        clock.setInFixedStep(true);
        // The count is fixed before the loop, so behaviours created by these calls are not reached
        // in this step.
        const size_t count = behaviours.size();
        for (size_t i = 0; i < count; ++i)
            if (Behaviour* b = behaviours[i]; eligible(b)) b->fixedUpdate();
        for (size_t i = 0; i < systems.size(); ++i) systems[i].system->fixedStep(*this);
        clock.setInFixedStep(false);
    }

    // Behaviours that start here may create others; those start in this same stage.
    for (size_t i = 0; i < startQueue.size(); ++i) {
        Behaviour* b = startQueue[i];
        // A behaviour that is disabled or inactive here stays queued and starts in the first frame
        // that finds it enabled and active.
        if (!b || b->started || !b->isActiveAndEnabled() || b->isDestroying()) continue;
        // Set before start() runs: if start() disables and re-enables the behaviour, deliverEnable
        // sees it as started and does not queue it again.
        b->started = true;
        b->startQueued = false;
        startQueue[i] = nullptr;
        b->start();
    }
    std::erase_if(startQueue, [](Behaviour* b) { return b == nullptr || b->started; });

    {
        const size_t count = behaviours.size();
        for (size_t i = 0; i < count; ++i)
            if (Behaviour* b = behaviours[i]; eligible(b)) b->update();
    }

    invokeScheduler.runDue();
    routineScheduler.runDue();

    {
        const size_t count = behaviours.size();
        for (size_t i = 0; i < count; ++i)
            if (Behaviour* b = behaviours[i]; eligible(b)) b->lateUpdate();
    }

    for (size_t i = 0; i < systems.size(); ++i) systems[i].system->animate(*this);
    for (size_t i = 0; i < systems.size(); ++i) systems[i].system->render(*this);

    routineScheduler.runEndOfFrame();

    runDestruction();

    if (pendingScene) {
        // The name is taken out before loading, so a loadScene call made by the new scene's awake
        // is kept and served at the end of the next frame.
        const std::string name = std::move(*pendingScene);
        pendingScene.reset();
        loadSceneImmediately(name);
    }
    compactBehaviours();
    inFrame = false;
}

void Engine::compactBehaviours() {
    std::erase(behaviours, nullptr);
}

int Engine::liveBehaviourCount() const {
    return static_cast<int>(std::count_if(behaviours.begin(), behaviours.end(), [](Behaviour* b) { return b != nullptr; }));
}

// ---------------------------------------------------------------- lifecycle

void Engine::componentAdded(Component& component) {
    if (component.owner->activeInHierarchy()) activateComponent(component);
}

void Engine::activeChanged(Component& component, bool nowActive) {
    if (nowActive)
        activateComponent(component);
    else
        deactivateComponent(component);
}

void Engine::activateComponent(Component& component) {
    if (component.destroyPending) return;
    Behaviour* b = component.asBehaviour();
    if (!component.awoken) {
        // Set before awake(), so that awake() toggling the object's active state cannot run it a
        // second time.
        component.awoken = true;
        if (b && !b->registered) {
            b->registered = true;
            behaviours.push_back(b);
        }
        component.awake();
    }
    // Checked after awake(), which may have disabled the behaviour or deactivated its object. A
    // disabled behaviour is still awoken, but gets no onEnable.
    if (b && b->enabledFlag && component.owner->activeInHierarchy()) deliverEnable(*b);
}

void Engine::deactivateComponent(Component& component) {
    Behaviour* b = component.asBehaviour();
    if (!b) return;
    deliverDisable(*b);
    // Deactivating the object stops routines; merely disabling the behaviour goes through
    // behaviourEnabledChanged, which does not stop them.
    b->stopAllRoutines();
}

void Engine::deliverEnable(Behaviour& b) {
    // enableDelivered pairs the callbacks: onEnable and onDisable strictly alternate, however
    // often the flags change.
    if (b.enableDelivered) return;
    b.enableDelivered = true;
    if (!b.started && !b.startQueued) {
        b.startQueued = true;
        startQueue.push_back(&b);
    }
    b.onEnable();
}

void Engine::deliverDisable(Behaviour& b) {
    if (!b.enableDelivered) return;
    b.enableDelivered = false;
    b.onDisable();
}

void Engine::behaviourEnabledChanged(Behaviour& b) {
    // Objects still being built and behaviours not yet awoken get nothing here; activateComponent
    // reads the flag when their turn comes.
    if (!b.owner->isLive() || !b.awoken) return;
    if (b.enabledFlag && b.owner->activeInHierarchy())
        deliverEnable(b);
    else if (!b.enabledFlag)
        deliverDisable(b);
}

// Awakens an object's components before its children. These calls may add components or children,
// so sizes are reread, and an awake that deactivates the object ends the walk. The flags in
// activateComponent keep a repeated visit from delivering twice.
void Engine::activateTree(GameObject& object) {
    if (!object.activeInHierarchy()) return;
    for (size_t i = 0; i < object.components.size(); ++i) {
        activateComponent(*object.components[i]);
        if (!object.activeInHierarchy()) return;
    }
    for (size_t i = 0; i < object.children.size(); ++i) activateTree(*object.children[i]);
}

void Engine::goLive(GameObject& object) {
    object.live = true;
    for (auto& c : object.children) goLive(*c);
}

// ---------------------------------------------------------------- objects

GameObject& Engine::createObject(std::string name, GameObject* parent) {
    auto created = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& result = *created;
    created->live = true;
    attach(std::move(created), parent);
    return result;
}

void Engine::attach(std::unique_ptr<GameObject> object, GameObject* parent, std::optional<size_t> rootIndex) {
    GameObject& o = *object;
    o.parentObject = parent;
    if (parent) {
        parent->children.push_back(std::move(object));
    } else if (rootIndex && *rootIndex <= roots.size()) {
        roots.insert(roots.begin() + static_cast<std::ptrdiff_t>(*rootIndex), std::move(object));
    } else {
        roots.push_back(std::move(object));
    }
    // Cached flags of a freshly built tree are refreshed without lifecycle calls; goLive/activateTree follow.
    const bool parentActive = parent ? parent->activeInHierarchy() : true;
    struct Refresher {
        static void run(GameObject& g, bool parentActive) {
            g.activeInHierarchyFlag = g.activeSelfFlag && parentActive;
            for (auto& c : g.children) run(*c, g.activeInHierarchyFlag);
        }
    };
    if (!o.live) Refresher::run(o, parentActive);
    else o.refreshActiveInHierarchy(parentActive);
}

std::unique_ptr<GameObject> Engine::takeRoot(GameObject& object) {
    auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& r) { return r.get() == &object; });
    if (it == roots.end()) return nullptr;
    auto taken = std::move(*it);
    roots.erase(it);
    return taken;
}

// Appends at the end, so a root taken out and put back loses its former place.
void Engine::putRoot(std::unique_ptr<GameObject> object) { roots.push_back(std::move(object)); }

GameObject* Engine::root(int index) const {
    if (index < 0 || index >= rootCount()) return nullptr;
    return roots[static_cast<size_t>(index)].get();
}

// For "Root/Child/Leaf" slash is 4: roots named Root are tried in order, each searched for
// "Child/Leaf". Several roots may share a name, so a failed search moves on to the next.
GameObject* Engine::find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& r : roots) {
        if (r->name() != first) continue;
        if (slash == std::string_view::npos) return r.get();
        if (GameObject* found = r->findChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// The mark goes on the current root, and unloadScene looks only at roots, so an object later moved
// under another root is not kept by it.
void Engine::dontDestroyOnLoad(GameObject& object) { object.root().survives = true; }

// ---------------------------------------------------------------- destruction

void Engine::requestDestroy(GameObject& object) { objectsToDestroy.emplace_back(&object); }
// Held as a Ref, which reads null once the component is gone, so a duplicate request, or one for a
// component already freed with its object, does nothing.
void Engine::requestDestroy(Component& component) { componentsToDestroy.emplace_back(&component); }

void Engine::runDestruction() {
    // onDestroy may destroy more; those go in this same stage.
    while (!objectsToDestroy.empty() || !componentsToDestroy.empty()) {
        // Moved to a local list because callbacks may append to the member while this loop runs.
        auto objects = std::move(objectsToDestroy);
        objectsToDestroy.clear();
        for (auto& ref : objects)
            if (GameObject* o = ref.get()) destroyObjectNow(*o);
        auto components = std::move(componentsToDestroy);
        componentsToDestroy.clear();
        for (auto& ref : components)
            if (Component* c = ref.get()) destroyComponentNow(*c);
    }
}

void Engine::disableTree(GameObject& object) {
    for (size_t i = 0; i < object.components.size(); ++i)
        if (Behaviour* b = object.components[i]->asBehaviour()) deliverDisable(*b);
    for (size_t i = 0; i < object.children.size(); ++i) disableTree(*object.children[i]);
}

void Engine::destroyTree(GameObject& object) {
    object.destroyPending = true;
    for (size_t i = 0; i < object.components.size(); ++i) {
        Component& c = *object.components[i];
        c.destroyPending = true;
        if (c.awoken) c.onDestroy();
    }
    for (size_t i = 0; i < object.children.size(); ++i) destroyTree(*object.children[i]);
    for (auto& c : object.components)
        if (Behaviour* b = c->asBehaviour()) forget(*b);
}

// Must run before the behaviour is freed, since these lists hold raw pointers. Slots are nulled,
// not erased, so indexes held by a running loop keep pointing at the same behaviours.
void Engine::forget(Behaviour& b) {
    b.stopAllRoutines();
    invokeScheduler.cancelAll(b);
    std::replace(behaviours.begin(), behaviours.end(), &b, static_cast<Behaviour*>(nullptr));
    std::replace(startQueue.begin(), startQueue.end(), &b, static_cast<Behaviour*>(nullptr));
}

void Engine::destroyObjectNow(GameObject& object) {
    // Callbacks may destroy this object through another path, for example by loading a scene
    // between frames; alive detects that before the object is touched again.
    Ref<GameObject> alive(&object);
    object.markDestroyPending();
    if (object.live) {
        disableTree(object);
        if (!alive) return;
        destroyTree(object);
        if (!alive) return;
    }
    std::unique_ptr<GameObject> owned;
    if (GameObject* parent = object.parentObject) {
        auto& list = parent->children;
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &object; });
        if (it != list.end()) {
            owned = std::move(*it);
            list.erase(it);
        }
    } else {
        owned = takeRoot(object);
    }
    owned.reset();
}

void Engine::destroyComponentNow(Component& component) {
    component.destroyPending = true;
    Behaviour* b = component.asBehaviour();
    if (component.owner->live) {
        if (b) deliverDisable(*b);
        if (component.awoken) component.onDestroy();
    }
    if (b) forget(*b);
    auto& list = component.owner->components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
    if (it != list.end()) list.erase(it);
}

// ---------------------------------------------------------------- scenes and templates

void Engine::loadScene(std::string_view name) { pendingScene = std::string(name); }

void Engine::unloadScene() {
    // Collected first because destroyObjectNow erases from roots; the Ref skips objects already
    // destroyed by an earlier callback.
    std::vector<Ref<GameObject>> leaving;
    for (const auto& r : roots)
        if (!r->survives) leaving.emplace_back(r.get());
    for (auto& ref : leaving)
        if (GameObject* o = ref.get()) destroyObjectNow(*o);
}

bool Engine::loadSceneNow(std::string_view name) {
    if (inFrame) {
        Log::warning("scene '" + std::string(name) + "' asked for during a frame; it loads at the end of the frame");
        loadScene(name);
        // True here means only that the request was stored; a failed load shows up in the log at
        // the end of the frame.
        return true;
    }
    return loadSceneImmediately(name);
}

bool Engine::loadSceneImmediately(std::string_view name) {
    std::vector<std::unique_ptr<GameObject>> built;
    std::string error;
    // Everything is built before the old scene is touched, so a failure leaves the current one
    // running.
    if (!loader->buildScene(name, built, error)) {
        Log::error("scene '" + std::string(name) + "' not loaded: " + error);
        return false;
    }
    unloadScene();
    sceneName = std::string(name);
    Log::info("scene '" + sceneName + "' loaded");
    // The new scene goes below the survivors, so that what was kept stays drawn over it.
    std::vector<GameObject*> added;
    // With built objects A and B and a survivor S, A goes to 0 and B to 1, giving A, B, S.
    size_t index = 0;
    for (auto& object : built) {
        added.push_back(object.get());
        attach(std::move(object), nullptr, index++);
    }
    // All trees are attached and live before the first awake, so an awake can find objects from
    // the rest of the scene, though their own awake may not have run.
    for (GameObject* o : added) goLive(*o);
    for (GameObject* o : added) {
        Ref<GameObject> alive(o);
        if (alive) activateTree(*o);
    }
    return true;
}

GameObject* Engine::placeInstance(std::unique_ptr<GameObject> instance, GameObject* parent, const Vector3* localPosition,
                                  const Vector3* localScale) {
    if (!instance) return nullptr;
    // Placed before attach and activation, so awake and onEnable see the final position and scale.
    if (localPosition) instance->transform().setLocalPosition(*localPosition);
    if (localScale) instance->transform().setLocalScale(*localScale);
    GameObject* result = instance.get();
    attach(std::move(instance), parent);
    goLive(*result);
    Ref<GameObject> alive(result);
    activateTree(*result);
    // An object that awake merely marked for destruction is still returned; null means it was
    // already freed.
    return alive.get();
}

GameObject* Engine::instantiate(std::string_view templatePath, GameObject* parent) {
    std::string error;
    auto built = loader->buildTemplate(templatePath, error);
    if (!built) {
        Log::error("template '" + std::string(templatePath) + "' not created: " + error);
        return nullptr;
    }
    return placeInstance(std::move(built), parent, nullptr, nullptr);
}

GameObject* Engine::instantiate(std::string_view templatePath, GameObject* parent, Vector3 localPosition,
                                Vector3 localScale) {
    std::string error;
    auto built = loader->buildTemplate(templatePath, error);
    if (!built) {
        Log::error("template '" + std::string(templatePath) + "' not created: " + error);
        return nullptr;
    }
    return placeInstance(std::move(built), parent, &localPosition, &localScale);
}

GameObject* Engine::instantiate(const Template& source, GameObject* parent) { return instantiate(source.path, parent); }

GameObject* Engine::instantiate(const Template& source, GameObject* parent, Vector3 localPosition, Vector3 localScale) {
    return instantiate(source.path, parent, localPosition, localScale);
}

// ---------------------------------------------------------------- systems

FrameSystem& Engine::addSystem(std::unique_ptr<FrameSystem> system, int order) {
    FrameSystem& result = *system;
    // Equal orders keep insertion order: with orders 0, 0, 10, adding another 0 lands at index 2.
    auto at = std::upper_bound(systems.begin(), systems.end(), order,
                               [](int o, const SystemEntry& e) { return o < e.order; });
    systems.insert(at, SystemEntry{std::move(system), order});
    return result;
}

void Engine::setApplicationPaused(bool paused) {
    applicationPaused = paused;
    const size_t count = behaviours.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours[i];
        // enabledFlag and started are not tested, so disabled or not yet started behaviours are
        // told too. The null test matters because a callback may load a scene between frames and
        // so have behaviours forgotten.
        if (b && b->owner->activeInHierarchy() && !b->isDestroying()) b->onApplicationPause(paused);
    }
}

}  // namespace platform::engine
