/*
 * Checks what players can store about themselves, what others can read of it, and how statistics
 * become ranked boards. Requests go through call with a player's ticket, while the win statistics
 * are written straight into the host's database because clients are refused them. Refusals are
 * followed by a read that shows nothing was stored. The clock decides the order of ties and when
 * the win boards restart, so the moments at which statistics are added matter. One derived fixture
 * lowers the storage limits, and one test replaces the host to check what survives a restart.
 */
#include <gtest/gtest.h>

#include "services/backend/Statistics.h"
#include "tests/services/ServicesFixture.h"

namespace {

using tests::ServicesFixture;

class BackendPlayerData : public ServicesFixture {
protected:
    // The value is a step added to the statistic, not its new total. A failed ASSERT leaves only
    // this helper and the calling test runs on; it also requires the helper to return void.
    void addStatistic(const Player& player, const std::string& name, int value) {
        ASSERT_EQ(call("UpdatePlayerStatistics", {{"Statistics", {{{"StatisticName", name}, {"Value", value}}}}}, player.ticket).status, 200);
    }
    // The win statistics move only when the back end pays a win; this is the back end's own step.
    void serverAdds(const Player& player, const std::string& name, int value) {
        // Stamps the entry with the test clock's time, which decides the week or month the win
        // counts for.
        auto& database = host->backend().database();
        ASSERT_TRUE(database.transaction([&] {
            services::backend::Statistics::add(database, player.id, name, value, clock->now());
            return true;
        }));
    }
    // Asks for 100 rows, which the back end accepts while it refuses 101. The reader only supplies
    // the ticket and need not be on the board.
    nlohmann::json board(const Player& reader, const std::string& name) {
        return call("GetLeaderboard", {{"StatisticName", name}, {"StartPosition", 0}, {"MaxResultsCount", 100}}, reader.ticket)
            .json()["data"]["Leaderboard"];
    }
    // A window of one row around the player is the player's own row, so the first element is
    // enough.
    nlohmann::json ownRow(const Player& player, const std::string& name) {
        return call("GetLeaderboardAroundPlayer", {{"StatisticName", name}, {"MaxResultsCount", 1}}, player.ticket)
            .json()["data"]["Leaderboard"][0];
    }
};

TEST_F(BackendPlayerData, PrivateRecordsStayWithTheOwner) {
    const auto ann = signIn("ann");
    const auto bob = signIn("bob");
    ASSERT_EQ(call("UpdateUserData", {{"Data", {{"jsonSaveData", "{\"a\":1}"}, {"savesMade", "3"}}}}, ann.ticket).status, 200);
    ASSERT_EQ(call("UpdateUserData", {{"Data", {{"publicStats", "{\"gamesWon\":2}"}}}, {"Permission", "Public"}}, ann.ticket).status, 200);

    const auto own = call("GetUserData", {{"PlayFabId", ann.id}}, ann.ticket).json()["data"]["Data"];
    // Two private records and the public one. Bob's view of the same player below holds just the
    // public one.
    EXPECT_EQ(own.size(), 3u);
    EXPECT_EQ(own["savesMade"]["Value"], "3");
    const auto seenByBob = call("GetUserData", {{"PlayFabId", ann.id}}, bob.ticket).json()["data"]["Data"];
    ASSERT_EQ(seenByBob.size(), 1u) << seenByBob.dump();
    EXPECT_EQ(seenByBob["publicStats"]["Value"], "{\"gamesWon\":2}");

    // Bob writing never touches Ann's records.
    call("UpdateUserData", {{"Data", {{"savesMade", "99"}}}, {"PlayFabId", ann.id}}, bob.ticket);
    EXPECT_EQ(call("GetUserData", nlohmann::json::object(), ann.ticket).json()["data"]["Data"]["savesMade"]["Value"], "3");

    // A null value deletes the record instead of storing an empty one, so the key is gone from the
    // next read.
    ASSERT_EQ(call("UpdateUserData", {{"Data", {{"savesMade", nullptr}}}}, ann.ticket).status, 200);
    EXPECT_FALSE(call("GetUserData", nlohmann::json::object(), ann.ticket).json()["data"]["Data"].contains("savesMade"));
    // An id that belongs to nobody gives an error, not an empty set of records.
    EXPECT_EQ(call("GetUserData", {{"PlayFabId", "0000000000000000"}}, bob.ticket).json()["errorCode"], 1001);
}

TEST_F(BackendPlayerData, RefusesBadUpdates) {
    const auto ann = signIn("ann");
    nlohmann::json elevenKeys = nlohmann::json::object();
    for (int i = 0; i < 11; ++i) elevenKeys["k" + std::to_string(i)] = "v";
    struct Case { const char* what; nlohmann::json body; int status; };
    // The sizes here are ones that must be refused: 60001 characters, a key of 65, and 11 keys.
    // The operators' key is well formed but not the player's to write, hence 403 where the others
    // give 400.
    const Case cases[] = {
        {"no data", nlohmann::json::object(), 400},
        {"data not an object", {{"Data", "text"}}, 400},
        {"value not a text", {{"Data", {{"savesMade", 3}}}}, 400},
        {"value too long", {{"Data", {{"big", std::string(60001, 'x')}}}}, 400},
        {"key too long", {{"Data", {{std::string(65, 'k'), "v"}}}}, 400},
        {"too many keys", {{"Data", elevenKeys}}, 400},
        {"unknown permission", {{"Data", {{"a", "b"}}}, {"Permission", "Everyone"}}, 400},
        {"operators' key", {{"Data", {{"specialRole", "admin"}}}}, 403},
    };
    for (const auto& c : cases) {
        const auto answer = call("UpdateUserData", c.body, ann.ticket);
        EXPECT_EQ(answer.status, c.status) << c.what;
        EXPECT_TRUE(answer.json()["errorMessage"].is_string()) << c.what;
    }
    // Ann had no records before, so an empty result shows that none of the refused updates stored
    // anything.
    EXPECT_TRUE(call("GetUserData", nlohmann::json::object(), ann.ticket).json()["data"]["Data"].empty());
}

TEST_F(BackendPlayerData, StatisticsAddUpAndRankFromOne) {
    const auto ann = signIn("ann");
    const auto bob = signIn("bob");
    const auto cid = signIn("cid");
    call("UpdateUserTitleDisplayName", {{"DisplayName", "Ann"}}, ann.ticket);
    addStatistic(ann, "Owned Weapons", 1);
    addStatistic(ann, "Owned Weapons", 1);
    // Gives the next total a later time. Ann and Cid both end on 2, and only the time each reached
    // it can tell them apart.
    clock->advance(1);
    addStatistic(bob, "Owned Weapons", 3);
    clock->advance(1);
    addStatistic(cid, "Owned Weapons", 2);  // ties with Ann, reached later: ranks after her

    const auto rows = board(ann, "Owned Weapons");
    // Fatal, because reading past the end of a constant JSON array is undefined behaviour.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]["PlayFabId"], bob.id);
    EXPECT_EQ(rows[0]["Position"], 1);
    EXPECT_EQ(rows[1]["PlayFabId"], ann.id);
    EXPECT_EQ(rows[1]["StatValue"], 2);
    EXPECT_EQ(rows[1]["Profile"]["DisplayName"], "Ann");
    EXPECT_EQ(rows[1]["Profile"]["Locations"][0]["CountryCode"], "US");
    EXPECT_EQ(rows[2]["Position"], 3);

    EXPECT_EQ(ownRow(ann, "Owned Weapons")["Position"], 2);
    const auto newcomer = signIn("dee");
    // A player without an entry still gets a row, with value 0 and the place after the last ranked
    // player: three are ranked, so the position is 4.
    const auto unranked = ownRow(newcomer, "Owned Weapons");
    EXPECT_EQ(unranked["PlayFabId"], newcomer.id);
    EXPECT_EQ(unranked["StatValue"], 0);
    EXPECT_EQ(unranked["Position"], 4);

    // StartPosition counts from 0 while Position counts from 1, so starting at 1 skips the leader
    // and returns the row in position 2.
    const auto paged = call("GetLeaderboard", {{"StatisticName", "Owned Weapons"}, {"StartPosition", 1}, {"MaxResultsCount", 1}}, ann.ticket)
                           .json()["data"]["Leaderboard"];
    ASSERT_EQ(paged.size(), 1u);
    EXPECT_EQ(paged[0]["Position"], 2);
    EXPECT_EQ(call("GetLeaderboard", {{"StatisticName", "Owned Weapons"}, {"MaxResultsCount", 101}}, ann.ticket).status, 400);
}

TEST_F(BackendPlayerData, ClientWritesStayInRange) {
    const auto ann = signIn("ann");
    const auto bob = signIn("bob");
    struct Case { const char* what; std::string operation; nlohmann::json body; int status; };
    // The record has to travel as text. An object is dumped to text, while a string goes through
    // as it is, which lets one case send valid JSON that is not an object.
    auto stats = [](const nlohmann::json& record) {
        return nlohmann::json{{"Data", {{"publicStats", record.is_string() ? record : nlohmann::json(record.dump())}}},
                              {"Permission", "Public"}};
    };
    auto statistic = [](const char* name, std::int64_t value) {
        return nlohmann::json{{"Statistics", {{{"StatisticName", name}, {"Value", value}}}}};
    };
    // Order matters: the accepted record comes first, so the refused ones after it have something
    // they could damage. The same 3000 characters are refused in a public record and accepted in a
    // private one. Win statistics give 403 even for a value of 1, so that refusal is about who
    // writes and not about size.
    const Case cases[] = {
        {"a fair record", "UpdateUserData", stats({{"gamesPlayed", 3}, {"gamesWon", 2}, {"rankIndex", 1}}), 200},
        {"a count past any real one", "UpdateUserData", stats({{"gamesWon", 2147483647}}), 400},
        {"a negative count", "UpdateUserData", stats({{"gamesLost", -1}}), 400},
        {"a count as text", "UpdateUserData", stats({{"gamesWon", "9"}}), 400},
        {"a field of no record", "UpdateUserData", stats({{"gamesWon", 1}, {"coins", 5}}), 400},
        {"no JSON object", "UpdateUserData", stats(nlohmann::json("[1,2]")), 400},
        {"a large public record", "UpdateUserData",
         {{"Data", {{"banner", std::string(3000, 'x')}}}, {"Permission", "Public"}}, 400},
        {"a large private record", "UpdateUserData", {{"Data", {{"jsonSaveData", std::string(3000, 'x')}}}}, 200},
        {"a statistic step of 1000", "UpdatePlayerStatistics", statistic("Owned Weapons", 1000), 200},
        {"a statistic step past 1000", "UpdatePlayerStatistics", statistic("Owned Weapons", 1001), 400},
        {"the weekly wins", "UpdatePlayerStatistics", statistic("Weekly Wins", 2147483647), 403},
        {"the monthly wins", "UpdatePlayerStatistics", statistic("Monthly Wins", 1), 403},
    };
    for (const auto& c : cases) EXPECT_EQ(call(c.operation, c.body, ann.ticket).status, c.status) << c.what;
    const auto seen = call("GetUserData", {{"PlayFabId", ann.id}}, bob.ticket).json()["data"]["Data"];
    // Compared as exact text. It matches because the JSON library keeps object keys in
    // alphabetical order and dumps without spaces.
    EXPECT_EQ(seen["publicStats"]["Value"], R"({"gamesPlayed":3,"gamesWon":2,"rankIndex":1})") << "refused records change nothing";
    EXPECT_FALSE(seen.contains("banner"));
    EXPECT_TRUE(board(ann, "Weekly Wins").empty());
    // 1000 and not 2001: the step of 1001 was refused whole, not cut down to the limit.
    EXPECT_EQ(board(ann, "Owned Weapons")[0]["StatValue"], 1000);
}

TEST_F(BackendPlayerData, WinBoardsResetWithTheServerCalendar) {
    // Sunday 2026-12-27 23:59 UTC: the last minute of the week.
    clock->set(1798415940);
    // Signing in comes after the clock is set, so the ticket is issued at the test's own time.
    auto ann = signIn("ann");
    serverAdds(ann, "Weekly Wins", 4);
    serverAdds(ann, "Monthly Wins", 4);
    // The control for this test: a statistic that is not a win count has to outlast both the
    // change of week and the change of month.
    addStatistic(ann, "GroupGiftTarget", 4);
    EXPECT_EQ(board(ann, "Weekly Wins").size(), 1u);

    clock->advance(120);  // Monday 00:01
    EXPECT_TRUE(board(ann, "Weekly Wins").empty());
    // Monday is 28 December, a new week in the same month, so just the weekly board is empty.
    EXPECT_EQ(board(ann, "Monthly Wins")[0]["StatValue"], 4);
    serverAdds(ann, "Weekly Wins", 1);
    EXPECT_EQ(board(ann, "Weekly Wins")[0]["StatValue"], 1) << "a new week starts from 0";

    clock->set(1798761600);  // Friday 2027-01-01 00:00 UTC
    // Nearly four days have passed and the ticket has expired. The week that began on 28 December
    // runs to 3 January, so the weekly 1 stays while the monthly board is empty.
    ann = signIn("ann");
    EXPECT_TRUE(board(ann, "Monthly Wins").empty());
    EXPECT_EQ(board(ann, "Weekly Wins")[0]["StatValue"], 1) << "same week across the new year";
    EXPECT_EQ(board(ann, "GroupGiftTarget")[0]["StatValue"], 4) << "other statistics never reset";
}

class BackendPlayerDataQuota : public BackendPlayerData {
protected:
    void configure(services::server::ServicesHostOptions& options) override {
        // Small enough for a few short writes to reach each limit separately: four records, 3000
        // bytes.
        options.backend.playerDataRecords = 4;
        options.backend.playerDataBytes = 3000;
    }
};

TEST_F(BackendPlayerDataQuota, APlayersRecordsStayWithinTheQuota) {
    const auto ann = signIn("ann");
    auto write = [&](nlohmann::json data) { return call("UpdateUserData", {{"Data", std::move(data)}}, ann.ticket).status; };
    struct Step { const char* what; nlohmann::json data; int status; };
    // Each step starts from what the accepted ones before it left. With 2900 characters in a, 200
    // more in b would make over 3100 and is refused, although the record count stays at 4. The
    // last step removes d and adds e in one request, so the count is judged on the result, 4 - 1 +
    // 1 = 4, and not on the addition alone.
    const Step steps[] = {
        {"four small records", {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}}, 200},
        {"a fifth record", {{"e", "5"}}, 400},
        {"one record replaced by a large one", {{"a", std::string(2900, 'x')}}, 200},
        {"another grows past the bytes", {{"b", std::string(200, 'y')}}, 400},
        {"the large one shrinks again", {{"a", "small"}}, 200},
        {"one removed, another added", {{"d", nullptr}, {"e", "5"}}, 200},
    };
    for (const auto& step : steps) EXPECT_EQ(write(step.data), step.status) << step.what;
    const auto data = call("GetUserData", nlohmann::json::object(), ann.ticket).json()["data"]["Data"];
    EXPECT_EQ(data.size(), 4u);
    EXPECT_EQ(data["a"]["Value"], "small");
    EXPECT_EQ(data["b"]["Value"], "2") << "a refused write changes nothing";
    EXPECT_EQ(data["e"]["Value"], "5");
}

