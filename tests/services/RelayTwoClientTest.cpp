/*
 * Drives two relay clients against a live relay server and checks what each of them hears. One
 * server is shared by the whole suite, while each test gets fresh clients A and B, each with its
 * own recorder as listener. Tests pump both clients until an awaited report or state shows up,
 * then check the recorders. Helpers bring the pair into the lobby or into one room, and from there
 * a test leaves, cuts a connection, silences a side, arms a fault or sends a malformed frame.
 */
#include <gtest/gtest.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <memory>
#include <string>
#include <vector>

#include "platform/services/RealtimeCodec.h"
#include "platform/services/RelayProtocol.h"
#include "tests/services/HttpTestClient.h"
#include "tests/services/RelayLiveServer.h"

using namespace std::chrono_literals;
using platform::services::DisconnectCause;
using platform::services::RelayClientState;
using platform::services::RelayPlayer;
using platform::services::RelayRoomOptions;
using platform::services::RelayWebSocketClient;
using V = platform::services::RealtimeValue;
namespace Err = platform::services::RelayError;

namespace {

// Everything one client heard, in order.
struct Recorder : platform::services::RelayListener {
    struct Event {
        uint8_t code;
        V content;
        int sender;
    };

    void onConnectedToMaster() override { heard.push_back("connected"); }
    void onJoinedLobby() override { heard.push_back("lobby"); }
    void onJoinedRoom() override { heard.push_back("joined"); }
    void onJoinRandomFailed(int code, const std::u16string&) override { failed("random", code); }
    void onJoinRoomFailed(int code, const std::u16string&) override { failed("join", code); }
    void onCreateRoomFailed(int code, const std::u16string&) override { failed("create", code); }
    void onPlayerEnteredRoom(const RelayPlayer& p) override {
        heard.push_back("entered");
        lastPlayer = p;
    }
    void onPlayerLeftRoom(const RelayPlayer& p) override {
        // Kept apart so that tests can tell a player whose place is still held from one who is
        // gone for good.
        heard.push_back(p.isInactive ? "left inactive" : "left");
        lastPlayer = p;
    }
    void onMasterClientSwitched(const RelayPlayer& p) override {
        heard.push_back("master");
        lastPlayer = p;
    }
    void onLeftRoom() override { heard.push_back("left room"); }
    void onDisconnected(DisconnectCause cause) override {
        heard.push_back("disconnected");
        lastCause = cause;
    }
    void onEvent(uint8_t code, const V& content, int sender) override { events.push_back({code, content, sender}); }
    void onSceneLoadRequested(const std::u16string& scene) override { scenes.push_back(scene); }

    // The three failure callbacks share one code field, so lastFailure belongs to the latest
    // failure, and the label in heard tells which request it was.
    void failed(const std::string& what, int code) {
        heard.push_back(what + " failed");
        lastFailure = code;
    }
    // Searches the whole history for the exact text, so a report from earlier in the test
    // satisfies it at once. Tests that wait for a repeat look at heard.back() or clear heard
    // first.
    bool has(const std::string& report) const { return std::find(heard.begin(), heard.end(), report) != heard.end(); }

    std::vector<std::string> heard;
    std::vector<Event> events;
    std::vector<std::u16string> scenes;
    int lastFailure = 0;
    DisconnectCause lastCause = DisconnectCause::None;
    RelayPlayer lastPlayer;
};

class RelayTwoClientTest : public ::testing::Test {
protected:
    // Started once for the suite, so whatever a test leaves on the server is still there for the
    // next one; TearDown waits for its connections to end.
    static void SetUpTestSuite() { shared = new tests::RelayLiveServer(); }
    static void TearDownTestSuite() {
        delete shared;
        shared = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(server.started);
        a = server.relayClient("A");
        b = server.relayClient("B");
        a->addListener(heardByA);
        b->addListener(heardByB);
    }

    void TearDown() override {
        // The clients must go before the wait, as they hold the connections it waits for. It also
        // ends them before the recorders they report to: members are destroyed in reverse order,
        // so the recorders would otherwise go first. Resetting is harmless if SetUp stopped before
        // making them.
        a.reset();
        b.reset();
        EXPECT_TRUE(server.settle()) << "connections of this test still open";
    }

