/*
 * Checks what a tap on the opponent's name does in a fake match once the opponent has taken over a
 * bot account. meetBoris() brings the match to that point, and each test then scripts the reply to
 * GetUserData before it taps. A loading pop-up covers the time until the reply; success replaces
 * it with the statistics, failure just removes it.
 */
#include <gtest/gtest.h>

#include <string>

#include "match/GameplayController.h"
#include "platform/engine/Engine.h"
#include "startup/PublicCloudDataJsonFormat.h"
#include "tests/match/MatchPlay.h"

namespace tallowmir::matchtest {
namespace {

// A fake match whose opponent has become the bot account "Boris".
void meetBoris(MatchScene& s) {
    ASSERT_TRUE(s.load());
    s.controller().isOpponentReady = true;
    s.startMatch();
    // Queued before botDataReady(), so that a draw of 0 takes the first and sole account in the
    // list.
    s.random().pushInt(0);
    s.controller().botDataReady({{u"Boris", u"B2"}});
    ASSERT_EQ(s.text("Canvas/OpponentName"), "Boris");
}

TEST(FakeOpponentStats, TappingTheNameShowsTheBotAccountsStatisticsAfterTheLoadingIndicator) {
    MatchScene s(MatchKind::Fake, 10);
    meetBoris(s);
    PublicCloudDataJsonFormat record;
    record.gamesPlayed = 40;
    record.gamesWon = 25;
    // The average shown below is 300 points over these 30 full games, which is 10; dividing by the
    // 40 games played would give 7.5.
    record.fullGamesPlayed = 30;
    record.allScore = 300;
    record.rankIndex = 3;
    record.rankStars = 1;
    s.services().answerBackend("GetUserData", {{"Data", {{"publicStats", {{"Value", record.toJson()}, {"Permission", "Public"}}}}}}, 3);
    s.pointer().tap("Canvas/OpponentName");
    ASSERT_NE(s.find("LoadingPopUp"), nullptr) << "the indicator shows while the record is read";
    EXPECT_EQ(s.find("PlayerStatsPopUp"), nullptr);
    const auto sent = s.services().sentBackendBodies("GetUserData");
    ASSERT_EQ(sent.size(), 1u);
    // The id asked for is the second half of the pair given to botDataReady(), not the shown name.
    EXPECT_EQ(sent[0]["PlayFabId"], "B2");
    // The reply is not there right after the tap, which is why the indicator could be seen; six
    // steps cover its arrival.
    s.step(6);
    EXPECT_EQ(s.find("LoadingPopUp"), nullptr);
    ASSERT_NE(s.find("PlayerStatsPopUp"), nullptr);
    EXPECT_EQ(s.text("PlayerStatsPopUp/Panel/Name"), "Boris");
    EXPECT_EQ(s.text("PlayerStatsPopUp/Panel/GamesWonRow/Value"), "25");
    EXPECT_EQ(s.text("PlayerStatsPopUp/Panel/AverageScoreRow/Value"), "10");
    EXPECT_EQ(s.text("PlayerStatsPopUp/Panel/RankName"), "ADVANCED");
}

TEST(FakeOpponentStats, AFailedReadTakesTheLoadingIndicatorAway) {
    MatchScene s(MatchKind::Fake, 10);
    meetBoris(s);
    s.services().failBackend("GetUserData", 1001, "AccountNotFound", 400, 3);
    s.pointer().tap("Canvas/OpponentName");
    ASSERT_NE(s.find("LoadingPopUp"), nullptr);
    s.step(6);
    EXPECT_EQ(s.find("LoadingPopUp"), nullptr) << "the match stays playable";
    EXPECT_EQ(s.find("PlayerStatsPopUp"), nullptr);
}

}  // namespace
}  // namespace tallowmir::matchtest
