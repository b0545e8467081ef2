#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ManualTimeSource.h"
#include "platform/engine/SeededRandom.h"
#include "tests/support/LogCapture.h"

namespace tests {

// Drives one engine for a test: a hand-moved clock, a seeded random source, scene files from memory or a
// folder, frames stepped at a fixed delta, objects found by path, fields read as scene data writes them, and
// the log captured for the harness's whole life.
class SceneHarness {
public:
    static constexpr float kDefaultFrameDelta = 1.0f / 60.0f;

    explicit SceneHarness(float frameDelta = kDefaultFrameDelta, uint32_t seed = 1);

    platform::engine::Engine& engine() { return *enginePointer; }
    platform::engine::ComponentRegistry& registry() { return enginePointer->registry(); }
    platform::engine::ManualTimeSource& clockSource() { return *timeSource; }
    platform::engine::Clock& time() { return enginePointer->time(); }
    LogCapture& log() { return logCapture; }

    // Scene and template files: in memory ("Scenes/Test.json", text), or a folder searched first.
    void putFile(std::string relativePath, std::string text);
    void putScene(std::string_view name, const nlohmann::json& scene);
    void putTemplate(std::string_view path, const nlohmann::json& object);
    void addAssetRoot(const std::string& folder);

    // Loads at once, between frames; false when the scene does not load (the log says why).
    bool loadScene(std::string_view name);

    // Runs frames at the frame delta: each one moves the clock source first.
    void step(int frames = 1);
    // Runs frames until `seconds` of game time have passed (real frames when the time scale is 0).
    void stepSeconds(float seconds);
    // Runs frames until done() holds (tested before each frame) or maxFrames have run; returns whether it held.
    bool stepUntil(const std::function<bool()>& done, int maxFrames = 600);
    void setFrameDelta(float seconds) { frameDelta = seconds; }
    float frameDeltaSeconds() const { return frameDelta; }

    platform::engine::GameObject* find(std::string_view path) const { return enginePointer->find(path); }
    // The first component of type T on the object at path, or nullptr.
    template <class T>
    T* component(std::string_view path) const {
        platform::engine::GameObject* object = find(path);
        return object ? object->getComponent<T>() : nullptr;
    }
    // A registered field of the first component of that type on the object, as scene data would hold it;
    // null when the object, component or field is missing.
    nlohmann::json field(std::string_view objectPath, std::string_view componentType, std::string_view fieldName) const;

private:
    LogCapture logCapture;
    platform::engine::ManualTimeSource* timeSource = nullptr;
    std::unique_ptr<platform::engine::Engine> enginePointer;
    float frameDelta;
};

}  // namespace tests