    // Services both clients on every round, since a report for one often depends on the other's
    // traffic. With a condition that is never true it simply lets the given time pass while both
    // stay alive.
    bool pump(const std::function<bool()>& done, std::chrono::milliseconds limit = 5000ms) {
        return tests::RelayLiveServer::pumpUntil([this] {
            a->service();
            b->service();
        }, done, limit);
    }

    // Both connected and in the lobby "English".
    void bothInLobby() {
        ASSERT_TRUE(a->connect());
        ASSERT_TRUE(b->connect());
        // The lobby can only be asked for once the connection is reported, so each step waits for
        // both clients before the next begins.
        ASSERT_TRUE(pump([&] { return heardByA.has("connected") && heardByB.has("connected"); }));
        ASSERT_TRUE(a->joinLobby(u"English"));
        ASSERT_TRUE(b->joinLobby(u"English"));
        ASSERT_TRUE(pump([&] { return heardByA.has("lobby") && heardByB.has("lobby"); }));
    }

    // A created "r" (two players, the given kept-place time), B joined it by a random join.
    void bothInRoom(int ttlMs = 90000) {
        bothInLobby();
        ASSERT_TRUE(a->createRoom(u"r", RelayRoomOptions{2, ttlMs, true, true}));
        ASSERT_TRUE(pump([&] { return a->inRoom(); }));
        ASSERT_TRUE(b->joinRandomRoom());
        // B's own join and A's notice of it travel on different connections, so both are awaited;
        // otherwise a test could start before A knows of B.
        ASSERT_TRUE(pump([&] { return b->inRoom() && heardByA.has("entered"); }));
    }

    static tests::RelayLiveServer* shared;
    // Bound when the fixture object is built, which gtest does after SetUpTestSuite, so the
    // pointer is already set.
    tests::RelayLiveServer& server = *shared;
    std::unique_ptr<RelayWebSocketClient> a;
    std::unique_ptr<RelayWebSocketClient> b;
    Recorder heardByA;
    Recorder heardByB;
};

tests::RelayLiveServer* RelayTwoClientTest::shared = nullptr;

}  // namespace

TEST_F(RelayTwoClientTest, RandomJoinFailsAloneThenFindsTheCreatedRoom) {
    bothInLobby();
    ASSERT_TRUE(a->joinRandomRoom());
    ASSERT_TRUE(pump([&] { return heardByA.has("random failed"); }));
    // A random join with no room to find is an ordinary answer: it brings a failure code, and the
    // client stays in the lobby instead of being disconnected.
    EXPECT_EQ(heardByA.lastFailure, Err::NoRandomMatchFound);
    EXPECT_EQ(a->state(), RelayClientState::JoinedLobby) << "ready again for the next request";

    // An empty name leaves the naming to the relay, so B can only find this room through a random
    // join.
    ASSERT_TRUE(a->createRoom(u"", RelayRoomOptions{2, 90000, true, true}));
    ASSERT_TRUE(pump([&] { return a->inRoom(); }));
    EXPECT_EQ(a->currentRoom()->playerCount(), 1) << "alone in the room";
    EXPECT_FALSE(a->currentRoom()->name.empty()) << "the relay named it";
    EXPECT_TRUE(a->currentRoom()->players[0].isMasterClient);

    ASSERT_TRUE(b->joinRandomRoom());
    // Only after A has heard "entered" is lastPlayer known to be B.
    ASSERT_TRUE(pump([&] { return b->inRoom() && heardByA.has("entered"); }));
    EXPECT_EQ(b->currentRoom()->name, a->currentRoom()->name);
    EXPECT_EQ(b->currentRoom()->playerCount(), 2);
    EXPECT_EQ(heardByA.lastPlayer.nickName, u"NameB");
    EXPECT_EQ(heardByA.lastPlayer.userId, u"id-B");
}

