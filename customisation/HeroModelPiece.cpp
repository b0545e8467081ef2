/*
 * Makes the model piece known to the component registry, so that scene data can set its two
 * fields.
 */
#include "customisation/HeroModelPiece.h"

#include "platform/engine/ComponentRegistry.h"

namespace tallowmir {

void HeroModelPiece::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<HeroModelPiece>("HeroModelPiece")
        .field("visualName", &HeroModelPiece::visualName)
        .field("type", &HeroModelPiece::type);
}

}  // namespace tallowmir
