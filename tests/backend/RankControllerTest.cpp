/*
 * Checks how match results move the player's rank, stars, streaks and counters, and which pop-up
 * follows. A test writes a starting rank to GlobalVars and calls updateRank to bring it into the
 * controller, then reports a win, loss or draw. The result has to appear in the controller and in
 * GlobalVars alike, because the controller works on its own copy and writes it back. Rank changes
 * open a pop-up, found through its static instance and closed by a tap once its animation has run.
 */
#include <gtest/gtest.h>

#include "backend/NewRankPopUpController.h"
#include "backend/RankLostPopUpController.h"
#include "platform/engine/TextEncoding.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/backend/BackendScene.h"

namespace tallowmir::backendtest {
namespace {

using platform::engine::toUtf8;

std::string textAt(BackendScene& s, const char* path) {
    auto* text = s.h.component<platform::ui::Text>(path);
    return text ? toUtf8(text->text) : "<none>";
}

// The pop-ups and the plate have three star places, so a table entry with another number of stars
// would not fit the screens. The lowest rank has nothing below it, hence its flag.
TEST(RankController, ShippedTableHasFiveRanksAndTheLowestCannotBeLost) {
    BackendScene s;
    ASSERT_TRUE(RankController::instance);
    const auto& ranks = s.rank().ranks;
    ASSERT_EQ(ranks.size(), 5u);
    EXPECT_EQ(toUtf8(ranks[0].rankName), "ROOKIE");
    EXPECT_EQ(toUtf8(ranks[4].rankName), "EXPERT");
    EXPECT_FALSE(ranks[0].canDerankFromHere);
    EXPECT_TRUE(ranks[1].canDerankFromHere);
    for (const RankData& rank : ranks) EXPECT_EQ(rank.starsToNextRank, 3) << "three star places on the screens";
}

TEST(RankController, FourWinsFromZeroPromoteWithThePopUpWhichCloseOnATapAfterItsAnimation) {
    BackendScene s;
    GlobalVars::longestStreak = 2;
    // Three wins fill the first rank without leaving it. It takes a fourth win, with the stars
    // already full, to reach rank 1 with 0 stars.
    for (int i = 0; i < 3; ++i) s.rank().playerWonAGame();
    EXPECT_EQ(s.rank().playerStars(), 3);
    EXPECT_FALSE(NewRankPopUpController::instance);
    s.rank().playerWonAGame();
    EXPECT_EQ(s.rank().playerRankIndex, 1);
    EXPECT_EQ(s.rank().playerStars(), 0);
    EXPECT_EQ(GlobalVars::rankIndex, 1);
    EXPECT_EQ(GlobalVars::rankdStars, 0);
    EXPECT_EQ(GlobalVars::gamesWon, 4);
    EXPECT_EQ(GlobalVars::gamesPlayed, 4);
    EXPECT_EQ(GlobalVars::currentWinStreak(), 4);
    EXPECT_EQ(GlobalVars::longestStreak, 4) << "a longer current streak raises the longest";
    EXPECT_EQ(s.rank().winstreak, 4);
    EXPECT_EQ(s.publicRecordsSent(), 4) << "every result publishes the public record";

    ASSERT_TRUE(NewRankPopUpController::instance);
    EXPECT_EQ(textAt(s, "NewRankPopUp/Panel/PreviousRank/Name"), "ROOKIE");
    EXPECT_EQ(textAt(s, "NewRankPopUp/Panel/NextRank/Name"), "NOVICE");
    EXPECT_EQ(s.h.component<platform::ui::Image>("NewRankPopUp/Panel/NextRank/Icon")->sprite, s.rank().ranks[1].rankImage);
    s.driver.tap("NewRankPopUp/Panel");
    s.h.step();
    EXPECT_TRUE(NewRankPopUpController::instance) << "not tappable before its show animation ends";
    // Gives the show animation time to end; the same tap that was ignored before now closes the
    // pop-up.
    s.h.stepSeconds(1);
    s.driver.tap("NewRankPopUp/Panel");
    s.h.step(2);
    EXPECT_FALSE(NewRankPopUpController::instance);
}

// There is no rank to move up to, so the win must neither add a fourth star nor start again from
// zero.
TEST(RankController, TopRankWithFullStarsKeepsThemAndShowsNothing) {
    BackendScene s;
    GlobalVars::rankIndex = 4;
    GlobalVars::rankdStars = 3;
    s.rank().updateRank();
    s.rank().playerWonAGame();
    EXPECT_EQ(s.rank().playerRankIndex, 4);
    EXPECT_EQ(s.rank().playerStars(), 3);
    EXPECT_EQ(GlobalVars::rankdStars, 3);
    EXPECT_FALSE(NewRankPopUpController::instance);
}

TEST(RankController, LossesDemoteWhereTheRankAllowsWithThePopUpThatOutlivesTheScene) {
    struct Case { const char* what; int rank, stars; int rankAfter, starsAfter; bool popUp; };
    // In the second case the player drops from rank 1 to rank 0 and gets that rank's 3 stars less
    // one, so 2. In the third there is no rank below, so the stars stay at 0 and no pop-up opens.
    const Case cases[] = {
        {"a star lost within the rank", 2, 2, 2, 1, false},
        {"zero stars in a rank that may be lost", 1, 0, 0, 2, true},
        {"zero stars in the lowest rank", 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BackendScene s;
        GlobalVars::rankIndex = c.rank;
        GlobalVars::rankdStars = c.stars;
        // Starts above zero so that the reset by the loss can be seen, in GlobalVars and in the
        // controller's own winstreak.
        GlobalVars::setCurrentWinStreak(3);
        s.rank().updateRank();
        s.rank().playerLostAGame();
        EXPECT_EQ(s.rank().playerRankIndex, c.rankAfter);
        EXPECT_EQ(s.rank().playerStars(), c.starsAfter);
        EXPECT_EQ(GlobalVars::rankIndex, c.rankAfter);
        EXPECT_EQ(GlobalVars::rankdStars, c.starsAfter);
        EXPECT_EQ(GlobalVars::gamesLost, 1);
        EXPECT_EQ(GlobalVars::currentWinStreak(), 0);
        EXPECT_EQ(s.rank().winstreak, 0);
        EXPECT_EQ(static_cast<bool>(RankLostPopUpController::isntance), c.popUp);
        if (!c.popUp) continue;
        EXPECT_EQ(textAt(s, "RankLostPopUp/Panel/PreviousRank/Name"), "NOVICE");
        EXPECT_EQ(textAt(s, "RankLostPopUp/Panel/NextRank/Name"), "ROOKIE");
        EXPECT_EQ(textAt(s, "RankLostPopUp/Panel/Reward"), "-0") << "no online service: no stake";
        // The pop-up has to survive the scene change, because a match can end in one scene and the
        // pop-up be read in the next. It must still accept its closing tap afterwards.
        s.h.engine().loadScene("Empty");
        s.h.step(2);
        ASSERT_TRUE(RankLostPopUpController::isntance) << "it may show in the menu";
        s.h.stepSeconds(1);
        s.driver.tap("RankLostPopUp/Panel");
        s.h.step(2);
        EXPECT_FALSE(RankLostPopUpController::isntance);
    }
}

// A draw counts as a game played and publishes the public record once, but moves neither rank nor
// stars.
TEST(RankController, DrawKeepsTheRankAndEndsBothStreaks) {
    BackendScene s;
    GlobalVars::rankIndex = 2;
    GlobalVars::rankdStars = 1;
    GlobalVars::setCurrentWinStreak(2);
    s.rank().updateRank();
    s.rank().playerDrawnAGame();
    EXPECT_EQ(s.rank().playerRankIndex, 2);
    EXPECT_EQ(s.rank().playerStars(), 1);
    EXPECT_EQ(s.rank().winstreak, 0);
    EXPECT_EQ(GlobalVars::currentWinStreak(), 0);
    EXPECT_EQ(GlobalVars::gamesPlayed, 1);
    EXPECT_EQ(GlobalVars::gamesDrwan, 1);
    EXPECT_EQ(s.publicRecordsSent(), 1);
}

// The table's indexes run from 0 to 4, so 41 becomes 4 and -7 becomes 0. The clamped value
// replaces the bad one in GlobalVars when the next result is written back, as the loss at the end
// shows.
TEST(RankController, StoredRankOutsideTheTableIsClampedAndLogged) {
    BackendScene s;
    GlobalVars::rankIndex = 41;
    GlobalVars::rankdStars = 1;
    s.rank().updateRank();
    EXPECT_EQ(s.rank().playerRankIndex, 4);
    EXPECT_TRUE(s.h.log().contains("outside the rank table"));
    GlobalVars::rankIndex = -7;
    s.rank().updateRank();
    EXPECT_EQ(s.rank().playerRankIndex, 0);
    s.rank().playerLostAGame();
    EXPECT_EQ(GlobalVars::rankIndex, 0) << "the loss is counted from the clamped rank";
}

// No updateRank call here: the controller waits for isPublicDataLoaded by itself. A full second
// without the flag changes nothing, and 0.6 seconds after it is set the stored rank has to be in
// place.
TEST(RankController, TakesThePublicRecordOnceItHasLoaded) {
    BackendScene s;
    GlobalVars::rankIndex = 3;
    GlobalVars::rankdStars = 2;
    s.h.stepSeconds(1);
    EXPECT_EQ(s.rank().playerRankIndex, 0) << "nothing before the public record arrives";
    GlobalVars::isPublicDataLoaded = true;
    s.h.stepSeconds(0.6f);
    EXPECT_EQ(s.rank().playerRankIndex, 3);
    EXPECT_EQ(s.rank().playerStars(), 2);
}

}  // namespace
}  // namespace tallowmir::backendtest
