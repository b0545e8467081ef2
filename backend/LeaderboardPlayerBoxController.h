#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Color.h"
#include "platform/ui/ColorCodec.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

// One row of the leaderboard page: place (a medal for the first three, "*" for an own row whose place the
// top list contradicts), the country's flag, the name and the wins. The player's own rows wear their own
// backgrounds.
class LeaderboardPlayerBoxController : public platform::engine::Behaviour {
public:
    platform::engine::Ref<platform::ui::Text> positionText;
    platform::engine::Ref<platform::ui::Text> playerNameText;
    platform::engine::Ref<platform::ui::Text> scoreText;
    platform::engine::Ref<platform::ui::Image> flagHolder;
    platform::engine::Ref<platform::ui::Image> medal;
    platform::engine::Ref<platform::ui::Image> BG_left;
    platform::engine::Ref<platform::ui::Image> BG_rgiht;
    platform::engine::Ref<platform::ui::Image> BG_fill;
    // The backgrounds' two colours each (ends, fill); the sprites of three medals (places 1 to 3) and of
    // twenty-six flags by flagIndex.
    std::vector<platform::ui::Color> localPlayerBG;
    std::vector<platform::ui::Color> otherPlayersBG;
    std::vector<std::string> medals;
    std::vector<std::string> flags;

    void setupBox(int position, const std::u16string& playerName, int score, const std::u16string& countryCode);

    // The place of a country's flag in `flags`; 3 for any other country or none.
    static int flagIndex(std::u16string_view countryCode);

    static void registerType(platform::engine::ComponentRegistry& registry);
};

}  // namespace tallowmir