// Requests made in the wrong state return false at once, with no failure report to wait for. The
// test walks one client through the states: not connected, without identity, in the lobby, in a
// room and disconnected again.
TEST_F(RelayTwoClientTest, RequestsOutOfTurnAreNotSent) {
    EXPECT_FALSE(a->joinRandomRoom()) << "not connected";
    EXPECT_FALSE(a->reconnect()) << "never connected";
    const auto identity = a->authValues();
    a->setAuthValues(std::nullopt);
    EXPECT_FALSE(a->connect()) << "no identity";
    // Put back because bothInLobby needs A to connect.
    a->setAuthValues(identity);
    bothInLobby();
    EXPECT_FALSE(a->raiseEvent(1, V())) << "in no room";
    EXPECT_FALSE(a->leaveRoom(true)) << "in no room";
    EXPECT_FALSE(a->connect()) << "already connected";
    ASSERT_TRUE(a->createRoom(u"r", RelayRoomOptions{}));
    ASSERT_TRUE(pump([&] { return a->inRoom(); }));
    EXPECT_FALSE(a->joinRandomRoom()) << "already in a room";
    // Dropped before disconnecting, so that the reconnect below can only succeed with the identity
    // the client remembers from its last connection.
    a->setAuthValues(std::nullopt);
    a->disconnect();
    // The state changes within the call, while the listener's report is awaited by pumping.
    EXPECT_EQ(a->state(), RelayClientState::Disconnected);
    EXPECT_FALSE(a->inRoom());
    ASSERT_TRUE(pump([&] { return heardByA.has("disconnected"); }));
    EXPECT_EQ(heardByA.lastCause, DisconnectCause::DisconnectByClientLogic);
    EXPECT_TRUE(a->reconnect()) << "as the last player connected, though the auth values were dropped";
    ASSERT_TRUE(pump([&] { return a->isConnectedAndReady(); }));
}

TEST_F(RelayTwoClientTest, AHiddenInviteRoomIsOnlyJoinedByName) {
    bothInLobby();
    // The third option hides the room from random joins. B's attempt must therefore fail although
    // the room has a free place, and joining by its name must then work.
    ASSERT_TRUE(a->createRoom(u"", RelayRoomOptions{2, 0, false, true}));
    ASSERT_TRUE(pump([&] { return a->inRoom(); }));
    ASSERT_TRUE(b->joinRandomRoom());
    ASSERT_TRUE(pump([&] { return heardByB.has("random failed"); }));
    ASSERT_TRUE(b->joinRoom(a->currentRoom()->name));
    ASSERT_TRUE(pump([&] { return b->inRoom() && heardByA.has("entered"); }));
}

TEST_F(RelayTwoClientTest, EventsReachOnlyTheOtherMemberInOrderWithTheirTypes) {
    bothInRoom();
    // The length is given because the text holds a null character; without it the string would end
    // after the first letter.
    const std::u16string withNull(u"\u0436\0\u0451", 3);
    // Mixes the kinds of value whose type or length could get lost on the way: texts with nulls
    // inside, a false, no content at all, a list with an empty text and one made of five nulls,
    // and a negative number next to a byte.
    const std::vector<V> contents = {
        V::ofArray({V::ofText(u"id-A"), V::ofText(u"Шапка_01"), V::ofText(withNull)}),
        V::ofArray({V::ofBool(false)}),
        V(),
        V::ofArray({V::ofTexts({u"котка", std::u16string(5, u'\0'), u"", u"fish_", u"ябълк"})}),
        V::ofArray({V::ofByte(1), V::ofInt(-45)}),
    };
    // The index doubles as the event code, so the codes show the order: the content at index 3
    // must arrive fourth, with code 3.
    for (size_t i = 0; i < contents.size(); ++i) ASSERT_TRUE(a->raiseEvent(static_cast<uint8_t>(i), contents[i]));
    ASSERT_TRUE(pump([&] { return heardByB.events.size() == contents.size(); }));
    for (size_t i = 0; i < contents.size(); ++i) {
        EXPECT_EQ(heardByB.events[i].code, i);
        EXPECT_TRUE(heardByB.events[i].content == contents[i]) << "event " << i;
        EXPECT_EQ(heardByB.events[i].sender, a->currentRoom()->localActor);
    }
    // Waits the full 100 ms, giving a wrongly echoed event time to reach A before its list is
    // checked.
    pump([] { return false; }, 100ms);
    EXPECT_TRUE(heardByA.events.empty()) << "never to the sender";
}

