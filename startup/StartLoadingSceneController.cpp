/*
 * Waits on the first scene, then notes the screen size and moves on to the splash scene. The size
 * goes into GlobalVars, and recordScreenSize() is static so the splash controller can call it too
 * when its scene is entered directly.
 */
#include "startup/StartLoadingSceneController.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

void StartLoadingSceneController::start() { invoke("startLoading", kDelaySeconds); }

void StartLoadingSceneController::startLoading() {
    recordScreenSize(platform::engine::Screen::of(engine()));
    engine().loadScene(kSplashScene);
}

void StartLoadingSceneController::recordScreenSize(const platform::engine::Screen& screen) {
    ScreenResolution& recorded = GlobalVars::defaultResolution;
    // One zero side counts as unrecorded, so 1080 by 0 is replaced as a whole.
    if (recorded.width != 0 && recorded.height != 0) return;
    recorded.width = static_cast<float>(screen.width());
    recorded.height = static_cast<float>(screen.height());
}

void StartLoadingSceneController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<StartLoadingSceneController>("StartLoadingSceneController")
        .method("startLoading", &StartLoadingSceneController::startLoading);
}

}  // namespace tallowmir
