/*
 * Passes one component registry through the static registerType of the front end's component
 * classes, so that scene data can use them. The list and its order are fixed here, while the type
 * name and the fields a scene may set are chosen in the class's own registerType, as
 * LocalizationDataDictionary does for bulgarianFont. No state is kept: the registry belongs to the
 * caller and is passed on by reference. The calls run straight through, with no condition and no
 * result to check.
 */
#include "frontend/FrontendComponents.h"

#include "frontend/AlertMessagePopUpController.h"
#include "frontend/AudioManager.h"
#include "frontend/ChooseLanguageMenuController.h"
#include "frontend/DelayedScrollRect.h"
#include "frontend/EndScreenPopUpController.h"
#include "frontend/IgnoreUiRaycastWhenInactive.h"
#include "frontend/LocalNotificationsController.h"
#include "frontend/LocalizationDataDictionary.h"
#include "frontend/LocalizeDynamicTextField.h"
#include "frontend/LocalizeTextField.h"
#include "frontend/NewsLoadVersion.h"
#include "frontend/NewsFeedButtonController.h"
#include "frontend/NewsFeedMenuController.h"
#include "frontend/NewsObjectController.h"
#include "frontend/NewsGroupGiftTargetController.h"
#include "frontend/NewsGiftTargetRepresenterController.h"
#include "frontend/NewsGroupTargetPopUpController.h"
#include "frontend/PopUpQueueController.h"
#include "frontend/QualitySettingsController.h"
#include "frontend/QuestionPopUpController.h"
#include "frontend/RateBoxController.h"
#include "frontend/ReorderUI_Notches.h"
#include "frontend/ScrollRectSnapper.h"
#include "frontend/UpdateAvailableController.h"
#include "frontend/uiTextHelper.h"
#include "platform/engine/ComponentRegistry.h"

namespace tallowmir {

// A new front-end component needs both its include above and a call here, since nothing collects
// the classes by itself. The string a class passes to registry.add is written out by hand, so
// renaming the class does not change the registered name.
void registerFrontendComponents(platform::engine::ComponentRegistry& registry) {
    AudioManager::registerType(registry);
    LocalizationDataDictionary::registerType(registry);
    LocalizeTextField::registerType(registry);
    LocalizeDynamicTextField::registerType(registry);
    ChooseLanguageMenuController::registerType(registry);
    PopUpQueueController::registerType(registry);
    QuestionPopUpController::registerType(registry);
    AlertMessagePopUpController::registerType(registry);
    EndScreenPopUpController::registerType(registry);
    RateBoxController::registerType(registry);
    UpdateAvailableController::registerType(registry);
    ReorderUI_Notches::registerType(registry);
    ScrollRectSnapper::registerType(registry);
    DelayedScrollRect::registerType(registry);
    IgnoreUiRaycastWhenInactive::registerType(registry);
    uiTextHelper::registerType(registry);
    QualitySettingsController::registerType(registry);
    LocalNotificationsController::registerType(registry);
    NewsLoadVersion::registerType(registry);
    NewsFeedButtonController::registerType(registry);
    NewsFeedMenuController::registerType(registry);
    NewsObjectController::registerType(registry);
    NewsGroupGiftTargetController::registerType(registry);
    NewsGiftTargetRepresenterController::registerType(registry);
    NewsGroupTargetPopUpController::registerType(registry);
}

}  // namespace tallowmir