TEST_F(RelayTwoClientTest, ALeaverRejoinsItsKeptPlaceButNotAfterTheTimeToLive) {
    // Places are kept for only 1000 ms here, short enough for the test to outwait.
    bothInRoom(1000);
    ASSERT_TRUE(b->leaveRoom(true));
    ASSERT_TRUE(pump([&] { return heardByB.has("left room") && heardByA.has("left inactive"); }));
    EXPECT_EQ(a->currentRoom()->playerCount(), 2) << "the inactive player still counts";
    ASSERT_TRUE(pump([&] { return b->isConnectedAndReady(); }));
    ASSERT_TRUE(b->joinRoom(u"r"));
    // A already heard "entered" when B first joined, so the latest report is checked instead of
    // the whole history.
    ASSERT_TRUE(pump([&] { return b->inRoom() && heardByA.heard.back() == "entered"; }));

    ASSERT_TRUE(b->leaveRoom(true));
    ASSERT_TRUE(pump([&] { return !b->inRoom() && b->isConnectedAndReady(); }));
    // 1300 ms outlasts the 1000 ms for which B's place is kept.
    pump([] { return false; }, 1300ms);
    ASSERT_TRUE(b->rejoinRoom(u"r"));
    ASSERT_TRUE(pump([&] { return heardByB.has("join failed"); }));
    // The room itself still exists because A is in it, so the code differs from the one for a
    // vanished room in the next test.
    EXPECT_EQ(heardByB.lastFailure, Err::GameClosed);
}

// B's place would be kept for 90 seconds, but an inactive member does not hold a room open: once A
// leaves too, the room goes at once and the rejoin finds nothing.
TEST_F(RelayTwoClientTest, ARoomLeftByItsLastActiveMemberIsGone) {
    bothInRoom();
    ASSERT_TRUE(b->leaveRoom(true));
    ASSERT_TRUE(pump([&] { return heardByA.has("left inactive"); }));
    ASSERT_TRUE(a->leaveRoom(true));
    ASSERT_TRUE(pump([&] { return b->isConnectedAndReady() && !a->inRoom(); }));
    // Counts the rooms of the whole shared server, so it also relies on earlier tests having left
    // none.
    EXPECT_EQ(server.realtime->roomCount(), 0u);
    ASSERT_TRUE(b->rejoinRoom(u"r"));
    ASSERT_TRUE(pump([&] { return heardByB.has("join failed"); }));
    EXPECT_EQ(heardByB.lastFailure, Err::GameDoesNotExist);
}

TEST_F(RelayTwoClientTest, AForgedPlayerIdIsRefused) {
    // The ticket is B's while the claimed id is A's. connect() still returns true, since the
    // mismatch is found by the relay and comes back as a disconnect.
    b->setAuthValues(platform::services::RelayAuthValues{u"id-A", "ticket-B"});
    ASSERT_TRUE(b->connect());
    ASSERT_TRUE(pump([&] { return heardByB.has("disconnected"); }));
    EXPECT_EQ(heardByB.lastCause, DisconnectCause::InvalidAuthentication);
    EXPECT_FALSE(heardByB.has("connected"));
}

TEST_F(RelayTwoClientTest, TheMastersSceneLoadReachesTheOther) {
    bothInRoom();
    // B must opt in to following the master's scene. A is the master because it created the room.
    b->setAutomaticallySyncScene(true);
    EXPECT_FALSE(b->loadScene(u"InGame")) << "only the master";
    ASSERT_TRUE(a->loadScene(u"InGame"));
    ASSERT_TRUE(pump([&] { return !heardByB.scenes.empty(); }));
    EXPECT_EQ(heardByB.scenes[0], u"InGame");
}

