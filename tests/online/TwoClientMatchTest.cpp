// Two real game clients, each a process of its own (tallowmir-test-client), playing each other through the
// stand-in services this test starts on loopback: the stake, the match, both result screens and the coins,
// with the relay's faults between them.

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "services/backend/ServerClock.h"
#include "services/relay/RealtimeServices.h"
#include "services/server/ServicesHost.h"
#include "tests/services/HttpTestClient.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace {

using nlohmann::json;
using namespace std::chrono_literals;

constexpr std::chrono::seconds kClientLimit{150};

// A guest account made by a client's first start, its tutorial marked done on the back end as after a
// played tutorial, so that its next start stays on the menu.
struct Player {
    std::string name;
    std::filesystem::path dataDir;
    std::string playFabId;
    std::string customId;
};

class TwoClients : public ::testing::Test {
protected:
    void SetUp() override {
        services::relay::RealtimeServerSettings realtimeSettings;
        // A silent client is dropped sooner than the shipped 10 s (the clients ping every second).
        realtimeSettings.relay.clientTimeout = 4s;
        services::server::ServicesHostOptions options;
        options.dataDirectory = folder / "services";
        options.backend.fastPasswordHashing = true;
        // The clients' game time runs at four times the real pace: so do the matches the back end times.
        options.backend.minimumMatchSeconds = 10;
        options.threadCount = 4;
        configure(realtimeSettings, options);
        realtime = std::make_unique<services::relay::RealtimeServices>(realtimeSettings);
        realtime->addTo(options);
        host = std::make_unique<services::server::ServicesHost>(options);
        realtime->useBackendOf(*host);
        ASSERT_TRUE(host->start());
        http = std::make_unique<tests::HttpTestClient>(host->port());
    }
    void TearDown() override {
        clients.clear();  // kills whatever still runs
        if (HasFailure() || std::getenv("TALLOWMIR_KEEP_CLIENT_LOGS")) keepLogs();
        http.reset();
        if (host) host->stop();
        host.reset();
        realtime.reset();
    }

    // The clients' logs outlive the test's folder when it failed.
    void keepLogs() {
        const auto kept = std::filesystem::temp_directory_path() /
                          ("tallowmir-two-clients-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::error_code error;
        std::filesystem::create_directories(kept, error);
        for (const auto& entry : std::filesystem::directory_iterator(folder.path(), error))
            if (entry.path().extension() == ".log")
                std::filesystem::copy_file(entry.path(), kept / entry.path().filename(),
                                           std::filesystem::copy_options::overwrite_existing, error);
        std::printf("the clients' logs are in %s\n", kept.c_str());
    }

    // Settings of the services a group of cases needs (a short kept place, say).
    virtual void configure(services::relay::RealtimeServerSettings&, services::server::ServicesHostOptions&) {}

    std::string url() const { return host->baseUrl(); }

    tests::ChildProcess& launch(const Player& player, const std::vector<std::string>& role) {
        std::vector<std::string> arguments{"--services", url(), "--data-dir", player.dataDir.string()};
        arguments.insert(arguments.end(), role.begin(), role.end());
        const auto log = folder / (player.name + "-" + std::to_string(clients.size()) + ".log");
        clients.push_back(std::make_unique<tests::ChildProcess>(TALLOWMIR_TEST_CLIENT, arguments, log));
        EXPECT_TRUE(clients.back()->started());
        return *clients.back();
    }

    // The next output line of the client that has `key`, within the time; its last line on failure.
    json next(tests::ChildProcess& client, const std::string& key, std::chrono::milliseconds limit = kClientLimit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        json last;
        while (std::chrono::steady_clock::now() < end) {
            const auto line = client.readLine(std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()));
            if (!line) break;
            const json parsed = json::parse(*line, nullptr, false);
            if (!parsed.is_object()) continue;
            last = parsed;
            if (parsed.contains(key)) return parsed;
            if (parsed.contains("error")) break;
        }
        ADD_FAILURE() << "no '" << key << "' from the client; last line " << last.dump() << "\n" << client.errorTail();
        return last;
    }
    json event(tests::ChildProcess& client, const std::string& name) {
        for (json line = next(client, "event"); line.is_object(); line = next(client, "event")) {
            if (line.value("event", "") == name) return line;
            if (!line.contains("event")) break;
        }
        return json();
    }
    // The client's result line, and its clean exit.
    json result(tests::ChildProcess& client) {
        json line = next(client, "result");
        std::printf("client %d: %s\n", static_cast<int>(client.processId()), line.dump().c_str());
        const auto code = client.wait(10s);
        EXPECT_EQ(code, std::optional<int>(0)) << client.errorTail();
        return line;
    }

