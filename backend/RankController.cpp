/*
 * Ranked results pass through here in a fixed order: RankLadder works out the new standing from
 * the members, the members and GlobalVars take it over, updateRank copies GlobalVars back into the
 * members and onto the plate, and publish hands the record on. Because updateRank reads from
 * GlobalVars, a change made only in the members is lost at its next call. The first copy waits in
 * waitForPublicData until the public data is loaded, and later ones follow results or the arrival
 * of a plate.
 */
#include "backend/RankController.h"

#include "backend/NewRankPopUpController.h"
#include "backend/PlayFabManager.h"
#include "backend/PlayerProfileHolderController.h"
#include "backend/RankLostPopUpController.h"
#include "online/MultiplayerGameController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

using platform::engine::Log;
using platform::engine::Routine;

void RankController::start() {
    // Only the first controller takes the instance slot and outlives its scene; a later one leaves
    // both alone but still waits for the data and fills its own members.
    if (!instance) {
        instance = this;
        engine().dontDestroyOnLoad(gameObject());
    }
    startRoutine(waitForPublicData());
}

void RankController::onDestroy() {
    // The check keeps a controller that never held the slot from emptying it for the one that
    // does.
    if (instance.get() == this) instance.reset();
}

Routine RankController::waitForPublicData() {
    while (!GlobalVars::isPublicDataLoaded) co_await waitSeconds(0.5f);
    // GlobalVars holds the player's real rank only once the flag is set, which is looked at every
    // half second; copying sooner would show values that were not loaded.
    updateRank();
}

const RankData* RankController::rankAt(int rankIndex) const {
    if (ranks.empty()) return nullptr;
    // The pointer leads into the ranks vector, so it holds only while that vector is unchanged.
    // With five ranks, index 9 gives the last one, index 4.
    return &ranks[static_cast<size_t>(RankLadder::clampIndex(rankIndex, static_cast<int>(ranks.size())))];
}

std::vector<RankLadder::Step> RankController::steps() const {
    std::vector<RankLadder::Step> table;
    table.reserve(ranks.size());
    for (const RankData& rank : ranks) table.push_back({rank.starsToNextRank, rank.canDerankFromHere});
    return table;
}

void RankController::updateRank() {
    winstreak = GlobalVars::currentWinStreak();
    // A stored rank outside the table (an old or tampered record) becomes the nearest rank, so that the next
    // public record carries a rank the table has.
    const int clamped = RankLadder::clampIndex(GlobalVars::rankIndex, static_cast<int>(ranks.size()));
    // With an empty table the clamp gives 0, which says nothing about the stored rank, so
    // GlobalVars keeps its value and only the member becomes 0.
    if (clamped != GlobalVars::rankIndex && !ranks.empty()) {
        Log::warning("rank index " + std::to_string(GlobalVars::rankIndex) + " is outside the rank table; taken as " +
                     std::to_string(clamped));
        GlobalVars::rankIndex = clamped;
    }
    playerRankIndex = clamped;
    _playerStars = GlobalVars::rankdStars;
    if (PlayerProfileHolderController* plate = playerProfileToUpdate.get()) plate->showRank(playerRankIndex, rankAt(playerRankIndex), _playerStars);
}

void RankController::resetToOriginalState() {
    playerRankIndex = 0;
    _playerStars = 0;
    winstreak = 0;
}

void RankController::playerWonAGame() {
    // The ladder must see the count from before the win, as it adds the star itself; asking after
    // the increment below would count the win twice.
    const RankLadder::Result result = RankLadder::win({playerRankIndex, _playerStars}, steps());
    _playerStars = playerStars() + 1;
    GlobalVars::rankdStars = _playerStars;
    ++winstreak;
    ++GlobalVars::gamesPlayed;
    ++GlobalVars::gamesWon;
    GlobalVars::setCurrentWinStreak(GlobalVars::currentWinStreak() + 1);
    // The plain sum and the ladder disagree in two cases: a promotion, and the top rank's cap. At
    // a top rank of 3 stars, a win from 3 makes 4 here but 3 in the result, so rankUp also runs to
    // write the capped count back, with no pop-up.
    if (result.standing.rankIndex != playerRankIndex || result.standing.stars != _playerStars) rankUp(result);
    updateRank();
    publish();
}

