#pragma once

#include <vector>

#include "backend/RankData.h"
#include "backend/RankLadder.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

class PlayerProfileHolderController;

// The player's place on the rank ladder (rank index, stars, win streak), moved by ranked results. It keeps
// GlobalVars' statistics in step, publishes the public record after each result, refreshes the menu's
// profile plate and shows the rank-up and rank-lost pop-ups. The rank table is scene data, lowest first.
// The first one made becomes `instance` and survives scene loads.
class RankController : public platform::engine::Behaviour {
public:
    static inline platform::engine::Ref<RankController> instance;

    int playerRankIndex = 0;
    int _playerStars = 0;
    int winstreak = 0;
    int playerStars() const { return _playerStars; }

    platform::engine::Template rankInfoPopUp;
    std::vector<RankData> ranks;
    platform::engine::Ref<PlayerProfileHolderController> playerProfileToUpdate;
    platform::engine::Template newRankPopUp;
    platform::engine::Template lostRankPopUp;

    void start() override;
    void onDestroy() override;

    // Copies rank, stars and streak from GlobalVars (a stored rank outside the table counts as the nearest
    // rank) and refreshes the plate.
    void updateRank();
    void resetToOriginalState();
    void playerWonAGame();
    void playerLostAGame();
    void playerDrawnAGame();
    void playerProfileReady(PlayerProfileHolderController& plate);
    void destroyingPlayerProfile();

    // The rank at an index, clamped into the table; none for an empty table.
    const RankData* rankAt(int rankIndex) const;

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    platform::engine::Routine waitForPublicData();
    std::vector<RankLadder::Step> steps() const;
    void rankUp(const RankLadder::Result& result);
    void rankDown(const RankLadder::Result& result);
    void publish();
};

}  // namespace tallowmir
