/*
 * Registers this folder's component types by calling the registerType of each in turn;
 * AppGame::attach calls it before the first scene is chosen.
 */
#include "backend/BackendComponents.h"

#include "backend/ChooseNamePipUpController.h"
#include "backend/FacebookController.h"
#include "backend/LeaderboardController.h"
#include "backend/LeaderboardPlayerBoxController.h"
#include "backend/NewRankAnimationHelper.h"
#include "backend/NewRankPopUpController.h"
#include "backend/PlayFabManager.h"
#include "backend/PlayerProfileHolderController.h"
#include "backend/PlayerStatsPopUpController.h"
#include "backend/PlayfabController.h"
#include "backend/RankController.h"
#include "backend/RankInfoController.h"
#include "backend/RankLostPopUpController.h"
#include "backend/RankLostanimationHelper.h"
#include "backend/SocialLoginPageController.h"
#include "platform/engine/ComponentRegistry.h"

namespace tallowmir {

// Each registerType adds its class under a string name, together with the fields and methods that
// can be reached by name. A new component in this group needs its own call here, or the registry
// does not learn of it from this function.
void registerBackendComponents(platform::engine::ComponentRegistry& registry) {
    PlayFabManager::registerType(registry);
    FacebookController::registerType(registry);
    SocialLoginPageController::registerType(registry);
    RankController::registerType(registry);
    NewRankPopUpController::registerType(registry);
    RankLostPopUpController::registerType(registry);
    NewRankAnimationHelper::registerType(registry);
    RankLostanimationHelper::registerType(registry);
    RankInfoController::registerType(registry);
    PlayerProfileHolderController::registerType(registry);
    PlayerStatsPopUpController::registerType(registry);
    LeaderboardController::registerType(registry);
    LeaderboardPlayerBoxController::registerType(registry);
    // Not to be confused with PlayFabManager above: this is the class that takes the name from
    // ChooseNamePipUpController.
    PlayfabController::registerType(registry);
    ChooseNamePipUpController::registerType(registry);
}

}  // namespace tallowmir
