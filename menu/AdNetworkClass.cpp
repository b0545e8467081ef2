/*
 * Registers the ad network base under its type name, with the network's name as its one field.
 */
#include "menu/AdNetworkClass.h"

#include "platform/engine/ComponentRegistry.h"

namespace tallowmir {

void AdNetworkClass::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<AdNetworkClass>("AdNetworkClass").field("nameOfTheNetwork", &AdNetworkClass::nameOfTheNetwork);
}

}  // namespace tallowmir
