#include "backend/BackendComponents.h"

#include "backend/FacebookController.h"
#include "backend/PlayFabManager.h"
#include "backend/SocialLoginPageController.h"
#include "platform/engine/ComponentRegistry.h"

namespace tallowmir {

void registerBackendComponents(platform::engine::ComponentRegistry& registry) {
    PlayFabManager::registerType(registry);
    FacebookController::registerType(registry);
    SocialLoginPageController::registerType(registry);
}

}  // namespace tallowmir
