/*
 * Plays matches between two signed-in players against a running host and checks which coin claims
 * are paid. Stakes and claims go over HTTP, while boards and forfeits go through each player's own
 * relay connection, so a test shows that what passed through the relay decides the HTTP answer.
 * The match tests stake first, then meet in a room, raise the events and claim last. One manual
 * clock, shared with the host, stands for stake ages and absences. Balances and win counts are
 * read back from the host, not kept in the test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/TextEncoding.h"
#include "platform/services/RelayWebSocketClient.h"
#include "services/relay/RealtimeServices.h"
#include "services/server/ServicesHost.h"
#include "tests/services/HttpTestClient.h"
#include "tests/services/RelayLiveServer.h"
#include "tests/support/TempFolder.h"

using platform::services::RealtimeValue;
using platform::services::RelayAuthValues;
using platform::services::RelayRoomOptions;
using platform::services::RelayWebSocketClient;

namespace {

// Five words across (dog, cat, rat, bat, hat), and the same letters with no word in any line.
const std::vector<std::u16string> kWordyBoard = {u"dogqz", u"catqz", u"ratqz", u"batqz", u"hatqz"};
// Both boards hold the same 25 letters: four a, four t, five q, five z and one each of b, c, d, g,
// h, o and r. Change a letter in one and the other must follow, or the two no longer pass for
// boards of one match.
const std::vector<std::u16string> kWordlessBoard = {u"aatzo", u"chrzq", u"ztqqa", u"qdgbz", u"aztqt"};
// Full of words, yet of letters the other board never had.
const std::vector<std::u16string> kMadeUpBoard = {u"beefs", u"beefs", u"beefs", u"beefs", u"beefs"};

// Carries a player's board as a list of texts, one for each row.
constexpr std::uint8_t kBoardEvent = 6;
// Sent with an empty value: the code alone says that the sender gives up.
constexpr std::uint8_t kForfeitEvent = 10;

// Keeps what a client reported so that the conditions given to pump() can look at it. The flags
// are not reset and the list only grows, so a wait for a new event has to compare sizes, as
// raise() does.
struct Heard : platform::services::RelayListener {
    void onConnectedToMaster() override { connected = true; }
    void onPlayerEnteredRoom(const platform::services::RelayPlayer&) override { entered = true; }
    void onEvent(uint8_t code, const RealtimeValue&, int) override { events.push_back(code); }
    bool connected = false;
    bool entered = false;
    std::vector<uint8_t> events;
};

// The stand-in services with the relay, on a clock the test moves; the players' coins change only through
// the cloud script, as the game calls it.
class RelayMatchPrizeTest : public ::testing::Test {
protected:
    static constexpr std::int64_t kStart = 1798027200;

    // The relay client reports to heard of this same object, so a Player is kept behind a pointer
    // and heard stays at one address when the pointer is passed on.
    struct Player {
        std::string id;
        std::string ticket;
        std::unique_ptr<RelayWebSocketClient> relay;
        Heard heard;
    };

    void SetUp() override {
        clock = std::make_shared<services::backend::ManualServerClock>(kStart);
        services::server::ServicesHostOptions options;
        options.dataDirectory = folder.path();
        options.backend.fastPasswordHashing = true;
        // AMatchNoRelayRecordedPaysOnlyAfterAPlausibleLength counts on this number: a claim 44 s
        // after the stake is refused and one at 45 s is paid.
        options.backend.minimumMatchSeconds = 45;
        options.clock = clock;
        options.threadCount = 2;
        realtime = std::make_unique<services::relay::RealtimeServices>();
        // The order matters: the relay has to be in the options before the host is built from
        // them, and it can take the host's back end only once the host exists. Both are done
        // before the host starts to serve.
        realtime->addTo(options);
        host = std::make_unique<services::server::ServicesHost>(options);
        realtime->useBackendOf(*host);
        ASSERT_TRUE(host->start());
        http = std::make_unique<tests::HttpTestClient>(host->port());
    }

    // The host goes before the realtime services that were added to its options. The players are
    // locals of the test body, so their connections are already gone by now.
    void TearDown() override {
        http.reset();
        host.reset();
        realtime.reset();
    }

    // The device id is made from the name, so a second sign-in with the same name returns to the
    // same account with its coins and open stakes. The title name is set first and the relay gets
    // the same name, id and ticket. No relay connection is opened yet; intoOneRoom() does that.
    std::unique_ptr<Player> signIn(const std::string& name) {
        auto player = std::make_unique<Player>();
        const auto login = http->postJson("/Client/LoginWithCustomID", {{"CustomId", "device-" + name}, {"CreateAccount", true}});
        const auto data = login.json()["data"];
        player->id = data.value("PlayFabId", "");
        player->ticket = data.value("SessionTicket", "");
        EXPECT_EQ(http->postJson("/Client/UpdateUserTitleDisplayName", {{"DisplayName", name}}, player->ticket).status, 200);
        platform::services::RelayClientSettings settings;
        settings.address.port = host->port();
        player->relay = std::make_unique<RelayWebSocketClient>(settings);
        player->relay->setNickName(platform::engine::fromUtf8(name));
        player->relay->setAppVersion(u"1.0");
        player->relay->setAuthValues(RelayAuthValues{platform::engine::fromUtf8(player->id), player->ticket});
        player->relay->addListener(player->heard);
        return player;
    }

    // Both clients are serviced in each round, because a step of one often waits for a message
    // that the other has still to send or receive.
    bool pump(Player& a, Player& b, const std::function<bool()>& done) {
        return tests::RelayLiveServer::pumpUntil([&] {
            a.relay->service();
            b.relay->service();
        }, done);
    }

    // Both players in one room of two, as a found match puts them.
    void intoOneRoom(Player& a, Player& b, const std::u16string& room) {
        ASSERT_TRUE(a.relay->connect());
        ASSERT_TRUE(b.relay->connect());
        ASSERT_TRUE(pump(a, b, [&] { return a.heard.connected && b.heard.connected; }));
        ASSERT_TRUE(a.relay->createRoom(room, RelayRoomOptions{2, 60000, true, true}));
        ASSERT_TRUE(pump(a, b, [&] { return a.relay->inRoom(); }));
        ASSERT_TRUE(b.relay->joinRoom(room));
        // Waits for both sides: B must be in the room and A must have heard of it, so that a first
        // event in either direction finds its receiver.
        ASSERT_TRUE(pump(a, b, [&] { return b.relay->inRoom() && a.heard.entered; }));
    }

    // The event reaches the opponent, so the relay has seen it.
    void raise(Player& from, Player& to, std::uint8_t code, RealtimeValue content) {
        // Taken before sending, so that earlier events do not satisfy the wait. With one event
        // already heard, the wait ends at two.
        const size_t before = to.heard.events.size();
        ASSERT_TRUE(from.relay->raiseEvent(code, content));
        ASSERT_TRUE(pump(from, to, [&] { return to.heard.events.size() > before; }));
    }

    // Charges and prizes use the same function and differ only in the reward type: "pay50" takes
    // 50, "win50" adds 100 and "draw50" returns 50.
    tests::HttpTestClient::Answer claim(const Player& player, const std::string& rewardType) {
        return http->postJson(
            "/Client/ExecuteCloudScript",
            {{"FunctionName", "currencyAddHandler"},
             {"FunctionParameter", {{"currency", "GC"}, {"PID", player.id}, {"rewardType", rewardType}}}},
            player.ticket);
    }
    // For checks where paid or refused is enough: 200 when the script did it, 400 when it refused.
    int coins(const Player& player, const std::string& rewardType) { return claim(player, rewardType).status; }
    // The refusal's code, 0 for a payment.
    int refusal(const Player& player, const std::string& rewardType) {
        const auto answer = claim(player, rewardType);
        // A refusal without a code gives -1, which is neither the 0 of a payment nor one of the
        // expected codes.
        return answer.status == 200 ? 0 : answer.json().value("errorCode", -1);
    }

    // A missing currency reads as -1, so it cannot be taken for a purse that is down to 0.
    std::int64_t balance(const Player& player) {
        return http->postJson("/Client/GetUserInventory", nlohmann::json::object(), player.ticket)
            .json()["data"]["VirtualCurrency"].value("GC", -1);
    }

    std::int64_t weeklyWins(const Player& player) {
        const auto answer =
            http->postJson("/Client/GetPlayerStatistics", {{"StatisticNames", {"Weekly Wins"}}}, player.ticket).json();
        for (const auto& statistic : answer["data"]["Statistics"])
            if (statistic["StatisticName"] == "Weekly Wins") return statistic["Value"].get<std::int64_t>();
        // A player with no such statistic yet counts as having no wins.
        return 0;
    }

    // Declared first and so destroyed last, after the host that keeps its data in this folder.
    tests::TempFolder folder;
    // The host holds the same clock through its options, so advance() here moves time for the back
    // end as well.
    std::shared_ptr<services::backend::ManualServerClock> clock;
    std::unique_ptr<services::relay::RealtimeServices> realtime;
    std::unique_ptr<services::server::ServicesHost> host;
    std::unique_ptr<tests::HttpTestClient> http;
};

RealtimeValue board(const std::vector<std::u16string>& rows) { return RealtimeValue::ofTexts(rows); }

}  // namespace

// Takes one match through its stages: no board, one board, both boards. The claims refused as
// pending must leave no mark, because Ann's same claim is paid later.
TEST_F(RelayMatchPrizeTest, TheBoardsTheRelayCarriedDecideWhoIsPaid) {
    auto ann = signIn("Ann");
    auto bob = signIn("Bob");
    ASSERT_EQ(coins(*ann, "pay50"), 200);
    ASSERT_EQ(coins(*bob, "pay50"), 200);
    intoOneRoom(*ann, *bob, u"match-1");
    // Not yet recorded is a refusal of its own, which the game asks again; a final one is 1400.
    constexpr int kPending = 1402;
    constexpr int kFinal = 1400;
    EXPECT_EQ(refusal(*ann, "win50"), kPending) << "no board has travelled yet";
    raise(*ann, *bob, kBoardEvent, board(kWordyBoard));
    EXPECT_EQ(refusal(*ann, "win50"), kPending) << "the opponent's board is still on its way";
    EXPECT_EQ(refusal(*bob, "draw50"), kPending) << "the claimant's own board is still on its way";

    // Now both boards are in: Ann has five words and Bob none, so each claim gets a final answer.
    raise(*bob, *ann, kBoardEvent, board(kWordlessBoard));
    EXPECT_EQ(refusal(*bob, "win50"), kFinal) << "the loser claims the win";
    EXPECT_EQ(refusal(*bob, "draw50"), kFinal) << "the loser claims a draw";
    EXPECT_EQ(refusal(*ann, "win50"), 0) << "the claim asked again once both boards are in";
    EXPECT_EQ(refusal(*ann, "win50"), kFinal) << "one prize per stake";

    // Both begin with 250. Ann pays 50 and wins 100, which leaves 300; Bob only pays and keeps
    // 200.
    EXPECT_EQ(balance(*ann), 250 - 50 + 100);
    EXPECT_EQ(balance(*bob), 250 - 50);
    EXPECT_EQ(weeklyWins(*ann), 1) << "the paid win counts";
    EXPECT_EQ(weeklyWins(*bob), 0);

    // Bob uses his own valid ticket, so the refusal concerns the statistic and not his sign-in.
    const auto written = http->postJson(
        "/Client/UpdatePlayerStatistics", {{"Statistics", {{{"StatisticName", "Weekly Wins"}, {"Value", 2147483647}}}}},
        bob->ticket);
    EXPECT_EQ(written.status, 403) << "win statistics are the back end's";
    EXPECT_EQ(weeklyWins(*bob), 0);
}

TEST_F(RelayMatchPrizeTest, BoardsOfLettersTheMatchNeverHadWinNothing) {
    auto ann = signIn("Ann");
    auto bob = signIn("Bob");
    ASSERT_EQ(coins(*ann, "pay100"), 200);
    ASSERT_EQ(coins(*bob, "pay100"), 200);
    intoOneRoom(*ann, *bob, u"match-2");
    // The letters e, f and s are not on the other board, so the two cannot come from one match,
    // and Ann's many words do not make her the winner.
    raise(*ann, *bob, kBoardEvent, board(kMadeUpBoard));
    raise(*bob, *ann, kBoardEvent, board(kWordlessBoard));
    EXPECT_EQ(coins(*ann, "win100"), 400);
    EXPECT_EQ(coins(*ann, "draw100"), 200) << "a disputed match gives the stakes back";
    EXPECT_EQ(coins(*bob, "draw100"), 200);
    // 250 - 100 + 100: the draw returns the stake and adds nothing.
    EXPECT_EQ(balance(*ann), 250);
    EXPECT_EQ(balance(*bob), 250);
}

TEST_F(RelayMatchPrizeTest, AForfeitOrALongAbsenceWinsForTheOneWhoStayed) {
    struct Case {
        const char* what;
        bool forfeit;
        std::int64_t awaySeconds;
        bool paid;
        bool opponentStakes = true;
    };
    // No boards are sent in these rounds, so only the departure can decide. The two absences lie
    // on either side of the limit: 30 s away gives the win, 10 s does not.
    const Case cases[] = {
        {"the opponent forfeits", true, 0, true},
        {"the opponent stays away 30 s", false, 30, true},
        {"the opponent is away 10 s", false, 10, false},
        {"an opponent who staked nothing forfeits (an invite to one's own other account)", true, 0, false, false},
    };
    int round = 0;
    for (const Case& c : cases) {
        ++round;
        // The rounds share one host, so each takes new names, and with them new accounts with no
        // stakes from the round before.
        auto ann = signIn("Ann" + std::to_string(round));
        auto bob = signIn("Bob" + std::to_string(round));
        ASSERT_EQ(coins(*ann, "pay50"), 200);
        if (c.opponentStakes) {
            ASSERT_EQ(coins(*bob, "pay50"), 200);
        }
        intoOneRoom(*ann, *bob, u"match-away-" + platform::engine::fromUtf8(std::to_string(round)));
        if (c.forfeit) {
            raise(*bob, *ann, kForfeitEvent, RealtimeValue());
        } else {
            ASSERT_TRUE(realtime->server()->cutConnection(bob->id));
            // The absence is measured on the manual clock, so no real waiting is needed.
            clock->advance(c.awaySeconds);
        }
        EXPECT_EQ(coins(*ann, "win50") == 200, c.paid) << c.what;
        // The one who left is refused in each round, also where the one who stayed is not paid.
        EXPECT_EQ(coins(*bob, "win50"), 400) << c.what << ": the one who left";
        clock->advance(120);  // the next round's stakes lie apart from this match
    }
}

TEST_F(RelayMatchPrizeTest, AMatchNoRelayRecordedPaysOnlyAfterAPlausibleLength) {
    auto ann = signIn("Ann");
    // The repeated charge and claim that used to mint coins.
    for (int i = 0; i < 50; ++i) {
        coins(*ann, "pay50");
        coins(*ann, "win50");
    }
    EXPECT_EQ(balance(*ann), 0) << "five stakes charged, none paid";

    clock->advance(44);
    EXPECT_EQ(coins(*ann, "win50"), 400) << "44 s is too short for a match";
    // 44 + 1 = 45 s, exactly the configured minimum, which is already long enough.
    clock->advance(1);
    EXPECT_EQ(coins(*ann, "win50"), 200);
    EXPECT_EQ(coins(*ann, "win50"), 400) << "a second match cannot have ended in the same second";
    // The length would do again, but the prize just paid closed all five old stakes, so only a new
    // charge can be claimed.
    clock->advance(45);
    EXPECT_EQ(coins(*ann, "draw50"), 400) << "the stakes charged before the last prize stay unpaid";
    ASSERT_EQ(coins(*ann, "pay50"), 200);
    clock->advance(45);
    EXPECT_EQ(coins(*ann, "draw50"), 200) << "the next match's stake";
    // 0 + 100 for the win, - 50 for the new stake, + 50 for the draw.
    EXPECT_EQ(balance(*ann), 100);
}

// A lost match leaves its stake open; the loser's next won match of the tier is paid all the same, once.
TEST_F(RelayMatchPrizeTest, ALostMatchsStakeDoesNotStandInTheWayOfALaterWin) {
    auto ann = signIn("Ann");
    auto bob = signIn("Bob");
    ASSERT_EQ(coins(*ann, "pay50"), 200);
    ASSERT_EQ(coins(*bob, "pay50"), 200);
    intoOneRoom(*ann, *bob, u"match-lost");
    raise(*ann, *bob, kBoardEvent, board(kWordyBoard));
    raise(*bob, *ann, kBoardEvent, board(kWordlessBoard));
    ASSERT_EQ(coins(*ann, "win50"), 200);

    clock->advance(600);
    // The same names lead back to the same accounts, so Bob still has the open stake of the match
    // he lost.
    ann = signIn("Ann");  // the next run of each
    bob = signIn("Bob");
    ASSERT_EQ(coins(*ann, "pay50"), 200);
    ASSERT_EQ(coins(*bob, "pay50"), 200);
    intoOneRoom(*ann, *bob, u"match-won");
    // The boards change hands, so this time Bob wins. He has two open stakes of 50, and the second
    // claim below shows that they do not bring two prizes.
    raise(*ann, *bob, kBoardEvent, board(kWordlessBoard));
    raise(*bob, *ann, kBoardEvent, board(kWordyBoard));
    EXPECT_EQ(refusal(*bob, "win50"), 0);
    EXPECT_EQ(refusal(*bob, "win50"), 1400) << "sent again, it pays nothing more";
    EXPECT_EQ(balance(*bob), 250 - 50 - 50 + 100);
}
