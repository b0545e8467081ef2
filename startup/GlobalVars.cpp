/*
 * Applies the rules that guard certain fields of the shared static state when they are written,
 * such as a count that never falls or a level kept in range, and generates player names from the
 * local clock and a random number.
 */
#include "startup/GlobalVars.h"

#include <chrono>
#include <ctime>
#include <random>

#include "platform/engine/TextEncoding.h"

namespace tallowmir {

namespace {
// Ticks of 100 ns from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000LL;

int64_t localClockTicks() {
    const auto now = std::chrono::system_clock::now();
    const int64_t unixTicks =
        std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count() / 100;
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_gmtoff is in seconds and a second has 10,000,000 ticks, so UTC+2 adds 7200 * 10,000,000.
    return kUnixEpochTicks + unixTicks + static_cast<int64_t>(local.tm_gmtoff) * 10'000'000LL;
}

int drawNameNumber() {
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_int_distribution<int>(1, 999998)(generator);
}
}  // namespace

void GlobalVars::setPlayerName(const std::u16string& name) {
    _playerName = (name == u"PlayerName" || name.empty()) ? autoGeneratePlayerName() : name;
}

void GlobalVars::setGameLaunchedNum(int count) {
    if (count >= _GameLaunchedNum) _GameLaunchedNum = count;
}

void GlobalVars::setActivatedPromotion(const std::u16string& promotion) {
    // Stored before the event is raised, so a handler that reads activatedPromotion gets the new
    // text.
    _activatedPromotion = promotion;
    promotionActivatedChanged.raise();
}

void GlobalVars::setCurrentWinStreak(int streak) {
    if (longestStreak < streak) longestStreak = streak;
    _currentWinStreak = streak;
}

void GlobalVars::setAI_DifficultyChosed(int level) {
    const int levels = static_cast<int>(AI_letterChanceMultiplier.size());
    // With five multipliers the range is 0 to 4: 7 becomes 4 and -2 becomes 0.
    if (level >= levels) level = levels - 1;
    if (level < 0) level = 0;
    _AI_DifficultyChosed = level;
}

int GlobalVars::subscribePromotionActivatedChanged(PromotionActivatedChangedEventHandler handler) {
    return promotionActivatedChanged.add(std::move(handler));
}

void GlobalVars::unsubscribePromotionActivatedChanged(int id) { promotionActivatedChanged.remove(id); }

std::u16string GlobalVars::autoGeneratePlayerName() { return makePlayerName(localClockTicks(), drawNameNumber()); }

std::u16string GlobalVars::makePlayerName(int64_t localTicks, int randomNumber) {
    const std::u16string ticks = platform::engine::fromUtf8(std::to_string(localTicks));
    // An 18-digit tick text gives 18 / 1.5 = 12, so the last six digits are kept, the ones that
    // change fastest.
    const auto from = static_cast<std::size_t>(static_cast<int>(static_cast<float>(ticks.size()) / 1.5f));
    return u"Player" + intToString(randomNumber) + ticks.substr(from);
}

void GlobalVars::addScore(int score) {
    allScore += score;
    // Compares the single score, not the running total in allScore.
    if (highestScore < score) highestScore = score;
}

}  // namespace tallowmir
