/*
 * Drives a live relay past its limits and checks who is dropped, with what cause, and that the
 * others stay. Each test fills in the settings and passes them to start, then connects regular
 * clients, raw connections or both. Regular clients move only while pump services them and report
 * into a Heard; a raw connection blocks on its own and can leave its messages unread. The server
 * runs on its own threads, so tests wait for a condition with a time limit instead of expecting it
 * at once.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <chrono>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/RealtimeCodec.h"
#include "platform/services/RelayProtocol.h"
#include "tests/services/HttpTestClient.h"
#include "tests/services/RelayLiveServer.h"
#include "tests/support/LogCapture.h"

using namespace std::chrono_literals;
using platform::services::DisconnectCause;
using platform::services::RealtimeCodec;
using platform::services::RealtimeMessage;
using platform::services::RelayRoomOptions;
using platform::services::RelayWebSocketClient;
using V = platform::services::RealtimeValue;
namespace Op = platform::services::RelayOp;
namespace websocket = boost::beast::websocket;

namespace {

struct Heard : platform::services::RelayListener {
    void onConnectedToMaster() override { connected = true; }
    void onPlayerEnteredRoom(const platform::services::RelayPlayer&) override { entered = true; }
    void onPlayerLeftRoom(const platform::services::RelayPlayer&) override { left = true; }
    void onDisconnected(DisconnectCause c) override {
        disconnected = true;
        cause = c;
    }
    void onEvent(uint8_t, const V&, int) override { ++events; }
    bool connected = false;
    bool entered = false;
    bool left = false;
    bool disconnected = false;
    DisconnectCause cause = DisconnectCause::None;
    int events = 0;
};

// A WebSocket to the relay that sends what the test says and reads only when told.
class RawRelayConnection {
public:
    // The calls without an error code throw, so a connection that cannot be opened fails the test
    // here. The stream is set to binary because the codec's messages are bytes and not text.
    explicit RawRelayConnection(std::uint16_t port) : socket(io) {
        socket.next_layer().connect({boost::asio::ip::make_address("127.0.0.1"), port});
        socket.handshake("127.0.0.1", platform::services::kRelayPath);
        socket.binary(true);
    }
    void send(uint8_t code, std::vector<V> items = {}) {
        socket.write(boost::asio::buffer(RealtimeCodec::encode(RealtimeMessage{code, std::move(items)})));
    }
    // The next message, or nothing when the connection ended.
    std::optional<RealtimeMessage> read() {
        boost::beast::flat_buffer buffer;
        // Passing an error code makes the server's close an ordinary result, which tests rely on
        // to see that a connection has ended.
        boost::beast::error_code error;
        socket.read(buffer, error);
        if (error) return std::nullopt;
        return RealtimeCodec::decode(boost::beast::buffers_to_string(buffer.data()));
    }

private:
    // Declared before the socket, which is constructed from it.
    boost::asio::io_context io;
    websocket::stream<boost::asio::ip::tcp::socket> socket;
};

// Widens char by char, so it is right only for ASCII.
V text(const std::string& s) { return V::ofText(std::u16string(s.begin(), s.end())); }

// The relay on a live server with limits small enough for a test to reach.
class RelayLimitsTest : public ::testing::Test {
protected:
    // Called by each test and not from SetUp, because the settings differ. Player A gets ticket-A,
    // id-A and NameA, which client() builds again from the letter. The client time-out and tick
    // interval set here replace whatever the test passed in.
    void start(services::relay::RealtimeServerSettings settings) {
        for (const char* p : {"A", "B", "C"})
            tickets.add(std::string("ticket-") + p, std::string("id-") + p, std::string("Name") + p);
        settings.relay.clientTimeout = 5s;
        settings.tickInterval = 10ms;
        // Attached to the HTTP server before that starts listening, so the first connection
        // already finds the relay.
        realtime = std::make_unique<services::relay::RealtimeServer>(http, tickets, settings);
        ASSERT_TRUE(http.start());
    }
    void TearDown() override {
        // Null when a test ended before start built it.
        if (realtime) realtime->stop();
        http.stop();
    }

    // The listener is registered by reference, so the tests declare each Heard before its client
    // and it outlives the client.
    std::unique_ptr<RelayWebSocketClient> client(const std::string& player, Heard& heard) {
        platform::services::RelayClientSettings settings;
        settings.address.port = http.port();
        auto made = std::make_unique<RelayWebSocketClient>(settings);
        made->setNickName(u"Name" + std::u16string(player.begin(), player.end()));
        made->setAppVersion(u"1.0");
        made->setAuthValues(platform::services::RelayAuthValues{u"id-" + std::u16string(player.begin(), player.end()),
                                                                "ticket-" + player});
        made->addListener(heard);
        return made;
    }

    // Services all the given clients in turn, since one that is left out neither sends nor hears
    // anything meanwhile. Returns false when the limit passes first.
    bool pump(std::initializer_list<RelayWebSocketClient*> clients, const std::function<bool()>& done,
              std::chrono::milliseconds limit = 5000ms) {
        return tests::RelayLiveServer::pumpUntil([&] {
            for (auto* c : clients) c->service();
        }, done, limit);
    }

    tests::FakeSessionCheck tickets;
    services::http::HttpServer http{{.threadCount = 2}};
    // Declared last so that it is destroyed first, while the HTTP server and the tickets it was
    // built with still exist.
    std::unique_ptr<services::relay::RealtimeServer> realtime;
};

}  // namespace

TEST_F(RelayLimitsTest, AFloodingSenderIsDroppedAndItsOpponentStays) {
    services::relay::RealtimeServerSettings settings;
    settings.relay.eventBurst = 50;
    settings.relay.eventsPerSecond = 10;
    start(settings);
    Heard heardByA, heardByB;
    auto a = client("A", heardByA);
    auto b = client("B", heardByB);
    ASSERT_TRUE(a->connect() && b->connect());
    ASSERT_TRUE(pump({a.get(), b.get()}, [&] { return heardByA.connected && heardByB.connected; }));
    ASSERT_TRUE(a->createRoom(u"r", RelayRoomOptions{2, 0, true, true}));
    ASSERT_TRUE(pump({a.get(), b.get()}, [&] { return a->inRoom(); }));
    ASSERT_TRUE(b->joinRoom(u"r"));
    // Waits for both views of the join: B is in the room and A has heard of it. Otherwise the
    // flood could begin before there is an opponent to receive it.
    ASSERT_TRUE(pump({a.get(), b.get()}, [&] { return b->inRoom() && heardByA.entered; }));

    // Far more events than the burst of 50 allows. The loop ends as soon as A hears of its own
    // disconnect, and 2000 only bounds it.
    for (int i = 0; i < 2000 && !heardByA.disconnected; ++i) {
        a->raiseEvent(3, V());
        a->service();
        b->service();
    }
    ASSERT_TRUE(pump({a.get(), b.get()}, [&] { return heardByA.disconnected && heardByB.left; }));
    EXPECT_EQ(heardByA.cause, DisconnectCause::DisconnectByServerLogic) << "the flooder is dropped";
    EXPECT_FALSE(heardByB.disconnected) << "its opponent stays";
    EXPECT_TRUE(b->inRoom());
    // The burst of 50 plus 5 more, which is what 10 events per second add in half a second.
    EXPECT_LE(heardByB.events, 55) << "no more than the burst reached the opponent";
}

TEST_F(RelayLimitsTest, AReceiverThatReadsNothingIsDroppedByTheBytesQueuedForIt) {
    services::relay::RealtimeServerSettings settings;
    settings.maxQueuedBytes = 256 * 1024;
    start(settings);
    Heard heardByA;
    auto a = client("A", heardByA);
    ASSERT_TRUE(a->connect());
    ASSERT_TRUE(pump({a.get()}, [&] { return heardByA.connected; }));
    ASSERT_TRUE(a->createRoom(u"r", RelayRoomOptions{2, 0, true, true}));
    ASSERT_TRUE(pump({a.get()}, [&] { return a->inRoom(); }));
    RawRelayConnection reader(http.port());
    reader.send(Op::Authenticate, {text("id-B"), text("NameB"), text("ticket-B"), text("1.0")});
    // The last message this connection reads. From here on, whatever the server sends it has to
    // pile up.
    ASSERT_EQ(reader.read()->code, Op::Authenticated);
    reader.send(Op::JoinRoom, {text("r")});
    // The join is confirmed from A's side, because reading the reply on the other connection would
    // defeat the test.
    ASSERT_TRUE(pump({a.get()}, [&] { return heardByA.entered; }));

    // A hundred large events, far fewer frames than any frame count would notice; the reader reads none.
    const V large = V::ofText(std::u16string(20000, u'x'));
    // Up to 250 events of 20000 characters make 5 million characters. That much is needed because
    // the sockets' own buffers take in data before the server's queue of 256 KiB starts to grow.
    for (int i = 0; i < 250 && !heardByA.left; ++i) {
        a->raiseEvent(7, large);
        a->service();
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_TRUE(pump({a.get()}, [&] { return heardByA.left; })) << "the reader was dropped";
    EXPECT_FALSE(heardByA.disconnected);
}

TEST_F(RelayLimitsTest, AConnectionThatNeverSignsInIsDroppedThoughItPings) {
    services::relay::RealtimeServerSettings settings;
    settings.relay.signInDeadline = 300ms;
    start(settings);
    RawRelayConnection idler(http.port());
    std::optional<RealtimeMessage> heard;
    // Three seconds is well past the sign-in deadline of 300 ms but short of the 5 s client
    // time-out, so a drop within it comes from the deadline.
    const auto end = std::chrono::steady_clock::now() + 3s;
    while (std::chrono::steady_clock::now() < end) {
        idler.send(Op::Ping, {V::ofInt(1)});
        heard = idler.read();
        // Each ping is answered by one message. Anything other than a Pong ends the loop, be it
        // the notice or a closed connection, and the checks below tell the two apart.
        if (!heard || heard->code != Op::Pong) break;
        std::this_thread::sleep_for(50ms);
    }
    ASSERT_TRUE(heard) << "a notice before the close";
    EXPECT_EQ(heard->code, Op::Disconnecting);
    EXPECT_EQ(*heard->items[0].asInt(), static_cast<int>(DisconnectCause::InvalidAuthentication));
    EXPECT_EQ(realtime->relayConnections(), 0u);
}

TEST_F(RelayLimitsTest, ConnectionsPastTheLimitAreRefusedAtOnce) {
    services::relay::RealtimeServerSettings settings;
    settings.relay.maxConnections = 3;
    start(settings);
    std::vector<std::unique_ptr<RawRelayConnection>> open;
    for (int i = 0; i < 3; ++i) open.push_back(std::make_unique<RawRelayConnection>(http.port()));
    // A finished handshake on this side does not mean the server has counted the connection yet.
    // Without the wait, the fourth could arrive while there is still room.
    ASSERT_TRUE(tests::RelayLiveServer::pumpUntil([] {}, [&] { return realtime->relayConnections() == 3; }));
    RawRelayConnection fourth(http.port());
    // Nothing was sent first, so the notice comes from connecting alone.
    const auto notice = fourth.read();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->code, Op::Disconnecting);
    EXPECT_EQ(*notice->items[0].asInt(), static_cast<int>(DisconnectCause::MaxCcuReached));
    EXPECT_FALSE(fourth.read()) << "then closed";
    // The refused connection did not take the place of one of the three.
    EXPECT_EQ(realtime->relayConnections(), 3u);
}

TEST_F(RelayLimitsTest, AForgedPlayerIdReachesTheLogEscapedAndCut) {
    start({});
    tests::LogCapture log;
    RawRelayConnection forger(http.port());
    // Written out as it is, this would put a second line in the log that looks like a real error,
    // followed by 20000 characters. The name and ticket are A's own, so only the id is false.
    const std::string forged = "id-A\n[error] relay: forged line" + std::string(20000, 'x');
    forger.send(Op::Authenticate, {text(forged), text("NameA"), text("ticket-A"), text("1.0")});
    const auto notice = forger.read();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->code, Op::Disconnecting);
    // Gives the server time to finish the refusal before the log is read.
    ASSERT_TRUE(tests::RelayLiveServer::pumpUntil([] {}, [&] { return realtime->relayConnections() == 0; }));
    bool mentioned = false;
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.text.find('\n'), std::string::npos) << "a line break from the client";
        EXPECT_LT(line.text.size(), 1000u);
        // The words lie within the first 31 characters of the id, so they survive the cut that
        // keeps a line under 1000.
        mentioned = mentioned || line.text.find("forged line") != std::string::npos;
    }
    EXPECT_TRUE(mentioned) << "the refusal names what was claimed";
}

TEST_F(RelayLimitsTest, ANicknameIsTheBackEndsDisplayNameEvenWhenThereIsNone) {
    tickets.add("ticket-N", "id-N", "");  // an account that never chose a name
    start({});
    Heard heard;
    auto nameless = client("N", heard);
    // Replaces the NameN that client() set, and has to come before connect, when the name is sent.
    nameless->setNickName(u"Sven (bot)");
    ASSERT_TRUE(nameless->connect());
    ASSERT_TRUE(pump({nameless.get()}, [&] { return heard.connected; }));
    ASSERT_TRUE(nameless->createRoom(u"r", RelayRoomOptions{2, 0, true, true}));
    ASSERT_TRUE(pump({nameless.get()}, [&] { return nameless->inRoom(); }));
    // Asks the server for its own record, since the client's view might only repeat the name it
    // chose.
    const auto room = realtime->room("r");
    ASSERT_TRUE(room);
    EXPECT_EQ(room->members.at(0).nickName, "") << "not the bot's name the client chose";
}

TEST_F(RelayLimitsTest, AFaultOfAnyLengthIsHeldToTenMinutes) {
    start({});
    Heard heardByA, heardByB;
    auto a = client("A", heardByA);
    auto b = client("B", heardByB);
    ASSERT_TRUE(a->connect() && b->connect());
    ASSERT_TRUE(pump({a.get(), b.get()}, [&] { return heardByA.connected && heardByB.connected; }));
    ASSERT_TRUE(a->createRoom(u"r", RelayRoomOptions{2, 0, true, true}));
    ASSERT_TRUE(pump({a.get(), b.get()}, [&] { return a->inRoom(); }));
    ASSERT_TRUE(b->joinRoom(u"r"));
    ASSERT_TRUE(pump({a.get(), b.get()}, [&] { return b->inRoom() && heardByA.entered; }));
    tests::HttpTestClient admin(http.port());
    // The largest 64-bit number of milliseconds overflows when turned into nanoseconds or added to
    // the present time. An end that wrapped into the past would lift the fault at once, and B
    // would hear the event.
    const auto armed = admin.postJson("/admin/realtime/fault", {{"fault", "stopAnswering"}, {"player", "id-A"},
                                                                {"milliseconds", std::numeric_limits<std::int64_t>::max()}});
    ASSERT_EQ(armed.status, 200);
    // True only means that the client took the event; the fault acts on the server.
    ASSERT_TRUE(a->raiseEvent(3, V()));
    // The condition is never met, so this runs for the full 300 ms, giving an event that does get
    // through time to arrive.
    pump({a.get(), b.get()}, [] { return false; }, 300ms);
    EXPECT_EQ(heardByB.events, 0) << "the stopped player is not heard, however long the fault";
}
