/*
 * Builds an engine on a hand-moved clock and a seeded random source, and moves it on one frame at
 * a time. All the stepping methods go through step, which advances the clock and then runs a
 * frame, so time passes only when a test asks for it. Scenes and templates are put in memory as
 * JSON text under the paths SceneAssets gives.
 */
#include "tests/support/SceneHarness.h"

#include <cmath>

namespace tests {

using namespace platform::engine;

SceneHarness::SceneHarness(float delta, uint32_t seed) : frameDelta(delta) {
    auto source = std::make_unique<ManualTimeSource>();
    // The engine takes ownership of the clock on the next line, so the plain pointer is taken
    // first; it is good only as long as the engine lives.
    timeSource = source.get();
    enginePointer = std::make_unique<Engine>(std::move(source), std::make_unique<SeededRandom>(seed));
    // Only what a test puts there: shipped scenes must not leak into fixtures.
    enginePointer->assets().setRoots({});
}

void SceneHarness::putFile(std::string relativePath, std::string text) {
    enginePointer->assets().putInMemory(std::move(relativePath), std::move(text));
}

void SceneHarness::putScene(std::string_view name, const nlohmann::json& scene) {
    putFile(SceneAssets::sceneFile(name), scene.dump());
}

void SceneHarness::putTemplate(std::string_view path, const nlohmann::json& object) {
    putFile(SceneAssets::templateFile(path), nlohmann::json{{"object", object}}.dump());
}

void SceneHarness::addAssetRoot(const std::string& folder) { enginePointer->assets().addRoot(folder); }

bool SceneHarness::loadScene(std::string_view name) { return enginePointer->loadSceneNow(name); }

void SceneHarness::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        timeSource->advance(frameDelta);
        enginePointer->runFrame();
    }
}

bool SceneHarness::stepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        step(1);
    }
    // A last test after the loop, so a condition met by the final frame still counts; with
    // maxFrames 0 it is the only one.
    return done();
}

void SceneHarness::stepSeconds(float seconds) {
    const Clock& clock = enginePointer->time();
    // At time scale 0 game time stands still and the loop below would never end, so frames are
    // counted instead. The small amount taken off keeps rounding from adding one: 0.5 s at 1/60 s
    // is 30 frames, not 31.
    if (clock.timeScale() <= 0) {
        step(static_cast<int>(std::ceil(seconds / frameDelta - 1e-4)));
        return;
    }
    // A microsecond less, so that a rounding error in the summed time does not cost an extra
    // frame.
    const double end = clock.timeAsDouble() + seconds - 1e-6;
    while (clock.timeAsDouble() < end) step(1);
}

nlohmann::json SceneHarness::field(std::string_view objectPath, std::string_view componentType,
                                   std::string_view fieldName) const {
    GameObject* object = find(objectPath);
    const ComponentType* type = enginePointer->registry().find(componentType);
    if (!object || !type) return nullptr;
    const FieldInfo* info = type->field(fieldName);
    if (!info) return nullptr;
    for (int i = 0; i < object->componentCount(); ++i) {
        Component* c = object->component(i);
        // Types are compared by address: a component matches only when its own registry entry is
        // the one found by name.
        if (enginePointer->registry().typeOf(*c) == type) return info->write(*c);
    }
    return nullptr;
}

}  // namespace tests