    // New guests, their first starts run side by side.
    std::vector<Player> signUp(const std::vector<std::string>& names) {
        std::vector<Player> players;
        std::vector<tests::ChildProcess*> starts;
        for (const std::string& name : names) {
            players.push_back({name, folder / name, {}, {}});
            starts.push_back(&launch(players.back(), {"--role", "signup"}));
        }
        for (size_t i = 0; i < players.size(); ++i) {
            const json line = next(*starts[i], "playFabId", 60s);
            EXPECT_EQ(starts[i]->wait(10s), std::optional<int>(0)) << starts[i]->errorTail();
            players[i].playFabId = line.value("playFabId", "");
            players[i].customId = line.value("customId", "");
            EXPECT_FALSE(players[i].playFabId.empty()) << starts[i]->errorTail();
            markTutorialDone(players[i]);
        }
        return players;
    }

    std::string ticketOf(const Player& player) {
        const auto answer = http->postJson("/Client/LoginWithCustomID", {{"CustomId", player.customId}, {"CreateAccount", false}});
        EXPECT_EQ(answer.status, 200) << answer.body;
        return answer.json()["data"].value("SessionTicket", "");
    }

    void markTutorialDone(const Player& player) {
        const std::string ticket = ticketOf(player);
        std::string save;
        for (int attempt = 0; attempt < 100 && save.empty(); ++attempt) {
            const auto answer = http->postJson("/Client/GetUserData", {{"Keys", {"jsonSaveData"}}}, ticket);
            const json data = answer.json()["data"]["Data"];
            if (data.contains("jsonSaveData")) save = data["jsonSaveData"].value("Value", "");
            if (save.empty()) std::this_thread::sleep_for(50ms);
        }
        json record = json::parse(save, nullptr, false);
        ASSERT_TRUE(record.is_object()) << "the new guest's cloud save: " << save;
        record["wasTutorialDone"] = true;
        const auto answer = http->postJson("/Client/UpdateUserData", {{"Data", {{"jsonSaveData", record.dump()}}}}, ticket);
        ASSERT_EQ(answer.status, 200) << answer.body;
    }

    // The coins the back end holds for the player.
    int coinsOf(const Player& player) {
        const auto answer = http->postJson("/Client/GetUserInventory", json::object(), ticketOf(player));
        EXPECT_EQ(answer.status, 200) << answer.body;
        return answer.json()["data"]["VirtualCurrency"].value("GC", -1);
    }

    // Friends as the back end knows them: each guest linked to a stand-in social-network user, the two users
    // friends there, and the display names the chat knows them by.
    void befriend(const Player& a, const Player& b) {
        std::vector<std::string> tokens;
        for (const Player* p : {&a, &b}) {
            const auto login = http->postJson("/social/login", {{"name", p->name}, {"password", "secret-" + p->name}, {"create", true}});
            ASSERT_EQ(login.status, 200) << login.body;
            tokens.push_back(login.json().value("accessToken", ""));
        }
        ASSERT_EQ(http->postJson("/social/friends/add", {{"accessToken", tokens[0]}, {"friendName", b.name}}).status, 200);
        for (size_t i = 0; i < 2; ++i) {
            const Player& p = i == 0 ? a : b;
            const std::string ticket = ticketOf(p);
            const auto link = http->postJson("/Client/LinkFacebookAccount", {{"AccessToken", tokens[i]}, {"ForceLink", false}}, ticket);
            ASSERT_EQ(link.status, 200) << link.body;
            const auto named = http->postJson("/Client/UpdateUserTitleDisplayName", {{"DisplayName", displayName(p)}}, ticket);
            ASSERT_EQ(named.status, 200) << named.body;
        }
    }
    static std::string displayName(const Player& p) {
        std::string name = p.name;
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        return name;
    }

