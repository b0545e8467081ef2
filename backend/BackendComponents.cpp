#include "backend/BackendComponents.h"

#include "backend/PlayFabManager.h"
#include "platform/engine/ComponentRegistry.h"

namespace tallowmir {

void registerBackendComponents(platform::engine::ComponentRegistry& registry) { PlayFabManager::registerType(registry); }

}  // namespace tallowmir