TEST_F(BackendPlayerData, AnotherPlayersAccountShowsNoLoginOrSocialIdentity) {
    auto ann = signIn("ann");
    const auto bob = signIn("bob");
    // Ann needs both a social link and a login first; otherwise the fields would be missing for
    // Bob simply because there was nothing to show.
    ASSERT_EQ(call("LinkFacebookAccount", {{"AccessToken", socialToken("Ann Example")}}, ann.ticket).status, 200);
    ASSERT_EQ(call("AddUsernamePassword", {{"Email", "ann@example.org"}, {"Password", "secret-ann"}, {"Username", "annlogin"}},
                   ann.ticket).status, 200);
    const auto seen = call("GetAccountInfo", {{"PlayFabId", ann.id}}, bob.ticket).json()["data"]["AccountInfo"];
    EXPECT_EQ(seen["PlayFabId"], ann.id);
    for (const char* hidden : {"FacebookInfo", "Username", "PrivateInfo"}) EXPECT_FALSE(seen.contains(hidden)) << hidden;
    // Without a PlayFabId the call answers for the owner of the ticket. This shows that the data
    // exists and is held back from Bob only.
    const auto own = call("GetAccountInfo", nlohmann::json::object(), ann.ticket).json()["data"]["AccountInfo"];
    EXPECT_EQ(own["FacebookInfo"]["FullName"], "Ann Example");
    EXPECT_EQ(own["Username"], "annlogin");
}

