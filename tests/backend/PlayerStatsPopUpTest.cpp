/*
 * Checks the statistics pop-up, both for another player's record and for the player's own. The
 * first way in calls setupPopUp with plain numbers; the second taps the profile plate on the
 * leaderboard panel, which fills the pop-up from GlobalVars. Each case builds a fresh BackendScene
 * and then reads the texts, stars and sprites back through their object paths. GlobalVars and the
 * login state must be set before the panel is made or the pop-up filled, since they decide what is
 * shown.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "backend/PlayerStatsPopUpController.h"
#include "platform/engine/TextEncoding.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/backend/BackendScene.h"

namespace tallowmir::backendtest {
namespace {

using platform::engine::toUtf8;

constexpr const char* kPopUp = "PlayerStatsPopUp/Panel/";

std::string shown(BackendScene& s, const std::string& row) {
    auto* text = s.h.component<platform::ui::Text>(std::string(kPopUp) + row);
    return text ? toUtf8(text->text) : "<none>";
}

// Reads the places from left to right by index, so the result also shows which stars are lit and
// not only how many.
std::vector<bool> litStars(BackendScene& s) {
    std::vector<bool> lit;
    for (int i = 0; i < 3; ++i) lit.push_back(s.h.find(std::string(kPopUp) + "Stars/Star_" + std::to_string(i) + "/Lit")->activeSelf());
    return lit;
}

PlayerStatsPopUpController& open(BackendScene& s) {
    s.h.engine().instantiate(PlayerStatsPopUpController::kTemplate);
    return *s.h.engine().findObjectOfType<PlayerStatsPopUpController>();
}

// Division drops the fraction towards zero: 7 / 2 gives 3, and -7 / 2 gives -3 where rounding down
// would give -4. With no full games the average is 0 whatever the total, as 500 over 0 shows, so
// nothing is divided by zero.
TEST(PlayerStatsPopUp, AverageIsTruncatedOverFullGamesInSixtyFourBits) {
    struct Case { int64_t total, games, average; };
    const Case cases[] = {
        {7, 2, 3}, {0, 0, 0}, {500, 0, 0}, {-7, 2, -3},
        {INT_MIN, -1, 2147483648LL},   // would trap in 32 bits
        {INT_MAX, 1, INT_MAX}, {INT_MIN, 1, INT_MIN}, {10, -3, -3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlayerStatsPopUpController::average(c.total, c.games), c.average) << c.total << " / " << c.games;
}

// The counts come from another player and are shown unchanged, so -5 games played reads "-5". Only
// the values that pick something are limited: rank 99 shows the last rank and -4 the first, while
// 50 stars light all three places and -2 none. The average is worked out in 64 bits, so INT_MIN
// over -1 reads 2147483648.
TEST(PlayerStatsPopUp, AnotherPlayersRecordIsShownAsItComesEvenWhenHostile) {
    struct Case {
        const char* what;
        int played, won, lost, drawn, streak, longest, highest, fullGames, total, rank, stars;
        const char* average;
        const char* rankName;
        std::vector<bool> lit;
    };
    const Case cases[] = {
        {"an ordinary record", 12, 7, 4, 1, 2, 5, 18, 10, 95, 2, 2, "9", "SKILLED", {true, true, false}},
        {"no full game yet", 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, "0", "ROOKIE", {false, false, false}},
        {"a hostile record", -5, -1, INT_MIN, 0, -3, -9, INT_MIN, -1, INT_MIN, 99, 50, "2147483648", "EXPERT", {true, true, true}},
        {"a rank below the table and negative stars", 3, 1, 1, 1, 0, 1, 4, 3, 9, -4, -2, "3", "ROOKIE", {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BackendScene s;
        // A guest is the one who gets the login button on the own statistics. Signing in as one
        // here proves that the last argument, false, hides it.
        PlayFabManager::Instance->isLoggedAnonymous = true;
        open(s).setupPopUp(u"Rival", c.played, c.won, c.lost, c.drawn, c.streak, c.longest, c.highest, c.fullGames, c.total,
                           c.rank, c.stars, false);
        EXPECT_EQ(shown(s, "Name"), "Rival");
        EXPECT_EQ(shown(s, "GamesPlayedRow/Value"), std::to_string(c.played));
        EXPECT_EQ(shown(s, "GamesWonRow/Value"), std::to_string(c.won));
        EXPECT_EQ(shown(s, "GamesLostRow/Value"), std::to_string(c.lost));
        EXPECT_EQ(shown(s, "GamesDrawnRow/Value"), std::to_string(c.drawn));
        EXPECT_EQ(shown(s, "CurrentStreakRow/Value"), std::to_string(c.streak));
        EXPECT_EQ(shown(s, "LongestStreakRow/Value"), std::to_string(c.longest));
        EXPECT_EQ(shown(s, "HighestScoreRow/Value"), std::to_string(c.highest));
        EXPECT_EQ(shown(s, "AverageScoreRow/Value"), c.average);
        EXPECT_EQ(shown(s, "RankName"), c.rankName);
        // The lookup gets the same raw rank as the pop-up, so for 99 and -4 both have to settle on
        // the same entry of the table.
        EXPECT_EQ(s.h.component<platform::ui::Image>(std::string(kPopUp) + "RankIcon")->sprite,
                  s.rank().rankAt(c.rank)->rankImage);
        EXPECT_EQ(litStars(s), c.lit);
        EXPECT_FALSE(s.h.find(std::string(kPopUp) + "LoginButton")->activeSelf()) << "nobody logs in from another's statistics";
    }
}

TEST(PlayerStatsPopUp, ATapAnywhereClosesIt) {
    BackendScene s;
    open(s).setupPopUp(u"Rival", 1, 1, 0, 0, 1, 1, 3, 1, 3, 0, 1, false);
    s.h.step();
    // The tap goes to the panel itself, not to a close button, and the two steps afterwards let
    // the pop-up disappear.
    s.driver.tap("PlayerStatsPopUp/Panel");
    s.h.step(2);
    EXPECT_EQ(s.h.find("PlayerStatsPopUp"), nullptr);
}

TEST(PlayerStatsPopUp, PlateShowsTheRankAndOpensTheOwnStatisticsWithALoginOnlyForAGuest) {
    for (const bool guest : {true, false}) {
        SCOPED_TRACE(guest ? "guest" : "account holder");
        BackendScene s;
        PlayFabManager::Instance->isLoggedAnonymous = guest;
        GlobalVars::rankIndex = 0;
        GlobalVars::rankdStars = 2;
        GlobalVars::gamesPlayed = 4;
        GlobalVars::gamesWon = 3;
        GlobalVars::fullGamesPlayed = 2;
        GlobalVars::allScore = 7;
        // Takes the rank and stars just written to GlobalVars into the rank controller before the
        // panel is made, so the plate starts with two lit stars.
        s.rank().updateRank();
        platform::engine::GameObject& canvas = s.h.engine().createObject("Canvas");
        canvas.addComponent<platform::ui::Canvas>().referenceResolution = {1080, 1920};
        s.h.engine().instantiate("Prefabs/MainMenu/LeaderboardPanel", &canvas);
        s.h.step(2);
        const std::string plate = "Canvas/LeaderboardPanel/PlayerProfile/";
        EXPECT_EQ(toUtf8(s.h.component<platform::ui::Text>(plate + "RankNumber")->text), "1") << "rank index 0 shows as 1";
        EXPECT_EQ(toUtf8(s.h.component<platform::ui::Text>(plate + "Name")->text), toUtf8(GlobalVars::playerName()));
        EXPECT_TRUE(s.h.find(plate + "Stars/Star_1/Lit")->activeSelf());
        EXPECT_FALSE(s.h.find(plate + "Stars/Star_2/Lit")->activeSelf());

        // The third star fills the rank but does not promote, so the name stays ROOKIE. The win
        // raises the games played from 4 to 5 and leaves the full games and the total score alone,
        // so the average is still 7 / 2, cut to 3.
        s.rank().playerWonAGame();
        EXPECT_TRUE(s.h.find(plate + "Stars/Star_2/Lit")->activeSelf()) << "the ladder refreshes the plate";

        s.driver.tap("Canvas/LeaderboardPanel/PlayerProfile");
        s.h.step();
        ASSERT_NE(s.h.find("PlayerStatsPopUp"), nullptr);
        EXPECT_EQ(shown(s, "GamesPlayedRow/Value"), "5");
        EXPECT_EQ(shown(s, "AverageScoreRow/Value"), "3") << "7 points over 2 full games";
        EXPECT_EQ(shown(s, "RankName"), "ROOKIE");
        EXPECT_EQ(litStars(s), (std::vector<bool>{true, true, true}));
        // The same pop-up offers the login here, but only while the account is a guest's.
        EXPECT_EQ(s.h.find(std::string(kPopUp) + "LoginButton")->activeSelf(), guest);
    }
}

}  // namespace
}  // namespace tallowmir::backendtest
