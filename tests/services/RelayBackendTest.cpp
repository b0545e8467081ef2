/*
 * Runs the relay and the chat inside the services' host and checks that both compare a client's
 * claims with the account behind its session ticket. Players sign in over HTTP to get an id and a
 * ticket; a realtime client then connects with true or altered values, and Heard records whether
 * it was let in. The host, the realtime services and the data folder are shared by the suite,
 * while each test has its own HTTP client.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/TextEncoding.h"
#include "platform/services/ChatWebSocketClient.h"
#include "platform/services/RelayWebSocketClient.h"
#include "services/relay/RealtimeServices.h"
#include "services/server/ServicesHost.h"
#include "tests/services/HttpTestClient.h"
#include "tests/services/RelayLiveServer.h"
#include "tests/support/TempFolder.h"

using platform::services::DisconnectCause;
using platform::services::RelayAuthValues;

namespace {

// Serves both kinds of client: the relay reports through onConnectedToMaster and the chat through
// onConnected, and both set the same flag. A test can thus wait for connected or disconnected
// without knowing which service it talks to.
struct Heard : platform::services::RelayListener, platform::services::ChatListener {
    void onConnectedToMaster() override { connected = true; }
    void onConnected() override { connected = true; }
    void onDisconnected(DisconnectCause c) override {
        disconnected = true;
        cause = c;
    }
    bool connected = false;
    bool disconnected = false;
    DisconnectCause cause = DisconnectCause::None;
};

// The realtime services inside the stand-in services' host, with players signed in to its back end.
class RelayBackendTest : public ::testing::Test {
protected:
    struct Player {
        std::string id;
        std::string ticket;
    };

    // One host for the suite: starting and stopping servers is what the tests need least of.
    static void SetUpTestSuite() {
        folder = new tests::TempFolder();
        services::server::ServicesHostOptions options;
        options.dataDirectory = folder->path();
        options.backend.fastPasswordHashing = true;
        realtime = new services::relay::RealtimeServices();
        // The order matters: addTo changes the options the host is constructed from, so it comes
        // before the host, and useBackendOf needs the finished host but is called before start.
        realtime->addTo(options);
        host = new services::server::ServicesHost(options);
        realtime->useBackendOf(*host);
        // Only stored here; SetUp asserts it, so that every test reports a host that did not
        // start.
        started = host->start();
    }

    static void TearDownTestSuite() {
        // The reverse of the order of creation, so the host goes while the realtime services and
        // its data folder still exist.
        delete host;
        delete realtime;
        delete folder;
    }

    void SetUp() override {
        ASSERT_TRUE(started);
        http = std::make_unique<tests::HttpTestClient>(host->port());
    }

    // Both tests sign in as device-ivan on the shared host, so this has to work for a new account
    // and for one that an earlier test made. The display name is set each time, because the tests
    // compare the nickname with it.
    Player signIn(const std::string& customId, const std::string& displayName) {
        const auto login = http->postJson("/Client/LoginWithCustomID", {{"CustomId", customId}, {"CreateAccount", true}});
        // Held by value: json() returns a temporary, and a reference into it would dangle.
        const auto data = login.json()["data"];
        Player player{data.value("PlayFabId", ""), data.value("SessionTicket", "")};
        const auto named = http->postJson("/Client/UpdateUserTitleDisplayName", {{"DisplayName", displayName}}, player.ticket);
        EXPECT_EQ(named.status, 200) << named.body;
        return player;
    }

    // Takes the id, ticket and name separately, so that a test can combine values belonging to
    // different players. The client is returned unconnected, leaving room to add a listener first.
    std::unique_ptr<platform::services::RelayWebSocketClient> relayAs(const std::string& id, const std::string& ticket,
                                                                     const std::u16string& nick) {
        platform::services::RelayClientSettings settings;
        settings.address.port = host->port();
        auto client = std::make_unique<platform::services::RelayWebSocketClient>(settings);
        client->setNickName(nick);
        client->setAuthValues(RelayAuthValues{platform::engine::fromUtf8(id), ticket});
        return client;
    }

    static inline tests::TempFolder* folder = nullptr;
    static inline services::relay::RealtimeServices* realtime = nullptr;
    static inline services::server::ServicesHost* host = nullptr;
    static inline bool started = false;
    std::unique_ptr<tests::HttpTestClient> http;
};

}  // namespace

TEST_F(RelayBackendTest, TheRelayAcceptsOnlyTheBackEndsOwnPlayerAndName) {
    const Player ivan = signIn("device-ivan", "Иван");
    const Player maria = signIn("device-maria", "Мария");
    struct Case {
        const char* what;
        std::string id;
        std::string ticket;
        std::u16string nick;
        bool accepted;
    };
    // The first row is the control. Each of the others breaks one link: Мария's id and name with
    // Иван's ticket, Иван's id and ticket with her name, and his id and name with an unknown
    // ticket.
    const Case cases[] = {
        {"own id, ticket and name", ivan.id, ivan.ticket, u"Иван", true},
        {"another player's id", maria.id, ivan.ticket, u"Мария", false},
        {"another player's name", ivan.id, ivan.ticket, u"Мария", false},
        {"a made-up ticket", ivan.id, "not-a-ticket", u"Иван", false},
    };
    for (const Case& c : cases) {
        auto client = relayAs(c.id, c.ticket, c.nick);
        Heard heard;
        client->addListener(heard);
        ASSERT_TRUE(client->connect());
        // Waits for either outcome, so a refusal ends the wait as soon as it arrives and not at
        // the time limit.
        ASSERT_TRUE(tests::RelayLiveServer::pumpUntil([&] { client->service(); },
                                                      [&] { return heard.connected || heard.disconnected; }))
            << c.what;
        EXPECT_EQ(heard.connected, c.accepted) << c.what;
        // Checking the cause keeps a time-out or a lost connection from passing as a refusal.
        if (!c.accepted) {
            EXPECT_EQ(heard.cause, DisconnectCause::InvalidAuthentication) << c.what;
        }
    }
}

TEST_F(RelayBackendTest, TheChatAcceptsTheDisplayNameOfTheTicketsAccount) {
    const Player ivan = signIn("device-ivan", "Иван");
    // The ticket is Иван's in both passes and only the user name changes. The pairs hold pointers
    // to the texts, which gives both the same type although the names differ in length.
    for (const auto& [user, accepted] : {std::pair{u"Иван", true}, std::pair{u"Мария", false}}) {
        platform::services::ChatClientSettings settings;
        settings.address.port = host->port();
        platform::services::ChatWebSocketClient chat(settings);
        Heard heard;
        chat.setListener(&heard);
        ASSERT_TRUE(chat.connect(u"app", u"1.0", user, ivan.ticket));
        ASSERT_TRUE(tests::RelayLiveServer::pumpUntil([&] { chat.service(); },
                                                      [&] { return heard.connected || heard.disconnected; }));
        EXPECT_EQ(heard.connected, accepted);
    }
}
