#include "customisation/CustomisationComponents.h"

#include "customisation/BoardUIVisualData.h"
#include "customisation/HeroModelPiece.h"
#include "customisation/HeroVisualData.h"
#include "customisation/HeroVisualsController.h"
#include "customisation/VarnekAnimationHelper.h"

namespace tallowmir {

void registerCustomisationComponents(platform::engine::ComponentRegistry& registry) {
    HeroVisualData::registerType(registry);
    BoardUIVisualData::registerType(registry);
    HeroModelPiece::registerType(registry);
    HeroVisualsController::registerType(registry);
    VarnekAnimationHelper::registerType(registry);
}

}  // namespace tallowmir
