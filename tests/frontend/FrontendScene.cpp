/*
 * Sets up the engine for the front-end tests: component types, the game's assets and a sound
 * backend that records instead of playing. It also puts the front end's static state back before
 * and after each scene, and holds the small builders for JSON scene data.
 */
#include "tests/frontend/FrontendScene.h"

#include <gtest/gtest.h>

#include "frontend/AudioManager.h"
#include "frontend/FadeAlphaCanvasGroup.h"
#include "frontend/FrontendComponents.h"
#include "frontend/LocalNotificationsController.h"
#include "frontend/LocalizationDataDictionary.h"
#include "frontend/NewsLoadVersion.h"
#include "frontend/PopUpQueueController.h"
#include "frontend/ReorderUI_Notches.h"
#include "platform/audio/AudioComponents.h"
#include "platform/audio/AudioOutput.h"
#include "platform/engine/Engine.h"
#include "tests/startup/GlobalVarsTestAccess.h"

namespace tallowmir {

using nlohmann::json;

FrontendScene::FrontendScene() : finger(h) {
    // Comes first so that state left behind by earlier code in the process cannot reach this
    // scene.
    resetProcessState();
    platform::audio::registerComponents(h.registry());
    registerFrontendComponents(h.registry());
    h.addAssetRoot(TALLOWMIR_ASSETS_DIR);
    auto backend = std::make_unique<platform::audio::RecordingAudioBackend>();
    // The raw pointer is taken before ownership moves to the audio output. It stays valid only
    // while that output keeps this backend.
    recorder = backend.get();
    platform::audio::AudioOutput::of(h.engine()).setBackend(std::move(backend));
}

// Runs before the members are destroyed, so the static references are dropped while the engine
// still exists.
FrontendScene::~FrontendScene() { resetProcessState(); }

// Front-end state held in statics has to be reset here, or one test's leftovers change the next
// one.
void FrontendScene::resetProcessState() {
    GlobalVarsTestAccess::restartRun();
    FadeAlphaCanvasGroup::FadeAlphaCanvsGrFinished.clear();
    LocalizationDataDictionary::_bulgarianFont.clear();
    ReorderUI_Notches::screenResolutionSafeArea = {};
    AudioManager::isntance.reset();
    PopUpQueueController::Instance.reset();
    LocalNotificationsController::instance.reset();
    NewsLoadVersion::resetRun();
    NewsLoadVersion::NewsVersionUpdatedEvent.clear();
}

bool FrontendScene::loadObjects(const json& objects) {
    h.putScene("Test", {{"objects", objects}});
    return h.loadScene("Test");
}

platform::engine::GameObject& FrontendScene::instantiate(const std::string& path) {
    platform::engine::GameObject* made = h.engine().instantiate(path);
    // The expectation records the failure with its path; the throw then ends the test, since there
    // is no object to return a reference to.
    EXPECT_NE(made, nullptr) << path << " does not build";
    if (!made) throw std::runtime_error(path + " does not build");
    return *made;
}

json component(const std::string& type, json fields) { return {{"type", type}, {"fields", std::move(fields)}}; }

json object(const std::string& name, json components, json children) {
    return {{"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
}

}  // namespace tallowmir
