#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

// The statistics pop-up: a player's games, streaks, scores and rank, the own ones or another player's public
// record. A tap anywhere closes it; a guest looking at their own statistics also gets a login button.
class PlayerStatsPopUpController : public platform::engine::Behaviour {
public:
    static inline const char* kTemplate = "Prefabs/PopUpMenus/PlayerStatsPopUp";

    platform::engine::Ref<platform::ui::Text> playerName;
    platform::engine::Ref<platform::ui::Text> gamesPlayed;
    platform::engine::Ref<platform::ui::Text> gamesWon;
    platform::engine::Ref<platform::ui::Text> gamesLost;
    platform::engine::Ref<platform::ui::Text> gamesDrawn;
    platform::engine::Ref<platform::ui::Text> currentStreak;
    platform::engine::Ref<platform::ui::Text> longestStreak;
    platform::engine::Ref<platform::ui::Text> highestScore;
    platform::engine::Ref<platform::ui::Text> averageScore;
    platform::engine::Ref<platform::ui::Text> rankText;
    platform::engine::Ref<platform::ui::Image> rankIcon;
    std::vector<platform::engine::Ref<platform::engine::GameObject>> stars;
    platform::engine::Ref<platform::ui::Button> loginButton;
    platform::engine::Template loginPrefab;

    void setupPopUp(const std::u16string& pName, int gPlayed, int gWon, int gLost, int gDrawn, int currentSt, int longestSt,
                    int highestSc, int fullGames, int allScore, int rankIndex, int rankStars, bool isSelf);

    // Total over full games, truncated toward zero; 0 without a full game. In 64 bits, so no record of
    // 32-bit values can overflow it.
    static int64_t average(int64_t allScore, int64_t fullGames);

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    void openLogin();
};

}  // namespace tallowmir