    size_t roomsWaiting() { return realtime->server() ? realtime->server()->roomCount() : 0; }
    bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            if (done()) return true;
            std::this_thread::sleep_for(20ms);
        }
        return done();
    }

    // Both clients wait on the stake pop-up; the first searches alone and waits in a new room, then the
    // second searches and joins it.
    void startMatch(tests::ChildProcess& first, tests::ChildProcess& second) {
        ASSERT_TRUE(event(first, "ready").is_object());
        ASSERT_TRUE(event(second, "ready").is_object());
        // What the back end holds at the stake (a weekly reward may have been taken on the way).
        coinsAtStake.clear();
        for (const Player& p : players) coinsAtStake.push_back(coinsOf(p));
        first.writeLine("go");
        ASSERT_TRUE(event(first, "searching").is_object());
        ASSERT_TRUE(waitFor([&] { return roomsWaiting() == 1; }, 10s)) << "the first player waits in a room";
        second.writeLine("go");
        const json firstIn = event(first, "inMatch");
        const json secondIn = event(second, "inMatch");
        EXPECT_FALSE(firstIn.value("fake", true)) << "a real opponent, not the bot";
        EXPECT_FALSE(secondIn.value("fake", true));
    }

    struct Played {
        json a, b;
    };
    // Two new guests play a whole match at a stake of 50, each with its own extra arguments; Ana's last letter
    // makes a word of the last row, Boris's does not.
    Played playMatch(const std::vector<std::string>& anaExtra, const std::vector<std::string>& borisExtra) {
        std::vector<std::string> anaRole{"--role", "match", "--stake", "50", "--hold", "--last", "D"};
        std::vector<std::string> borisRole{"--role", "match", "--stake", "50", "--hold", "--last", "C"};
        anaRole.insert(anaRole.end(), anaExtra.begin(), anaExtra.end());
        borisRole.insert(borisRole.end(), borisExtra.begin(), borisExtra.end());
        tests::ChildProcess& a = launch(players[0], anaRole);
        tests::ChildProcess& b = launch(players[1], borisRole);
        startMatch(a, b);
        if (HasFatalFailure()) return {};
        return {result(a), result(b)};
    }
    void signUpBoth() {
        players = signUp({"ana", "boris"});
        for (const Player& p : players) ASSERT_EQ(coinsOf(p), 250) << "a new account's coins";
    }
    // A whole match at a stake on both sides: the boards and scores agreed, each on the screen of its score,
    // Ana the winner, and the coins moved once on the back end as the clients show.
    void expectStakedMatchAgreed(const Played& m) {
        expectWholeMatchAgreed(m.a, m.b);
        if (HasFatalFailure()) return;
        EXPECT_EQ(m.a["result"], "WinPopUp");
        EXPECT_EQ(m.b["result"], "LosePopUp");
        ASSERT_EQ(coinsAtStake.size(), 2u);
        const int anaWon = coinsAtStake[0] + 50, borisLost = coinsAtStake[1] - 50;
        EXPECT_TRUE(waitFor([&] { return coinsOf(players[0]) == anaWon; }, 20s)) << "the stake back twice, once";
        EXPECT_EQ(coinsOf(players[1]), borisLost) << "the stake gone";
        EXPECT_EQ(m.a.value("coinsBefore", -1), coinsAtStake[0]);
        EXPECT_EQ(m.a.value("coinsAfter", -1), anaWon) << "the client shows the back end's balance";
        EXPECT_EQ(m.b.value("coinsAfter", -1), borisLost);
    }
    static int seen(const json& result, const std::string& moment) { return result.value("seen", json::object()).value(moment, 0); }

    // Each side's own board and score are what the other saw of it.
    static void expectAgreed(const json& a, const json& b) {
        EXPECT_EQ(a["board"], b["opponentBoard"]);
        EXPECT_EQ(b["board"], a["opponentBoard"]);
        EXPECT_EQ(a["yourScore"], b["opponentScore"]);
        EXPECT_EQ(b["yourScore"], a["opponentScore"]);
    }
    // Both boards full, agreed on both sides, and the first player's the better one.
    static void expectWholeMatchAgreed(const json& first, const json& second) {
        ASSERT_TRUE(first.contains("board") && second.contains("board")) << first.dump() << "\n" << second.dump();
        EXPECT_EQ(first.value("letters", 0), 25);
        EXPECT_EQ(second.value("letters", 0), 25);
        expectAgreed(first, second);
        EXPECT_GT(first.value("yourScore", 0), second.value("yourScore", 0));
    }
    static std::string expectedScreen(const json& own) {
        const int mine = own.value("yourScore", -1), theirs = own.value("opponentScore", -1);
        return mine > theirs ? "WinPopUp" : mine < theirs ? "LosePopUp" : "DrawPopUp";
    }

    tests::TempFolder folder;
    std::unique_ptr<services::relay::RealtimeServices> realtime;
    std::unique_ptr<services::server::ServicesHost> host;
    std::unique_ptr<tests::HttpTestClient> http;
    std::vector<std::unique_ptr<tests::ChildProcess>> clients;
    std::vector<Player> players;
    std::vector<int> coinsAtStake;
};

