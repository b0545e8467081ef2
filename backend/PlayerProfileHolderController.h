#pragma once

#include <vector>

#include "backend/RankData.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

// The menu's profile plate: the player's name, rank number, rank icon and stars, kept up to date by the
// rank controller while the plate exists. A tap opens the player's own statistics.
class PlayerProfileHolderController : public platform::engine::Behaviour {
public:
    platform::engine::Ref<platform::ui::Text> playerNameTxt;
    platform::engine::Ref<platform::ui::Text> playerRankTxt;
    platform::engine::Ref<platform::engine::GameObject> createAccountBtn;
    platform::engine::Ref<platform::ui::Image> rankIcon;
    std::vector<platform::engine::Ref<platform::engine::GameObject>> stars;
    platform::engine::Template playerStatsPopUp;

    void awake() override;
    void update() override;
    void onDestroy() override;

    // Called by the rank controller: rank number, icon (none for an empty rank table) and lit stars.
    void showRank(int rankIndex, const RankData* rank, int starCount);
    void openOwnStats();
    void callRegisterLoginForm();

    static void registerType(platform::engine::ComponentRegistry& registry);
};

}  // namespace tallowmir
