#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "platform/audio/RecordingAudioBackend.h"
#include "platform/engine/GameObject.h"
#include "tests/support/PointerDriver.h"
#include "tests/support/SceneHarness.h"

namespace tallowmir {

// An engine with the UI, audio and front-end components, the game's real templates, a recording sound
// output and a pointer, with the front end's process-wide state put back before and after.
class FrontendScene {
public:
    FrontendScene();
    ~FrontendScene();

    tests::SceneHarness& harness() { return h; }
    tests::PointerDriver& pointer() { return finger; }
    platform::audio::RecordingAudioBackend& audio() { return *recorder; }
    platform::engine::Engine& engine() { return h.engine(); }

    platform::engine::GameObject* find(std::string_view path) const { return h.find(path); }
    // Loads an in-memory scene of the given root objects.
    bool loadObjects(const nlohmann::json& objects);
    // A template of the game by its resource path; fails the test when it does not build.
    platform::engine::GameObject& instantiate(const std::string& path);
    void step(int frames = 1) { h.step(frames); }
    void stepSeconds(float seconds) { h.stepSeconds(seconds); }

    static void resetProcessState();

private:
    tests::SceneHarness h;
    tests::PointerDriver finger;
    platform::audio::RecordingAudioBackend* recorder = nullptr;
};

// Scene-data helpers.
nlohmann::json component(const std::string& type, nlohmann::json fields = nlohmann::json::object());
nlohmann::json object(const std::string& name, nlohmann::json components = nlohmann::json::array(),
                      nlohmann::json children = nlohmann::json::array());

}  // namespace tallowmir
