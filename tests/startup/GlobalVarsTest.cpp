/*
 * Checks the parts of GlobalVars that do more than store a value: name generation, clamping,
 * counters that do not fall, running bests, a change event and the names of settings. The state is
 * static, so what one test writes is still there for the next one. Tests therefore set the fields
 * they depend on, reset several of them at the end, or measure from whatever value they find.
 */
#include <gtest/gtest.h>

#include <regex>

#include "platform/engine/TextEncoding.h"
#include "startup/GlobalVars.h"

namespace tallowmir {
namespace {

using platform::engine::toUtf8;

TEST(GlobalVars, PlayerNameReplacesOnlyThePlaceholderAndEmpty) {
    // With 18-digit tick text the tail is 6 digits, so 7 to 12 digits leave room for a number of
    // one to six digits in front of it.
    const std::regex generated("Player[0-9]{7,12}");
    struct Case {
        std::u16string written;
        bool expectGenerated;
    };
    // The placeholder is matched with its case, so playername counts as a name somebody chose, and
    // so does a name outside ASCII.
    const Case cases[] = {{u"PlayerName", true}, {u"", true}, {u"Anna", false}, {u"playername", false},
                          {u"Иван", false}};
    for (const Case& c : cases) {
        GlobalVars::setPlayerName(c.written);
        const std::string stored = toUtf8(GlobalVars::playerName());
        if (c.expectGenerated)
            EXPECT_TRUE(std::regex_match(stored, generated)) << toUtf8(c.written) << " -> " << stored;
        else
            EXPECT_EQ(GlobalVars::playerName(), c.written);
    }
    GlobalVars::setPlayerName(u"Anna");
}

TEST(GlobalVars, GeneratedNameTakesTheTailOfTheTickText) {
    struct Case {
        int64_t ticks;
        int number;
        std::u16string name;
    };
    // The name is Player, the number, then the tick digits from two thirds of their length on. For
    // 18 digits that is index 12, which leaves 901234 to follow 42.
    const Case cases[] = {
        {638'412'345'678'901'234LL, 42, u"Player42901234"},  // 18 digits: the last 6
        {1'234'567LL, 999'998, u"Player999998567"},          // 7 digits: from index (int)(7 / 1.5) = 4
        {5LL, 1, u"Player15"},                                // 1 digit: from index 0
    };
    for (const Case& c : cases) EXPECT_EQ(GlobalVars::makePlayerName(c.ticks, c.number), c.name) << c.ticks;
}

TEST(GlobalVars, BotLevelIsClampedToTheKnownLevels) {
    // Levels run from 0 to 4. A value outside is pulled to the nearer end instead of being
    // refused.
    const std::pair<int, int> cases[] = {{7, 4}, {5, 4}, {4, 4}, {2, 2}, {0, 0}, {-3, 0}};
    for (const auto& [written, stored] : cases) {
        GlobalVars::setAI_DifficultyChosed(written);
        EXPECT_EQ(GlobalVars::AI_DifficultyChosed(), stored) << written;
    }
    GlobalVars::setAI_DifficultyChosed(0);
}

TEST(GlobalVars, LaunchCountIsNeverLowered) {
    const int base = GlobalVars::GameLaunchedNum();
    GlobalVars::setGameLaunchedNum(base + 12);
    // Lower than the base + 12 already stored, so the setter must ignore it.
    GlobalVars::setGameLaunchedNum(base + 5);
    EXPECT_EQ(GlobalVars::GameLaunchedNum(), base + 12);
    GlobalVars::setGameLaunchedNum(base + 12);
    EXPECT_EQ(GlobalVars::GameLaunchedNum(), base + 12);
    GlobalVars::setGameLaunchedNum(base + 13);
    EXPECT_EQ(GlobalVars::GameLaunchedNum(), base + 13);
}

TEST(GlobalVars, WinStreakRaisesTheLongestStreakOnly) {
    GlobalVars::longestStreak = 3;
    GlobalVars::setCurrentWinStreak(5);
    EXPECT_EQ(GlobalVars::currentWinStreak(), 5);
    EXPECT_EQ(GlobalVars::longestStreak, 5);
    // The current streak may fall, but the longest must stay at 5.
    GlobalVars::setCurrentWinStreak(2);
    EXPECT_EQ(GlobalVars::currentWinStreak(), 2);
    EXPECT_EQ(GlobalVars::longestStreak, 5);
    GlobalVars::setCurrentWinStreak(0);
    // Lowering the current streak leaves the longest alone, so the longest needs a reset of its
    // own.
    GlobalVars::longestStreak = 0;
}

TEST(GlobalVars, AddScoreGrowsTheTotalAndKeepsTheBest) {
    GlobalVars::allScore = 100;
    GlobalVars::highestScore = 55;
    // 40 is below the best of 55, so just the total moves; the 60 added later changes both.
    GlobalVars::addScore(40);
    EXPECT_EQ(GlobalVars::allScore, 140);
    EXPECT_EQ(GlobalVars::highestScore, 55);
    GlobalVars::addScore(60);
    EXPECT_EQ(GlobalVars::allScore, 200);
    EXPECT_EQ(GlobalVars::highestScore, 60);
    GlobalVars::allScore = 0;
    GlobalVars::highestScore = 0;
}

TEST(GlobalVars, PromotionEventReachesSubscribersAndKeepsItsListDuringARaise) {
    std::vector<std::string> calls;
    // Declared ahead of the first handler, which captures it by reference, because the id is known
    // only once the second handler has subscribed.
    int second = 0;
    const int first = GlobalVars::subscribePromotionActivatedChanged([&] {
        calls.push_back("first");
        GlobalVars::unsubscribePromotionActivatedChanged(second);  // takes effect from the next raise
    });
    second = GlobalVars::subscribePromotionActivatedChanged([&] { calls.push_back("second"); });

    GlobalVars::setActivatedPromotion(u"x2coins");
    EXPECT_EQ(GlobalVars::activatedPromotion(), u"x2coins");
    // The first handler removed the second in the middle of this raise, yet both ran, in the order
    // they subscribed.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));

    calls.clear();
    // On this raise the first handler unsubscribes an id that is already gone, which must do no
    // harm.
    GlobalVars::setActivatedPromotion(u"");
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));

    // The handlers refer to locals of this test, so none may stay subscribed after it ends.
    GlobalVars::unsubscribePromotionActivatedChanged(first);
    calls.clear();
    GlobalVars::setActivatedPromotion(u"none");
    EXPECT_TRUE(calls.empty());
    GlobalVars::setActivatedPromotion(u"");
}

TEST(GlobalVars, SettingNamesRoundTripAndUnknownNamesAreRefused) {
    for (int value = 0; value <= 16; ++value) {
        const auto language = static_cast<LanguagesAvailable>(value);
        EXPECT_EQ(parseLanguagesAvailable(nameOf(language)), language) << value;
    }
    EXPECT_EQ(nameOf(LanguagesAvailable::Bulgarian), "Bulgarian");
    EXPECT_EQ(nameOf(LanguagesAvailable::Thailand), "Thailand");
    EXPECT_EQ(nameOf(QualitySettingsModes::Ultra), "Ultra");
    EXPECT_EQ(nameOf(AntialiasingSettingsModes::X8), "X8");
    EXPECT_EQ(parseQualitySettingsModes("Medium"), QualitySettingsModes::Medium);
    EXPECT_EQ(parseAntialiasingSettingsModes("X2"), AntialiasingSettingsModes::X2);

    // Names must match exactly: wrong case, a trailing space or the number of a language are all
    // refused.
    for (const char* bad : {"", "english", "6", "Bulgarian ", "Klingon"})
        EXPECT_FALSE(parseLanguagesAvailable(bad).has_value()) << bad;
    EXPECT_FALSE(parseQualitySettingsModes("ultra").has_value());
    EXPECT_FALSE(parseAntialiasingSettingsModes("X16").has_value());
}

}  // namespace
}  // namespace tallowmir
