#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/FrameSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/InvokeScheduler.h"
#include "platform/engine/Random.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/SceneAssets.h"
#include "platform/engine/Template.h"
#include "platform/engine/TimeSource.h"
#include "platform/engine/Vector3.h"

namespace platform::engine {

class ComponentRegistry;
class SceneLoader;

// The scene runtime: owns every live object, the clock, the random source, the component registry, the
// scene files and the per-frame systems of other modules, and runs one frame at a time (runFrame; the frame
// order is listed in FrameSystem.h). One thread; nothing here is global, so tests make as many as they like.
//
// Objects: createObject makes an empty active object; scene data and templates make whole trees. The
// engine is a tree of root objects; find("Root/Child") looks one up by path (inactive ones included).
// Destruction (GameObject::destroy, Component::destroy) is deferred to the end of the frame.
//
// Scenes and templates are JSON files found through assets() (see assets/README.md): loadScene("InGame")
// takes effect at the end of the frame; the old scene's root objects are destroyed except those passed to
// dontDestroyOnLoad. A scene or template that fails to load (malformed file, unknown component type or
// field, a reference to nothing) is logged with its file and object path and changes nothing.
// The engine registers its own component types; the app (and each test harness) registers every other
// folder's types with registry() before the first scene loads.
class Engine {
public:
    Engine();
    Engine(std::unique_ptr<TimeSource> timeSource, std::unique_ptr<Random> random);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    void runFrame();

    Clock& time() { return clock; }
    const Clock& time() const { return clock; }
    Random& random() { return *randomSource; }
    void setRandom(std::unique_ptr<Random> random);
    ComponentRegistry& registry() { return *componentRegistry; }
    const ComponentRegistry& registry() const { return *componentRegistry; }
    SceneAssets& assets() { return sceneAssets; }

    // --- objects
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    int rootCount() const { return static_cast<int>(roots.size()); }
    GameObject* root(int index) const;
    GameObject* find(std::string_view path) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const;
    // Keeps the object's whole tree (from its root) across scene loads.
    void dontDestroyOnLoad(GameObject& object);

    // --- scenes and templates
    void loadScene(std::string_view name);
    // Loads at once; for start-up and tests, between frames. False (and logged) when the scene cannot load.
    // Called during a frame it acts as loadScene, since objects still running would go from under it.
    bool loadSceneNow(std::string_view name);
    const std::string& activeSceneName() const { return sceneName; }
    // Creates a template's objects (by resource path, "Prefabs/InGame/Letter_3D") under parent (or at the
    // top), keeping the template's local values; its awake/onEnable run before this returns.
    // Returns nullptr (logged) when the template cannot be built.
    GameObject* instantiate(std::string_view templatePath, GameObject* parent = nullptr);
    GameObject* instantiate(std::string_view templatePath, GameObject* parent, Vector3 localPosition,
                            Vector3 localScale);
    GameObject* instantiate(const Template& source, GameObject* parent = nullptr);
    GameObject* instantiate(const Template& source, GameObject* parent, Vector3 localPosition, Vector3 localScale);

    // --- other modules
    // Adds a per-frame system; lower order runs first. Returns it for wiring.
    FrameSystem& addSystem(std::unique_ptr<FrameSystem> system, int order = 0);
    template <class T>
    T* findSystem() const;

    // The app went to the background (true) or came back (false): onApplicationPause of active behaviours.
    void setApplicationPaused(bool paused);
    bool isApplicationPaused() const { return applicationPaused; }

    // --- used by GameObject, Component and Behaviour
    RoutineScheduler& routines() { return routineScheduler; }
    InvokeScheduler& invokes() { return invokeScheduler; }
    void requestDestroy(GameObject& object);
    void requestDestroy(Component& component);
    void componentAdded(Component& component);
    void behaviourEnabledChanged(Behaviour& behaviour);
    void activeChanged(Component& component, bool nowActive);
    int liveBehaviourCount() const;
    std::unique_ptr<GameObject> takeRoot(GameObject& object);
    void putRoot(std::unique_ptr<GameObject> object);

private:
    struct SystemEntry {
        std::unique_ptr<FrameSystem> system;
        int order = 0;
    };

    void activateComponent(Component& component);
    void deactivateComponent(Component& component);
    void deliverEnable(Behaviour& behaviour);
    void deliverDisable(Behaviour& behaviour);
    void activateTree(GameObject& object);
    void goLive(GameObject& object);
    void attach(std::unique_ptr<GameObject> object, GameObject* parent, std::optional<size_t> rootIndex = {});
    GameObject* placeInstance(std::unique_ptr<GameObject> instance, GameObject* parent, const Vector3* localPosition,
                              const Vector3* localScale);
    void runDestruction();
    void destroyObjectNow(GameObject& object);
    void destroyComponentNow(Component& component);
    void disableTree(GameObject& object);
    void destroyTree(GameObject& object);
    void forget(Behaviour& behaviour);
    void compactBehaviours();
    void unloadScene();
    bool loadSceneImmediately(std::string_view name);
    bool eligible(const Behaviour* behaviour) const;
    template <class T>
    static void collectOfType(const GameObject& object, bool includeInactive, std::vector<T*>& found);

    std::unique_ptr<TimeSource> timeSource;
    Clock clock;
    std::unique_ptr<Random> randomSource;
    std::unique_ptr<ComponentRegistry> componentRegistry;
    SceneAssets sceneAssets;
    RoutineScheduler routineScheduler;
    InvokeScheduler invokeScheduler;
    std::unique_ptr<SceneLoader> loader;

    std::vector<std::unique_ptr<GameObject>> roots;
    std::vector<Behaviour*> behaviours;
    std::vector<Behaviour*> startQueue;
    std::vector<Ref<GameObject>> objectsToDestroy;
    std::vector<Ref<Component>> componentsToDestroy;
    std::vector<SystemEntry> systems;
    std::string sceneName;
    std::optional<std::string> pendingScene;
    bool applicationPaused = false;
    bool inFrame = false;
};

template <class T>
void Engine::collectOfType(const GameObject& object, bool includeInactive, std::vector<T*>& found) {
    if (!includeInactive && !object.activeInHierarchy()) return;
    for (int i = 0; i < object.componentCount(); ++i)
        if (T* typed = dynamic_cast<T*>(object.component(i))) found.push_back(typed);
    for (int i = 0; i < object.childCount(); ++i) collectOfType<T>(*object.child(i), includeInactive, found);
}

template <class T>
T* Engine::findObjectOfType(bool includeInactive) const {
    for (const auto& r : roots)
        if (T* found = r->getComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T>
std::vector<T*> Engine::findObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    for (const auto& r : roots) collectOfType<T>(*r, includeInactive, found);
    return found;
}

template <class T>
T* Engine::findSystem() const {
    for (const auto& entry : systems)
        if (T* typed = dynamic_cast<T*>(entry.system.get())) return typed;
    return nullptr;
}

}  // namespace platform::engine