TEST_F(TwoClients, AWholeMatchFromTheStakeToBothResultScreensAgreesAndMovesTheCoinsOnce) {
    signUpBoth();
    const Played m = playMatch({}, {});
    expectStakedMatchAgreed(m);
    EXPECT_EQ(m.a["board"][4], "ccbad");
    EXPECT_EQ(m.b["board"][4], "ccbac");
}

TEST_F(TwoClients, WithNobodyElseSearchingTheFakeMatchAgainstTheBotIsPlayedAndPaidAsItsScreenSays) {
    const std::vector<Player> alone = signUp({"ana"});
    // The bot takes its time over each move: this match, and the wait alone in a room before it, run at twice
    // the pace of the others.
    tests::ChildProcess& a = launch(alone[0], {"--role", "match", "--stake", "50", "--hold", "--speed", "8", "--search-speed", "8"});
    ASSERT_TRUE(event(a, "ready").is_object());
    const int atStake = coinsOf(alone[0]);
    a.writeLine("go");
    const json in = event(a, "inMatch");
    EXPECT_TRUE(in.value("fake", false)) << in.dump();
    const json r = result(a);
    ASSERT_TRUE(r.contains("board")) << r.dump();
    EXPECT_EQ(r.value("letters", 0), 25);
    EXPECT_EQ(r["result"], expectedScreen(r));
    const int mine = r.value("yourScore", 0), bots = r.value("opponentScore", 0);
    const int expected = atStake + (mine > bots ? 50 : mine < bots ? -50 : 0);
    EXPECT_TRUE(waitFor([&] { return coinsOf(alone[0]) == expected; }, 20s)) << "coins " << coinsOf(alone[0]);
    EXPECT_EQ(r.value("coinsAfter", -1), expected);
    EXPECT_EQ(roomsWaiting(), 0u) << "the lonely room was left";
}

// The relay loses one of Ana's moves and holds one of Boris's back: the chronology check finds the lost one
// and the resynchronisation replays it; the late one lands in its place.
TEST_F(TwoClients, ADroppedAndADelayedEventAreRepairedAndTheMatchEndsAgreed) {
    signUpBoth();
    const Played m = playMatch({"--fault", "drop", "--fault-at", "3"}, {"--fault", "delay", "--fault-at", "6", "--fault-ms", "1500"});
    expectStakedMatchAgreed(m);
    EXPECT_GE(seen(m.a, "resending "), 1) << "Ana's lost move was sent again: " << m.a.dump();
}

TEST_F(TwoClients, AConnectionCutInsideTheKeptPlaceRejoinsAndTheMatchEndsAgreed) {
    signUpBoth();
    const Played m = playMatch({}, {"--fault", "cut", "--fault-at", "8"});
    expectStakedMatchAgreed(m);
    EXPECT_GE(seen(m.b, "disconnected: "), 1) << m.b.dump();
    EXPECT_GE(seen(m.a, "player left"), 1) << "Ana saw Boris go and come back: " << m.a.dump();
}

// The relay stops hearing Boris for longer than its time-out: it drops him, his client notices, comes back
// into the kept place and the match resumes.
TEST_F(TwoClients, AClientThatStopsAnsweringIsDroppedComesBackAndTheMatchEndsAgreed) {
    signUpBoth();
    const Played m = playMatch({}, {"--fault", "stop", "--fault-at", "8", "--fault-ms", "6000"});
    expectStakedMatchAgreed(m);
    EXPECT_GE(seen(m.b, "disconnected: "), 1) << m.b.dump();
}

