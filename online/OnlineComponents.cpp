#include "online/OnlineComponents.h"

#include "online/ButtonPrices.h"
#include "online/InternetCheckController.h"
#include "online/MultiplayerPopUpController.h"
#include "platform/engine/ComponentRegistry.h"

namespace tallowmir {

void registerOnlineComponents(platform::engine::ComponentRegistry& registry) {
    InternetCheckController::registerType(registry);
    ButtonPrices::registerType(registry);
    MultiplayerPopUpController::registerType(registry);
}

}  // namespace tallowmir