void RankController::rankUp(const RankLadder::Result& result) {
    // The old index is kept before it is overwritten, since the pop-up shows both ranks.
    const int previous = playerRankIndex;
    playerRankIndex = result.standing.rankIndex;
    _playerStars = result.standing.stars;
    if (result.change == RankLadder::Change::RANK_UP && !newRankPopUp.empty())
        if (auto* object = engine().instantiate(newRankPopUp))
            if (auto* popUp = object->getComponentInChildren<NewRankPopUpController>(true)) {
                const RankData* from = rankAt(previous);
                const RankData* to = rankAt(playerRankIndex);
                popUp->setupPopUp(from ? from->rankName : u"", to ? to->rankName : u"", from ? from->rankImage : "",
                                  to ? to->rankImage : "");
            }
    // These writes must come before updateRank, which would otherwise bring back the old rank and
    // the uncapped stars.
    GlobalVars::rankIndex = playerRankIndex;
    GlobalVars::rankdStars = _playerStars;
    updateRank();
}

void RankController::playerLostAGame() {
    ++GlobalVars::gamesLost;
    ++GlobalVars::gamesPlayed;
    GlobalVars::setCurrentWinStreak(0);
    const RankLadder::Result result = RankLadder::lose({playerRankIndex, _playerStars}, steps());
    _playerStars = playerStars() - 1;
    GlobalVars::rankdStars = _playerStars;
    winstreak = 0;
    // A count below zero means the ladder either demoted or held the player at 0 stars. From 0
    // stars the line above stores -1, and rankDown replaces it in both cases; the pop-up appears
    // only for a real demotion.
    if (_playerStars < 0) rankDown(result);
    updateRank();
    publish();
}

void RankController::rankDown(const RankLadder::Result& result) {
    const int previous = playerRankIndex;
    playerRankIndex = result.standing.rankIndex;
    _playerStars = result.standing.stars;
    if (result.change == RankLadder::Change::RANK_DOWN && !lostRankPopUp.empty())
        if (auto* object = engine().instantiate(lostRankPopUp))
            if (auto* popUp = object->getComponentInChildren<RankLostPopUpController>(true)) {
                const RankData* from = rankAt(previous);
                const RankData* to = rankAt(playerRankIndex);
                const int amount = MultiplayerGameController::instance ? MultiplayerGameController::instance->getLostAmount() : 0;
                popUp->setupPopUp(from ? from->rankImage : "", to ? to->rankImage : "", from ? from->rankName : u"",
                                  to ? to->rankName : u"", amount);
            }
    // The refresh is left to playerLostAGame, which calls updateRank right after this and so needs
    // the corrected values in GlobalVars by then.
    GlobalVars::rankIndex = playerRankIndex;
    GlobalVars::rankdStars = _playerStars;
}

// A draw ends the streak but moves neither rank nor stars, so the ladder is not asked and the
// plate is not refreshed.
void RankController::playerDrawnAGame() {
    winstreak = 0;
    ++GlobalVars::gamesPlayed;
    ++GlobalVars::gamesDrwan;
    GlobalVars::setCurrentWinStreak(0);
    publish();
}

void RankController::publish() {
    if (PlayFabManager::Instance) PlayFabManager::Instance->setPublicData(false);
}

void RankController::playerProfileReady(PlayerProfileHolderController& plate) {
    // The plate may appear long after the last result, so it is filled at once instead of waiting
    // for the next one.
    playerProfileToUpdate = &plate;
    updateRank();
}

void RankController::destroyingPlayerProfile() { playerProfileToUpdate.reset(); }

void RankController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<RankController>("RankController")
        .field("rankInfoPopUp", &RankController::rankInfoPopUp)
        .field("ranks", &RankController::ranks)
        .field("newRankPopUp", &RankController::newRankPopUp)
        .field("lostRankPopUp", &RankController::lostRankPopUp);
}

}  // namespace tallowmir
