/*
 * Ties the profile plate to the rank controller and the player's global data. On waking, the plate
 * announces itself to RankController, which sets icon and stars through showRank, while name and
 * rank number are read again every frame. A tap builds the statistics pop-up from the same
 * sources. On destruction the plate signs off, but only if it is still the registered one.
 */
#include "backend/PlayerProfileHolderController.h"

#include "backend/PlayerStatsPopUpController.h"
#include "backend/RankController.h"
#include "frontend/AudioManager.h"
#include "frontend/TapTarget.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

void PlayerProfileHolderController::awake() {
    if (RankController::instance) RankController::instance->playerProfileReady(*this);
    platform::engine::Ref<PlayerProfileHolderController> self(this);
    // The tap handler holds a Ref and tests it, so a tap that arrives after the plate is gone does
    // nothing.
    makeTappable(gameObject(), [self] {
        if (self) self->openOwnStats();
    });
}

void PlayerProfileHolderController::update() {
    if (createAccountBtn) createAccountBtn->setActive(false);
    if (playerNameTxt) playerNameTxt->text = GlobalVars::playerName();
    // Rank indexes count from 0 and the display from 1, so index 0 shows as 1.
    if (playerRankTxt && RankController::instance)
        playerRankTxt->text = GlobalVars::intToString(RankController::instance->playerRankIndex + 1);
}

void PlayerProfileHolderController::onDestroy() {
    // Another plate may have registered in the meantime; signing off without this test would cut
    // that one off.
    if (RankController::instance && RankController::instance->playerProfileToUpdate.get() == this)
        RankController::instance->destroyingPlayerProfile();
}

void PlayerProfileHolderController::showRank(int rankIndex, const RankData* rank, int starCount) {
    if (playerRankTxt) playerRankTxt->text = GlobalVars::intToString(rankIndex + 1);
    if (rankIcon && rank) rankIcon->sprite = rank->rankImage;
    // Every star is set on or off, so those of an earlier rank go dark. With five stars and a
    // count of 2, indexes 0 and 1 light up; a negative count lights none and a large one lights
    // all.
    for (size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->setActive(static_cast<int>(i) < starCount);
}

void PlayerProfileHolderController::openOwnStats() {
    if (playerStatsPopUp.empty()) return;
    platform::engine::GameObject* object = engine().instantiate(playerStatsPopUp);
    auto* popUp = object ? object->getComponentInChildren<PlayerStatsPopUpController>(true) : nullptr;
    if (popUp) {
        // The live rank is preferred; without a rank controller the values in GlobalVars stand in.
        const RankController* rank = RankController::instance.get();
        popUp->setupPopUp(GlobalVars::playerName(), GlobalVars::gamesPlayed, GlobalVars::gamesWon, GlobalVars::gamesLost,
                          GlobalVars::gamesDrwan, GlobalVars::currentWinStreak(), GlobalVars::longestStreak,
                          GlobalVars::highestScore, GlobalVars::fullGamesPlayed, GlobalVars::allScore,
                          rank ? rank->playerRankIndex : GlobalVars::rankIndex, rank ? rank->playerStars() : GlobalVars::rankdStars,
                          true);
    }
    AudioManager::playCue(AudioManager::BUTTON_CLICK);
}

void PlayerProfileHolderController::callRegisterLoginForm() {
    // A connection alone does not count as an account: a social login or a stored e-mail is needed
    // too, so a connected guest still gets the form.
    const bool hasAccount =
        GlobalVars::isPlayFabConnected() && (GlobalVars::isFacebookConnected || !GlobalVars::userEmailLoggedIn.empty());
    if (!hasAccount) engine().instantiate("Prefabs/RegisterOrLoginMenuCanvas");
}

void PlayerProfileHolderController::registerType(platform::engine::ComponentRegistry& registry) {
    // The registered names are separate strings, so renaming a member does not rename its entry
    // here.
    registry.add<PlayerProfileHolderController>("PlayerProfileHolderController")
        .field("playerNameTxt", &PlayerProfileHolderController::playerNameTxt)
        .field("playerRankTxt", &PlayerProfileHolderController::playerRankTxt)
        .field("createAccountBtn", &PlayerProfileHolderController::createAccountBtn)
        .field("rankIcon", &PlayerProfileHolderController::rankIcon)
        .field("stars", &PlayerProfileHolderController::stars)
        .field("playerStatsPopUp", &PlayerProfileHolderController::playerStatsPopUp)
        .method("callRegisterLoginForm", &PlayerProfileHolderController::callRegisterLoginForm);
}

}  // namespace tallowmir
