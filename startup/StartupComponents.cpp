/*
 * Makes the start-up components known to the engine's registry, through one call that runs each
 * class's own registerType().
 */
#include "startup/StartupComponents.h"

#include "frontend/FrontendComponents.h"
#include "platform/engine/ComponentRegistry.h"
#include "startup/AddingWordsToDictionaryController.h"
#include "startup/KeepAcrossScenes.h"
#include "startup/LoadAndSaveGameData.h"
#include "startup/LoadingSceneController.h"
#include "startup/PrivacyPopUpController.h"
#include "startup/SplashScreenMenuController.h"
#include "startup/StartLoadingSceneController.h"

namespace tallowmir {

void registerStartupComponents(platform::engine::ComponentRegistry& registry) {
    // The start-up's pop-ups and its loading overlay carry localised texts.
    registerFrontendComponents(registry);
    // Each class lists its own scene name, fields and methods, so this list only decides which
    // types are included. A new start-up component needs its include and a line here.
    LoadAndSaveGameData::registerType(registry);
    KeepAcrossScenes::registerType(registry);
    StartLoadingSceneController::registerType(registry);
    SplashScreenMenuController::registerType(registry);
    PrivacyPopUpController::registerType(registry);
    LoadingSceneController::registerType(registry);
    AddingWordsToDictionaryController::registerType(registry);
}

}  // namespace tallowmir
