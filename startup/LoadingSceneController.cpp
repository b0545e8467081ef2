/*
 * Shows one of four splash pictures on a loading overlay. The choice comes from show, which
 * creates the overlay, from start, or from the registered method, and ends in selectSplash, which
 * also makes the tutorial and multiplayer overlays outlast their scene.
 */
#include "startup/LoadingSceneController.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"

namespace tallowmir {

using Option = LoadingSceneController::LoadingSceneOptions;

// Does nothing when the template gives no object or the object holds no controller.
void LoadingSceneController::show(platform::engine::Engine& engine, LoadingSceneOptions option) {
    if (platform::engine::GameObject* overlay = engine.instantiate(kTemplatePath))
        if (auto* loading = overlay->getComponentInChildren<LoadingSceneController>(true)) loading->selectSplash(option);
}

// With isStartLoading set, this replaces a splash chosen before start ran.
void LoadingSceneController::start() {
    if (isStartLoading) selectSplash(Option::GAME_SPLASH);
}

void LoadingSceneController::onDestroy() {
    // The check keeps one overlay's destruction from dropping a reference to another.
    if (isntance.get() == this) isntance.reset();
}

platform::engine::GameObject* LoadingSceneController::pictureOf(Option option) const {
    switch (option) {
        case Option::GAME_SPLASH: return gameSplash.get();
        case Option::TUTORIAL_SPLASH: return tutorialSplash.get();
        case Option::MULTIPLAYER_SPLASH: return multiplayerSplash.get();
        case Option::PRACTICE_SPLASH: return practiceSplash.get();
    }
    return nullptr;
}

void LoadingSceneController::selectSplash(Option option) {
    const int number = static_cast<int>(option);
    // Without this return, a number matching no option would switch every picture off.
    if (number < 0 || number > 3) return;
    // Pictures that are not assigned are skipped.
    for (const Option each : {Option::GAME_SPLASH, Option::TUTORIAL_SPLASH, Option::MULTIPLAYER_SPLASH, Option::PRACTICE_SPLASH})
        if (platform::engine::GameObject* picture = pictureOf(each)) picture->setActive(each == option);
    // Choosing a different splash later undoes neither of these steps.
    if (option == Option::TUTORIAL_SPLASH || option == Option::MULTIPLAYER_SPLASH) {
        isntance = this;
        engine().dontDestroyOnLoad(gameObject());
    }
}

void LoadingSceneController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<LoadingSceneController>("LoadingSceneController")
        .field("isStartLoading", &LoadingSceneController::isStartLoading)
        .field("gameSplash", &LoadingSceneController::gameSplash)
        .field("tutorialSplash", &LoadingSceneController::tutorialSplash)
        .field("multiplayerSplash", &LoadingSceneController::multiplayerSplash)
        .field("practiceSplash", &LoadingSceneController::practiceSplash)
        .method("selectSplash", &LoadingSceneController::selectSplashNumber);
}

}  // namespace tallowmir
