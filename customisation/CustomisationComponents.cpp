/*
 * Gathers the registration of the customisation components into one call on the registry. Each
 * type brings its own name, fields and methods through its registerType; only the animation
 * components come from the platform, and they are added first if still missing.
 */
#include "customisation/CustomisationComponents.h"

#include "customisation/BoardUIVisualData.h"
#include "customisation/CustomizationButtonController.h"
#include "customisation/CustomizeCharacterMenuController.h"
#include "customisation/FontsContentChanger.h"
#include "customisation/GridContentChanger.h"
#include "customisation/TablesContentChanger.h"
#include "customisation/CustomizeCharacter_ItemButtonController.h"
#include "customisation/HeroModelPiece.h"
#include "customisation/HeroTurnView.h"
#include "customisation/HeroVisualData.h"
#include "customisation/HeroVisualsController.h"
#include "customisation/RotateObjectController.h"
#include "customisation/VarnekAnimationHelper.h"
#include "platform/anim/AnimComponents.h"
#include "platform/engine/ComponentRegistry.h"

namespace tallowmir {

// A new component of this folder needs its own line here, or this call will not make it known to
// the registry. "Animator" stands for the whole animation set: if that name is already found, none
// of the set is registered again, and the types below are added regardless.
void registerCustomisationComponents(platform::engine::ComponentRegistry& registry) {
    // Every hero model carries an animator, wherever a screen shows one.
    if (!registry.find("Animator")) platform::anim::registerComponents(registry);
    HeroVisualData::registerType(registry);
    BoardUIVisualData::registerType(registry);
    HeroModelPiece::registerType(registry);
    HeroVisualsController::registerType(registry);
    VarnekAnimationHelper::registerType(registry);
    CustomizeCharacterMenuController::registerType(registry);
    CustomizeCharacter_ItemButtonController::registerType(registry);
    RotateObjectController::registerType(registry);
    HeroTurnView::registerType(registry);
    CustomizationButtonController::registerType(registry);
    FontsContentChanger::registerType(registry);
    GridContentChanger::registerType(registry);
    TablesContentChanger::registerType(registry);
}

}  // namespace tallowmir
