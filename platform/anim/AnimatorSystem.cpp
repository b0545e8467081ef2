/*
 * Steps the registered animators once per frame and loads the controllers they share. Animators
 * are held by reference handles, and emptied ones are dropped at the start of the next animate.
 * Controllers are cached by path until the asset version changes, failed loads included.
 */
#include "platform/anim/AnimatorSystem.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerJson.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace platform::anim {

AnimatorSystem& AnimatorSystem::of(engine::Engine& engine) {
    if (AnimatorSystem* existing = engine.findSystem<AnimatorSystem>()) return *existing;
    return static_cast<AnimatorSystem&>(engine.addSystem(std::make_unique<AnimatorSystem>()));
}

// Duplicates are not looked for, so an animator added twice is stepped twice a frame.
void AnimatorSystem::add(Animator& animator) { animators.emplace_back(&animator); }

void AnimatorSystem::animate(engine::Engine& engine) {
    std::erase_if(animators, [](const engine::Ref<Animator>& a) { return !a; });
    const float dt = engine.time().deltaTime();
    // Clip events may wake new animators; they start with the next frame.
    const std::vector<engine::Ref<Animator>> due = animators;
    // Walking the copy also keeps the loop valid if add grows the list meanwhile. Each animator is
    // tested just before its step, since an earlier step may have changed it.
    for (const engine::Ref<Animator>& ref : due) {
        Animator* animator = ref.get();
        if (!animator || !animator->isActiveAndEnabled() || animator->isDestroying()) continue;
        animator->step(dt);
    }
}

std::shared_ptr<const AnimatorController> AnimatorSystem::controllerFile(engine::Engine& engine,
                                                                        const std::string& path) {
    // Clearing drops only the cache's share; whoever still holds an old controller keeps it alive.
    if (filesVersion != engine.assets().version()) {
        files.clear();
        filesVersion = engine.assets().version();
    }
    if (const auto it = files.find(path); it != files.end()) return it->second;
    const std::string file = path + ".json";
    std::shared_ptr<const AnimatorController> loaded;
    const auto text = engine::SceneAssets::isSafeName(file) ? engine.assets().read(file) : std::nullopt;
    if (!text) {
        engine::Log::error("animator controller '" + file + "' not found");
    } else {
        // With exceptions turned off, malformed text yields a discarded value, which has to be
        // tested before it is read as a controller.
        const nlohmann::json data = nlohmann::json::parse(*text, nullptr, false);
        std::string error;
        auto controller = data.is_discarded() ? std::nullopt : AnimatorControllerJson::read(data, error);
        if (data.is_discarded())
            engine::Log::error("animator controller '" + file + "' is not valid JSON");
        else if (!controller)
            engine::Log::error("animator controller '" + file + "': " + error);
        else
            loaded = std::make_shared<const AnimatorController>(std::move(*controller));
    }
    // A failure is stored as null, so the same path is neither read nor logged again until the
    // asset version changes.
    files[path] = loaded;
    return loaded;
}

}  // namespace platform::anim
