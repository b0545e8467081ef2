#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/engine/Random.h"

namespace tallowmir {

// The highest roll (0 to 99) at which a bot of that level wants to win.
enum class WantToWinChanceRate { EASY = 15, MEDIUM = 30, HARD = 50, ULTRA_HARD = 75 };

// What the match sets up for its bot: the name shown for the opponent and the bot's wish to win; either
// may be left as it is.
struct BotMatchSetup {
    std::optional<std::u16string> opponentName;
    std::optional<bool> wantToWin;
};

// The bot's level names, its wish to win and the pacing of a fake match, without the match scene.
class BotLevelRules {
public:
    static constexpr int kHighestLevel = 4;
    static constexpr int kMovesPerMatch = 25;

    // A practice match: the roll is drawn first, then the chosen level names the bot and sets its wish.
    static BotMatchSetup setAILevel(int level, platform::engine::Random& random);
    // A fake match: the wish follows the player's rank index; a rank above 5 sets nothing.
    static BotMatchSetup setAILevelFake(int rankIndex, platform::engine::Random& random);

    // Seconds a fake match waits before the bot chooses a letter (3 to 9) or places the player's (3 to 7).
    static int chooseDelaySeconds(platform::engine::Random& random) { return random.range(3, 10); }
    static int placeDelaySeconds(platform::engine::Random& random) { return random.range(3, 8); }

    // The bot account standing in for the opponent, or none when the list is empty (the level name stays).
    static std::optional<std::size_t> pickBotAccount(std::size_t accounts, platform::engine::Random& random);
};

}  // namespace tallowmir