TEST_F(BackendPlayerData, BotsAreSeededAndOnlyTheServerNamesThem) {
    const auto ann = signIn("ann");
    const auto bots = board(ann, "bots");
    ASSERT_EQ(bots.size(), 20u);
    for (const auto& bot : bots) {
        EXPECT_FALSE(bot["DisplayName"].get<std::string>().empty());
        const auto stats = call("GetUserData", {{"PlayFabId", bot["PlayFabId"]}}, ann.ticket).json()["data"]["Data"]["publicStats"];
        const auto record = nlohmann::json::parse(stats["Value"].get<std::string>());
        EXPECT_GT(record["gamesPlayed"].get<int>(), 0);
    }
    // Both entries travel in one request and neither may leave a trace: Ann must not appear as a
    // twenty-first bot, nor on the weekly board.
    const auto refused = call("UpdatePlayerStatistics", {{"Statistics", {{{"StatisticName", "Weekly Wins"}, {"Value", 1}},
                                                                         {{"StatisticName", "bots"}, {"Value", 1000}}}}}, ann.ticket);
    EXPECT_EQ(refused.status, 403);
    EXPECT_EQ(board(ann, "bots").size(), 20u);
    EXPECT_TRUE(board(ann, "Weekly Wins").empty()) << "a refused update changes nothing";
}

TEST_F(BackendPlayerData, SeedIsWrittenOnceAcrossRestarts) {
    const auto before = board(signIn("ann"), "bots");
    // Needed before the new host is made: the assignment below builds the second host before it
    // destroys the first, so without this both would have the same data directory open.
    host->stop();
    services::server::ServicesHostOptions options;
    options.dataDirectory = dataDirectory;
    options.clock = clock;
    host = std::make_unique<services::server::ServicesHost>(options);
    ASSERT_TRUE(host->start());
    // The old client was made for the first host's port, and the new host may listen on another.
    client = std::make_unique<tests::HttpTestClient>(host->port());
    const auto after = board(signIn("ann"), "bots");
    // Compares whole rows, so bots added twice or seeded anew with other ids or scores would both
    // fail.
    EXPECT_EQ(after, before);
}

}  // namespace