TEST_F(RelayTwoClientTest, ACutConnectionIsReportedAndTheRejoinRestoresThePlace) {
    bothInRoom();
    ASSERT_TRUE(server.realtime->cutConnection("id-B"));
    ASSERT_TRUE(pump([&] { return heardByB.has("disconnected") && heardByA.has("left inactive"); }));
    // B did not ask for this end, so the cause is Exception and not DisconnectByClientLogic.
    EXPECT_EQ(heardByB.lastCause, DisconnectCause::Exception);
    EXPECT_EQ(b->state(), RelayClientState::Disconnected);
    ASSERT_TRUE(b->reconnectAndRejoin());
    ASSERT_TRUE(pump([&] { return b->inRoom() && heardByA.heard.back() == "entered"; }));
    // A plain connect ends with the "connected" report; here the join must come last, without a
    // stop the caller has to act on.
    EXPECT_FALSE(heardByB.heard.back() == "connected") << "straight back into the room";
    // Shows that the relay sends room events to B's new connection and not to the one that was
    // cut.
    ASSERT_TRUE(a->raiseEvent(3, V()));
    ASSERT_TRUE(pump([&] { return heardByB.events.size() == 1; }));
}

TEST_F(RelayTwoClientTest, ATooLateReconnectAndRejoinIsRefusedAndLeavesTheClientConnected) {
    // With a kept-place time of 0 the cut removes B entirely, so A hears "left" and not "left
    // inactive".
    bothInRoom(0);
    ASSERT_TRUE(server.realtime->cutConnection("id-B"));
    ASSERT_TRUE(pump([&] { return heardByB.has("disconnected") && heardByA.has("left"); }));
    // Without this the "connected" from the first connection would satisfy the wait below at once.
    heardByB.heard.clear();
    ASSERT_TRUE(b->reconnectAndRejoin());
    ASSERT_TRUE(pump([&] { return heardByB.has("connected"); }));
    // The refusal comes first and "connected" after it, so by the time a listener hears it is
    // connected it already knows the place is lost.
    EXPECT_EQ(heardByB.heard, (std::vector<std::string>{"join failed", "connected"}));
    EXPECT_EQ(heardByB.lastFailure, Err::GameClosed) << "no place was kept";
    EXPECT_TRUE(b->isConnectedAndReady());
}

TEST_F(RelayTwoClientTest, ClientsReportTheirOwnTimeOutWhenTheRelayStopsAnswering) {
    bothInRoom();
    // The relay falls silent towards B while the connection stays up, so B has to notice by
    // itself. The cause tells this from the next test, where the client is the silent side.
    ASSERT_TRUE(server.realtime->stopAnswering("id-B", 5000ms));
    ASSERT_TRUE(pump([&] { return heardByB.has("disconnected"); }, 5000ms));
    EXPECT_EQ(heardByB.lastCause, DisconnectCause::ClientTimeout);
    ASSERT_TRUE(pump([&] { return heardByA.has("left inactive"); }, 5000ms));
}

TEST_F(RelayTwoClientTest, AClientThatStopsAnsweringIsDroppedWithTheServersTimeOut) {
    bothInRoom();
    // A muted client stops answering but still hears the relay, which is how it learns that the
    // server's time-out ended the connection.
    b->setMuted(true);
    ASSERT_TRUE(pump([&] { return heardByB.has("disconnected") && heardByA.has("left inactive"); }, 5000ms));
    EXPECT_EQ(heardByB.lastCause, DisconnectCause::ServerTimeout);
}

TEST_F(RelayTwoClientTest, TheAdminSwitchDropsAnEventForLoopbackCallers) {
    bothInRoom();
    tests::HttpTestClient admin(server.http.port());
    const auto armed = admin.postJson("/admin/realtime/fault", {{"fault", "dropNextEvent"}, {"from", "id-A"}, {"to", "id-B"}});
    // Checked first, because without an armed fault the rest of the test would prove nothing.
    ASSERT_EQ(armed.status, 200) << armed.body;
    // An unknown fault gives 400 and an unknown player 404. Both come between arming and sending,
    // so they also show that a refused request leaves the armed fault in place.
    EXPECT_EQ(admin.postJson("/admin/realtime/fault", {{"fault", "melt"}}).status, 400);
    EXPECT_EQ(admin.postJson("/admin/realtime/fault", {{"fault", "cutConnection"}, {"player", "id-Z"}}).status, 404);
    a->raiseEvent(2, V::ofArray({V::ofText(u"a")}));
    a->raiseEvent(3, V());
    ASSERT_TRUE(pump([&] { return !heardByB.events.empty(); }));
    // Event 3 has arrived by now; the extra 100 ms shows that event 2 was dropped and is not just
    // late.
    pump([] { return false; }, 100ms);
    ASSERT_EQ(heardByB.events.size(), 1u);
    EXPECT_EQ(heardByB.events[0].code, 3);
}

