/*
 * Maps a practice level or a player's rank to a bot name and a yes-or-no wish to win, mostly
 * decided by one roll against a rate; an unlisted number leaves both values unset.
 */
#include "match/BotLevelRules.h"

namespace tallowmir {

namespace {
// The rate is inclusive: with rolls 0 to 99, EASY at 15 is met by 16 of the 100 values.
bool wantsToWin(int roll, WantToWinChanceRate rate) { return roll <= static_cast<int>(rate); }
}  // namespace

BotMatchSetup BotLevelRules::setAILevel(int level, platform::engine::Random& random) {
    const int roll = random.range(0, 100);
    switch (level) {
        case 0:
            return {u"EZPZ BOT", wantsToWin(roll, WantToWinChanceRate::EASY)};
        case 1:
            return {u"MEDIUM BOT", wantsToWin(roll, WantToWinChanceRate::MEDIUM)};
        case 2:
            return {u"HARD BOT", wantsToWin(roll, WantToWinChanceRate::HARD)};
        case 3:
            return {u"INSANE BOT", wantsToWin(roll, WantToWinChanceRate::ULTRA_HARD)};
        case 4:
            // The roll plays no part here, yet it has been drawn, so the generator advances
            // equally for each level.
            return {u"OBSCENE BOT", true};
        default:
            return {};
    }
}

BotMatchSetup BotLevelRules::setAILevelFake(int rankIndex, platform::engine::Random& random) {
    const int roll = random.range(0, 100);
    switch (rankIndex) {
        case 0:
            return {u"EZPZ BOT", wantsToWin(roll, WantToWinChanceRate::EASY)};
        case 1:
            return {u"MEDIUM BOT", wantsToWin(roll, WantToWinChanceRate::MEDIUM)};
        case 2:
        case 3:
        case 4:
            return {u"FAKE HARD BOT", wantsToWin(roll, WantToWinChanceRate::HARD)};
        case 5:
            return {u"INSANE BOT", wantsToWin(roll, WantToWinChanceRate::ULTRA_HARD)};
        default:
            return {};
    }
}

std::optional<std::size_t> BotLevelRules::pickBotAccount(std::size_t accounts, platform::engine::Random& random) {
    // With no accounts there is no valid index to draw; otherwise the result is 0 to accounts - 1.
    if (accounts == 0) return std::nullopt;
    return static_cast<std::size_t>(random.range(0, static_cast<int>(accounts)));
}

}  // namespace tallowmir
