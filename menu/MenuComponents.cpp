/*
 * Gathers the registration of the main menu's component types in one function that fills the
 * registry it is given. The function holds no state: it passes the same registry to one static
 * registerType after another, and each class describes its own name, fields and methods there. The
 * customisation group comes first through its own collecting function.
 */
#include "menu/MenuComponents.h"

#include "customisation/CustomisationComponents.h"
#include "menu/AdMediationController.h"
#include "menu/AdNetworkClass.h"
#include "menu/BottomBarIconPoper.h"
#include "menu/ChangePlayerNamePopUpController.h"
#include "menu/ChooseDifficultyController.h"
#include "menu/CoinsController.h"
#include "menu/ContentWithTabsController.h"
#include "menu/EmailSignInPanel.h"
#include "menu/GetCoinsAnimationHelper.h"
#include "menu/GetCoinsPopUpController.h"
#include "menu/HomeMenuController.h"
#include "menu/MainMenuTutorialPopUpController.h"
#include "menu/MenuCanvasController.h"
#include "menu/NewsButtonController.h"
#include "menu/RegisterOrLoginUserMenuController.h"
#include "menu/SettingsPopUpController.h"
#include "menu/SideBarMenuController.h"
#include "menu/SplashLoginController.h"
#include "menu/StandInAdNetworkController.h"
#include "menu/WEeklyRewardsPopUpController.h"
#include "menu/WeeklyRewardsDayPlateController.h"
#include "platform/engine/ComponentRegistry.h"

namespace tallowmir {

// A new menu component needs its include above and a line here, or this function will not enter
// it. The class names, fields and methods stay in the classes' own files, so changing a field
// needs no change here.
void registerMenuComponents(platform::engine::ComponentRegistry& registry) {
    registerCustomisationComponents(registry);
    MenuCanvasController::registerType(registry);
    MainMenuTutorialPopUpController::registerType(registry);
    SideBarMenuController::registerType(registry);
    BottomBarIconPoper::registerType(registry);
    HomeMenuController::registerType(registry);
    ChooseDifficultyController::registerType(registry);
    ChangePlayerNamePopUpController::registerType(registry);
    NewsButtonController::registerType(registry);
    SettingsPopUpController::registerType(registry);
    CoinsController::registerType(registry);
    ContentWithTabsController::registerType(registry);
    GetCoinsPopUpController::registerType(registry);
    GetCoinsAnimationHelper::registerType(registry);
    // Entered ahead of RegisterOrLoginUserMenuController, whose registration names this class as
    // its base through extends. Keep the base first when moving these lines.
    EmailSignInPanel::registerType(registry);
    SplashLoginController::registerType(registry);
    RegisterOrLoginUserMenuController::registerType(registry);
    WeeklyRewardsDayPlateController::registerType(registry);
    WEeklyRewardsPopUpController::registerType(registry);
    AdNetworkClass::registerType(registry);
    StandInAdNetworkController::registerType(registry);
    AdMediationController::registerType(registry);
}

}  // namespace tallowmir
