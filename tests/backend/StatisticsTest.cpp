/*
 * Checks what PlayFabManager sends for leaderboards, wins, server time and bot accounts, and how
 * it turns the answers into game data. Each test scripts the answers first, makes the call, steps
 * the harness so that the answer is delivered, and then looks at the result or at the recorded
 * request bodies. Time limits are tested by moving the harness clock, not by waiting.
 */
#include <gtest/gtest.h>

#include "platform/engine/TextEncoding.h"
#include "startup/GlobalVars.h"
#include "tests/backend/BackendFixture.h"

namespace tallowmir {
namespace {

using nlohmann::json;

class Statistics : public BackendFixture {
protected:
    void signedIn() {
        startGame(Wire::Scripted);
        // Setting the static flag stands in for a login, so the scripted transport needs no login
        // answer.
        PlayFabManager::loggedIn_PlayFab = true;
    }
};

TEST_F(Statistics, LeaderboardRowsAreNumberedInAnswerOrderAndNamelessOnesGetTheirPlace) {
    signedIn();
    json rows = json::array();
    // Scores run from 60 down to 55 and back-end positions from 10 up to 15, so a row that took
    // the wrong field would show. Row 2 has no location and row 4 has a blank name.
    for (int i = 0; i < 6; ++i)
        rows.push_back({{"PlayFabId", "P" + std::to_string(i)}, {"DisplayName", i == 4 ? "" : "N" + std::to_string(i)},
                        {"StatValue", 60 - i}, {"Position", 10 + i},
                        {"Profile", i == 2 ? json::object() : json{{"Locations", {{{"CountryCode", "BG"}}}}}}});
    scripted().answerBackend("GetLeaderboard", {{"Leaderboard", rows}});
    std::vector<LeaderboardData> board;
    manager().getLeaderBoardData("Weekly Wins", [&](const std::vector<LeaderboardData>& r) { board = r; });
    // The callback runs while the harness steps, not inside the call, so the board is still empty
    // before this line.
    harness().step(2);
    ASSERT_EQ(board.size(), 6u);
    EXPECT_EQ(board[0].position, 1) << "the counter, not the back end's position";
    // Row 4 is the fifth, so its counter value 5 is put before "random" to make the missing name.
    EXPECT_EQ(board[4].playerName, u"5random");
    EXPECT_EQ(board[3].playerName, u"N3");
    EXPECT_EQ(board[2].location, u"") << "no location, no country";
    EXPECT_EQ(board[5].score, 55);
    const auto sent = scripted().sentBackendBodies("GetLeaderboard");
    EXPECT_EQ(sent[0]["MaxResultsCount"], 100);
    EXPECT_EQ(sent[0]["StartPosition"], 0);
}

TEST_F(Statistics, WinsGoOutMonthlyFirstAlsoSignedOut) {
    startGame(Wire::Scripted);
    manager().setLeaderboardWinData(1);
    const auto sent = scripted().sentBackendBodies("UpdatePlayerStatistics");
    ASSERT_EQ(sent.size(), 1u);
    // JSON arrays compare in order, so this fixes Monthly before Weekly as well as the values. No
    // step is needed, because the body is recorded when the call is made.
    EXPECT_EQ(sent[0]["Statistics"],
              (json{{{"StatisticName", "Monthly Wins"}, {"Value", 1}}, {{"StatisticName", "Weekly Wins"}, {"Value", 1}}}));
}

TEST_F(Statistics, AnAnsweredServerTimeIsReusedForTenSecondsAndAnErrorIsAskedAgainAtOnce) {
    signedIn();
    scripted().answerBackend("GetTime", {{"Time", "2026-12-23T12:00:00.000Z"}});
    manager().getServerTimePlayfab();
    harness().step(2);
    ASSERT_TRUE(PlayFabManager::isServerTimeReady());
    EXPECT_EQ(PlayFabManager::PlayfabServerTime(), (platform::engine::DateTime{2026, 12, 23, 12, 0, 0}));
    manager().getServerTimePlayfab();
    EXPECT_EQ(scripted().sentBackendBodies("GetTime").size(), 1u) << "within 10 s the answer is kept";
    // Half a second past the ten-second limit, so the kept answer is too old and a second request
    // goes out.
    harness().clockSource().advance(10.5);
    manager().getServerTimePlayfab();
    EXPECT_EQ(scripted().sentBackendBodies("GetTime").size(), 2u);

    scripted().clearRules();
    scripted().failBackend("GetTime", 1123, "busy", 500);
    // Moves past the limit once more; otherwise the next call could be answered from the kept time
    // and never meet the scripted error.
    harness().clockSource().advance(11);
    manager().getServerTimePlayfab();
    harness().step(2);
    EXPECT_FALSE(PlayFabManager::isServerTimeReady());
    manager().getServerTimePlayfab();
    // The four requests are the first one, the one after 10.5 s, the one that failed and this one.
    // The clock has not moved since the failure, so the ten-second rule does not hold errors back.
    EXPECT_EQ(scripted().sentBackendBodies("GetTime").size(), 4u) << "after an error the next call asks again";
}

TEST_F(Statistics, BotAccountsCompleteIntoTheCallersListInAnswerOrder) {
    startGame(Wire::Scripted);
    scripted().answerBackend("GetLeaderboard", {{"Leaderboard", {{{"PlayFabId", "B1"}, {"DisplayName", "Vowelina"}},
                                                                 {{"PlayFabId", "B2"}, {"DisplayName", "Иван"}}}}});
    std::vector<BotData> bots;
    manager().getBotData([&](const std::vector<BotData>& b) { bots = b; });
    harness().step(2);
    ASSERT_EQ(bots.size(), 2u);
    // The Cyrillic name checks that the UTF-8 of the answer becomes UTF-16 without loss.
    EXPECT_EQ(bots[1].displayName, u"Иван");
    EXPECT_EQ(bots[1].playfabID, u"B2");
    EXPECT_EQ(scripted().sentBackendBodies("GetLeaderboard")[0]["StatisticName"], "bots");
}

}  // namespace
}  // namespace tallowmir