TEST_F(RelayTwoClientTest, TheAdminSwitchDelaysAnEventAndWhatFollowsIt) {
    bothInRoom();
    tests::HttpTestClient admin(server.http.port());
    const auto armed = admin.postJson("/admin/realtime/fault",
                                      {{"fault", "delayNextEvent"}, {"from", "id-A"}, {"to", "id-B"}, {"milliseconds", 300}});
    ASSERT_EQ(armed.status, 200) << armed.body;
    // Taken before the first send, so the measured time covers the whole delay.
    const auto sent = std::chrono::steady_clock::now();
    a->raiseEvent(2, V::ofArray({V::ofText(u"a")}));
    a->raiseEvent(3, V());
    ASSERT_TRUE(pump([&] { return heardByB.events.size() == 2; }));
    // Only event 2 is delayed, but event 3 must wait behind it: both arrive after at least 300 ms
    // and still in the order 2, 3.
    EXPECT_GE(std::chrono::steady_clock::now() - sent, 300ms);
    EXPECT_EQ(heardByB.events[0].code, 2);
    EXPECT_EQ(heardByB.events[1].code, 3);
}

TEST_F(RelayTwoClientTest, ContentTheRelayWouldRefuseIsNotSent) {
    bothInRoom();
    // The client turns the oversized text of 70,000 characters down itself and returns false, so
    // the relay never gets to see it. The small event after it arrives as the only one, and A
    // keeps its place in the room.
    EXPECT_FALSE(a->raiseEvent(2, V::ofArray({V::ofText(std::u16string(70000, u'ж'))})));
    ASSERT_TRUE(a->raiseEvent(3, V()));
    ASSERT_TRUE(pump([&] { return heardByB.events.size() == 1; }));
    EXPECT_EQ(heardByB.events[0].code, 3);
    EXPECT_TRUE(a->inRoom());
}

TEST_F(RelayTwoClientTest, AMalformedFrameGetsACleanDisconnectAndDisturbsNoOne) {
    namespace beast = boost::beast;
    namespace websocket = boost::beast::websocket;
    bothInRoom();
    boost::asio::io_context io;
    // A bare WebSocket is used because the relay client offers no way to send bytes that are not a
    // proper message. Its calls block, so the io_context is never run.
    websocket::stream<boost::asio::ip::tcp::socket> raw(io);
    raw.next_layer().connect({boost::asio::ip::make_address("127.0.0.1"), server.http.port()});
    raw.handshake("127.0.0.1", platform::services::kRelayPath);
    raw.binary(true);
    // The length is given because the frame contains a zero byte, at which a plain C string would
    // end.
    const std::string garbage("\x01\x04\x00\x04\xFF\xFF\xFF\x7F", 8);
    raw.write(boost::asio::buffer(garbage));
    beast::flat_buffer buffer;
    raw.read(buffer);
    const auto notice = platform::services::RealtimeCodec::decode(beast::buffers_to_string(buffer.data()));
    // Stops here if the answer does not decode, as the lines below dereference it.
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->code, platform::services::RelayOp::Disconnecting);
    EXPECT_EQ(*notice->items[0].asInt(), 5);
    // A read appends to the buffer, so the first message is removed before the next one.
    buffer.consume(buffer.size());
    beast::error_code closed;
    // Passing an error code keeps the expected close from being thrown as an exception.
    // error::closed means that the closing handshake took place, which a socket that is merely
    // dropped would not give.
    raw.read(buffer, closed);
    EXPECT_EQ(closed, websocket::error::closed) << "a normal WebSocket close: " << closed.message();

    // A and B are still in their room on the same server, and an event still passes between them.
    ASSERT_TRUE(a->raiseEvent(5, V()));
    ASSERT_TRUE(pump([&] { return heardByB.events.size() == 1; }));
    EXPECT_TRUE(a->inRoom() && b->inRoom());
}