// A kept place of 3 s and a back end whose clock the test moves past the 30 s an abandoned match takes.
class TwoClientsShortKeptPlace : public TwoClients {
protected:
    void configure(services::relay::RealtimeServerSettings& realtime, services::server::ServicesHostOptions& options) override {
        realtime.relay.maxPlayerTtl = 3s;
        serverClock = std::make_shared<services::backend::ManualServerClock>(
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
        options.clock = serverClock;
    }
    std::shared_ptr<services::backend::ManualServerClock> serverClock;
};

// Boris's connection is cut and his client is away longer than the kept place: his place goes, Ana's
// countdown runs out and she wins; Boris comes back too late, is told so on the menu and has lost.
TEST_F(TwoClientsShortKeptPlace, AConnectionCutPastTheKeptPlaceEndsTheMatchForTheOneWhoStayed) {
    signUpBoth();
    tests::ChildProcess& a = launch(players[0], {"--role", "match", "--stake", "50", "--hold"});
    tests::ChildProcess& b = launch(players[1], {"--role", "match", "--stake", "50", "--hold", "--fault", "cut",
                                                 "--fault-at", "8", "--freeze-ms", "8000"});
    ASSERT_TRUE(event(a, "ready").is_object());
    ASSERT_TRUE(event(b, "ready").is_object());
    const int anaAtStake = coinsOf(players[0]), borisAtStake = coinsOf(players[1]);
    a.writeLine("go");
    ASSERT_TRUE(event(a, "searching").is_object());
    ASSERT_TRUE(waitFor([&] { return roomsWaiting() == 1; }, 10s));
    b.writeLine("go");
    const std::string room = event(a, "inMatch").value("room", "");
    ASSERT_FALSE(room.empty());
    ASSERT_EQ(event(b, "fault").value("status", 0), 200);
    // Once the relay has Boris away, the back end's clock passes the time an abandoned match takes.
    ASSERT_TRUE(waitFor([&] {
        const auto summary = realtime->server()->room(room);
        if (!summary) return true;
        for (const auto& member : summary->members)
            if (member.playerId == players[1].playFabId) return !member.active;
        return true;
    }, 10s));
    serverClock->advance(31);

    const json ra = result(a), rb = result(b);
    EXPECT_EQ(ra["result"], "WinPopUp") << ra.dump();
    EXPECT_LT(ra.value("letters", 25), 25) << "the match stopped early";
    EXPECT_EQ(rb["result"], "MenuNotice") << rb.dump();
    EXPECT_NE(rb.value("notice", "").find("DID NOT RECONNECT IN TIME"), std::string::npos) << rb.dump();
    EXPECT_TRUE(waitFor([&] { return coinsOf(players[0]) == anaAtStake + 50; }, 20s)) << "Ana's prize, once: " << coinsOf(players[0]);
    EXPECT_EQ(coinsOf(players[1]), borisAtStake - 50);
}

// Ana invites her friend Boris from her friends page; he is asked on his menu, accepts, and the two play the
// whole match in her hidden room, with no stake either way.
TEST_F(TwoClients, AFriendsInviteOverTheChatIsAcceptedAndBothPlayTheMatchWithoutAStake) {
    const std::vector<Player> players = signUp({"ana", "boris"});
    const Player &ana = players[0], &boris = players[1];
    befriend(ana, boris);
    tests::ChildProcess& b = launch(boris, {"--role", "accept-invite", "--last", "C"});
    ASSERT_TRUE(event(b, "ready").is_object());
    tests::ChildProcess& a = launch(ana, {"--role", "invite", "--friend", "Boris", "--last", "D"});
    const json invited = event(a, "invited");
    EXPECT_EQ(invited.value("status", ""), "Creating a room just for you and Boris...");
    const json asked = event(b, "asked");
    EXPECT_EQ(asked.value("text", ""), "Ana has invited you to play in English");
    EXPECT_TRUE(event(a, "inMatch").is_object());
    EXPECT_TRUE(event(b, "inMatch").is_object());
    const json ra = result(a), rb = result(b);
    expectWholeMatchAgreed(ra, rb);
    EXPECT_EQ(ra["result"], "PracticeWinPopUp") << "an invite match wins nothing";
    EXPECT_EQ(rb["result"], "PracticeLosePopUp");
    EXPECT_EQ(coinsOf(ana), ra.value("coinsBefore", -1)) << "no stake, no prize";
    EXPECT_EQ(coinsOf(boris), rb.value("coinsBefore", -1));
}

// Boris turns the invite down: Ana is told, her hidden room goes, and both stay on their menus.
TEST_F(TwoClients, ADeclinedInviteTellsTheInviterAndLeavesNoRoom) {
    const std::vector<Player> players = signUp({"ana", "boris"});
    const Player &ana = players[0], &boris = players[1];
    befriend(ana, boris);
    tests::ChildProcess& b = launch(boris, {"--role", "decline"});
    ASSERT_TRUE(event(b, "ready").is_object());
    tests::ChildProcess& a = launch(ana, {"--role", "invite", "--friend", "Boris"});
    EXPECT_EQ(event(b, "asked").value("text", ""), "Ana has invited you to play in English");
    const json ra = result(a), rb = result(b);
    EXPECT_EQ(ra.value("result", ""), "declined");
    EXPECT_EQ(ra.value("notice", ""), "Boris declined your invite.");
    EXPECT_EQ(rb.value("result", ""), "declined");
    for (const json* r : {&ra, &rb}) {
        EXPECT_EQ(r->value("scene", ""), "MainMenu");
        EXPECT_FALSE(r->value("inRoom", true));
    }
    EXPECT_TRUE(waitFor([&] { return roomsWaiting() == 0; }, 5s)) << "the hidden room is gone";
}

}  // namespace
