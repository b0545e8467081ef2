#include "online/OnlineComponents.h"

#include "online/InternetCheckController.h"
#include "platform/engine/ComponentRegistry.h"

namespace tallowmir {

void registerOnlineComponents(platform::engine::ComponentRegistry& registry) { InternetCheckController::registerType(registry); }

}  // namespace tallowmir
