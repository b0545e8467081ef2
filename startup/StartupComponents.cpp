#include "startup/StartupComponents.h"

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
    LoadAndSaveGameData::registerType(registry);
    KeepAcrossScenes::registerType(registry);
    StartLoadingSceneController::registerType(registry);
    SplashScreenMenuController::registerType(registry);
    PrivacyPopUpController::registerType(registry);
    LoadingSceneController::registerType(registry);
    AddingWordsToDictionaryController::registerType(registry);
}

}  // namespace tallowmir
