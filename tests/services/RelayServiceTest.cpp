/*
 * Drives the relay service directly, without sockets or real waiting. Frames are encoded as a
 * client would send them and handed over together with a time that the test moves by hand. The
 * replies collect per session in a recording output, and take() empties a session's list, so each
 * check sees only what came since the last one. Most tests start from connected sessions, in a
 * lobby or in the two-player room, and then follow rooms, kept places, events and connection
 * faults.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/engine/TextEncoding.h"
#include "platform/services/RelayProtocol.h"
#include "services/relay/RelayService.h"
#include "tests/services/RelayTestSupport.h"
#include "tests/support/LogCapture.h"

using namespace std::chrono_literals;
using platform::services::RealtimeCodec;
using platform::services::RealtimeMessage;
using services::relay::RelayService;
using services::relay::SessionId;
using V = platform::services::RealtimeValue;
namespace Op = platform::services::RelayOp;
namespace Err = platform::services::RelayError;

namespace {

V text(const std::string& s) { return V::ofText(platform::engine::fromUtf8(s)); }

// Comparing the whole list of codes checks order and number too: an extra message fails the test
// just as a missing one does.
std::vector<uint8_t> codesOf(const std::vector<RealtimeMessage>& messages) {
    std::vector<uint8_t> codes;
    for (const auto& m : messages) codes.push_back(m.code);
    return codes;
}

// The error code of the one failed operation among the messages, 0 when none failed.
int32_t failureIn(const std::vector<RealtimeMessage>& messages) {
    // Stops at the first failure. The error code is the second item of the message.
    for (const auto& m : messages)
        if (m.code == Op::OperationFailed) return *m.items[1].asInt();
    return 0;
}

// Joins the service to a recording output and a fake ticket check. The helpers that connect or
// fill a room also take the replies they cause, so a test begins with empty lists.
class RelayServiceTest : public ::testing::Test {
protected:
    // These three stand for the players with tickets. Tests that need a second connection of a
    // player use other numbers, such as 20.
    static constexpr SessionId A = 1, B = 2, C = 3;

    RelayServiceTest() : relay(output, tickets, settings()) {
        // Session A's ticket "ticket-A" belongs to player "id-A" with the name "NameA", and
        // connect() builds the same texts.
        for (const char* p : {"A", "B", "C"}) tickets.add(std::string("ticket-") + p, std::string("id-") + p, std::string("Name") + p);
    }

    static services::relay::RelaySettings settings() {
        services::relay::RelaySettings s;
        // The silence tests move time in steps of 2 min, so the limit is passed at the third step,
        // after 6 min.
        s.clientTimeout = 5min;
        return s;
    }

    // Sends real encoded bytes, so the service's decoding is tested along with its answers.
    void send(SessionId s, uint8_t code, std::vector<V> items = {}) {
        relay.received(s, RealtimeCodec::encode(RealtimeMessage{code, std::move(items)}), now);
    }

    // Session A is player "A", and so on.
    void connect(SessionId s) {
        // Session 2 gives 'A' + 2 - 1 = 'B'. This works only for A, B and C, as no other letter
        // has a ticket.
        const std::string p(1, static_cast<char>('A' + s - 1));
        relay.opened(s, now);
        send(s, Op::Authenticate, {text("id-" + p), text("Name" + p), text("ticket-" + p), text("1.0")});
        ASSERT_EQ(codesOf(output.take(s)), std::vector<uint8_t>{Op::Authenticated});
    }

    void connectInLobby(SessionId s, const std::string& lobby = "English") {
        connect(s);
        send(s, Op::JoinLobby, {text(lobby)});
        ASSERT_EQ(codesOf(output.take(s)), std::vector<uint8_t>{Op::LobbyJoined});
    }

    void create(SessionId s, const std::string& name, int maxPlayers = 2, int ttlMs = 90000, bool visible = true, bool open = true) {
        send(s, Op::CreateRoom, {text(name), V::ofInt(maxPlayers), V::ofInt(ttlMs), V::ofBool(visible), V::ofBool(open)});
    }

    // A and B in the two-player room "r" with kept places of 90 s; A is the master.
    void twoInRoom(int ttlMs = 90000) {
        connectInLobby(A);
        connectInLobby(B);
        create(A, "r", 2, ttlMs);
        send(B, Op::JoinRoom, {text("r")});
        // Drops the messages about creating and joining, so that tests see only what follows.
        output.take(A);
        output.take(B);
    }

    // The first item is the event's own code and the content comes after it. Without content, a
    // single item is sent.
    void event(SessionId s, uint8_t code, std::vector<V> content = {}) {
        std::vector<V> items{V::ofByte(code)};
        for (auto& c : content) items.push_back(std::move(c));
        send(s, Op::RaiseEvent, std::move(items));
    }

    tests::RecordingOutput output;
    tests::FakeSessionCheck tickets;
    // Built from output and tickets, so it must stay declared after them.
    RelayService relay;
    // The service learns the time only from the calls it gets. After moving this, a test has to
    // call tick() for time-outs, kept places and delays to take effect.
    RelayService::Clock::time_point now = RelayService::Clock::time_point{} + 1h;
};

}  // namespace

TEST_F(RelayServiceTest, OnlyTheTicketsOwnPlayerAndNameMayConnect) {
    struct Case {
        const char* what;
        const char* player;
        const char* name;
        const char* ticket;
        bool accepted;
    };
    const Case cases[] = {
        {"own ticket", "id-A", "NameA", "ticket-A", true},
        {"another player's id", "id-B", "NameB", "ticket-A", false},
        {"another player's name", "id-A", "NameB", "ticket-A", false},
        {"unknown ticket", "id-A", "NameA", "forged", false},
    };
    // Each case gets a session of its own, 11 to 14, so a refused one cannot disturb the next.
    SessionId s = 10;
    for (const Case& c : cases) {
        ++s;
        relay.opened(s, now);
        send(s, Op::Authenticate, {text(c.player), text(c.name), text(c.ticket), text("1.0")});
        const auto got = output.take(s);
        ASSERT_EQ(got.size(), 1u) << c.what;
        if (c.accepted) {
            EXPECT_EQ(got[0].code, Op::Authenticated) << c.what;
        } else {
            EXPECT_EQ(got[0].code, Op::Disconnecting) << c.what;
            // Reason 7 stands for a refused sign-in. The session is told first and then closed.
            EXPECT_EQ(*got[0].items[0].asInt(), 7) << c.what;
            EXPECT_TRUE(output.closed.count(s)) << c.what;
        }
    }
}

TEST_F(RelayServiceTest, RandomJoinFindsOnlyVisibleOpenRoomsOfTheLobbyWithAFreePlace) {
    connectInLobby(A);
    connectInLobby(B);
    connectInLobby(C, "Bulgarian");
    send(B, Op::JoinRandomRoom);
    EXPECT_EQ(failureIn(output.take(B)), Err::NoRandomMatchFound) << "no room yet";

    // Created invisible and with no kept places, so that it disappears when A leaves below.
    create(A, "hidden", 2, 0, false);
    const auto created = output.take(A);
    ASSERT_EQ(codesOf(created), std::vector<uint8_t>{Op::RoomJoined});
    // Item 2 of the answer is the master's actor number, and the first player in a room is actor
    // 1.
    EXPECT_EQ(*created[0].items[2].asInt(), 1) << "the creator is the master";
    send(B, Op::JoinRandomRoom);
    EXPECT_EQ(failureIn(output.take(B)), Err::NoRandomMatchFound) << "an invite room is never found at random";

    // A must leave first, since a session in a room may not create another.
    send(A, Op::LeaveRoom, {V::ofBool(true)});
    create(A, "open");
    output.take(A);
    send(C, Op::JoinRandomRoom);
    EXPECT_EQ(failureIn(output.take(C)), Err::NoRandomMatchFound) << "another lobby's room";
    send(B, Op::JoinRandomRoom);
    const auto joined = output.take(B);
    ASSERT_EQ(codesOf(joined), std::vector<uint8_t>{Op::RoomJoined});
    EXPECT_EQ(*joined[0].items[0].asText(), u"open");
    // Item 7 lists the players, the one who has just joined included.
    EXPECT_EQ(joined[0].items[7].asArray()->size(), 2u);
    EXPECT_EQ(codesOf(output.take(A)), std::vector<uint8_t>{Op::PlayerEntered});

    // C moves into the room's own lobby, so the lobby no longer explains a refusal and only the
    // missing free place is left.
    send(C, Op::JoinLobby, {text("English")});
    output.take(C);
    send(C, Op::JoinRandomRoom);
    EXPECT_EQ(failureIn(output.take(C)), Err::NoRandomMatchFound) << "the room is full";
}

TEST_F(RelayServiceTest, JoinByNameAnswersTheRoomsState) {
    connectInLobby(A);
    connectInLobby(B);
    connectInLobby(C);
    send(C, Op::JoinRoom, {text("nowhere")});
    EXPECT_EQ(failureIn(output.take(C)), Err::GameDoesNotExist);

    create(A, "r");
    output.take(A);
    // Closed while a place is still free, so the refusal can only come from the closing.
    send(A, Op::SetRoomOpen, {V::ofBool(false)});
    send(B, Op::JoinRoom, {text("r")});
    EXPECT_EQ(failureIn(output.take(B)), Err::GameClosed);

    send(A, Op::SetRoomOpen, {V::ofBool(true)});
    send(B, Op::JoinRoom, {text("r")});
    EXPECT_EQ(codesOf(output.take(B)), std::vector<uint8_t>{Op::RoomJoined});
    // The room is open again but holds its two players, so the answer changes from closed to full.
    send(C, Op::JoinRoom, {text("r")});
    EXPECT_EQ(failureIn(output.take(C)), Err::GameFull);

    create(C, "r");
    EXPECT_EQ(failureIn(output.take(C)), Err::GameIdAlreadyExists);
}

TEST_F(RelayServiceTest, BadRoomOptionsAreRefusedAndTheSessionGoesOn) {
    connectInLobby(A);
    struct Case {
        const char* what;
        std::string name;
        int maxPlayers;
        int ttlMs;
    };
    const Case cases[] = {
        {"negative player count", "r", -1, 0},
        {"more players than a room holds", "r", 17, 0},
        {"negative time-to-live", "r", 2, -5},
        {"name too long", std::string(129, 'x'), 2, 0},
    };
    for (const Case& c : cases) {
        // One session tries all the options. Had a bad one created a room, the next case would be
        // refused for another reason.
        create(A, c.name, c.maxPlayers, c.ttlMs);
        EXPECT_EQ(failureIn(output.take(A)), Err::InvalidOperation) << c.what;
    }
    create(A, "r", 2, 24 * 3600 * 1000);
    EXPECT_EQ(codesOf(output.take(A)), std::vector<uint8_t>{Op::RoomJoined});
    // A day is asked for and 10 min are given: too long a time is cut down, not refused as a
    // negative one is.
    EXPECT_EQ(relay.room("r")->playerTtl, 10min) << "kept places are bounded";
    create(A, "other");
    EXPECT_EQ(failureIn(output.take(A)), Err::OperationNotAllowedInCurrentState) << "already in a room";
}

TEST_F(RelayServiceTest, ALeaverKeepsAnInactivePlaceForTheTimeToLive) {
    twoInRoom();
    connectInLobby(C);
    // True asks to keep the place. With the room's 90 s B becomes inactive, and the others hear
    // this in the second item of PlayerLeft.
    send(B, Op::LeaveRoom, {V::ofBool(true)});
    EXPECT_EQ(codesOf(output.take(B)), std::vector<uint8_t>{Op::LeftRoom});
    const auto left = output.take(A);
    ASSERT_EQ(codesOf(left), std::vector<uint8_t>{Op::PlayerLeft});
    EXPECT_EQ(*left[0].items[0].asInt(), 2);
    EXPECT_EQ(left[0].items[1].asBool(), true);

    // One active and one inactive member fill a room of two.
    send(C, Op::JoinRandomRoom);
    EXPECT_EQ(failureIn(output.take(C)), Err::NoRandomMatchFound) << "the inactive place still counts";

    // One second short of the 90 s, so the place must still be there after the tick.
    now += 89s;
    relay.tick(now);
    send(B, Op::JoinRoom, {text("r")});
    const auto rejoined = output.take(B);
    ASSERT_EQ(codesOf(rejoined), std::vector<uint8_t>{Op::RoomJoined});
    // B comes back as actor 2 and takes the old place, so the room still has two members and not
    // three.
    EXPECT_EQ(*rejoined[0].items[1].asInt(), 2) << "a join by name into one's own kept place is a rejoin";
    EXPECT_EQ(codesOf(output.take(A)), std::vector<uint8_t>{Op::PlayerEntered});
    EXPECT_EQ(relay.room("r")->members.size(), 2u);
}

TEST_F(RelayServiceTest, ARejoinAfterTheTimeToLiveIsRefused) {
    twoInRoom();
    send(B, Op::LeaveRoom, {V::ofBool(true)});
    output.take(B);
    // One second past the 90 s: the tick removes the place, although the room lives on with A.
    now += 91s;
    relay.tick(now);
    send(B, Op::RejoinRoom, {text("r")});
    EXPECT_EQ(failureIn(output.take(B)), Err::GameClosed);
    EXPECT_EQ(relay.room("r")->members.size(), 1u);
}

TEST_F(RelayServiceTest, TheRoomDisappearsWithItsLastActiveMember) {
    twoInRoom();
    send(B, Op::LeaveRoom, {V::ofBool(true)});
    // No time has passed, so both places could still be kept, but a room with no active member
    // goes at once.
    send(A, Op::LeaveRoom, {V::ofBool(true)});
    EXPECT_FALSE(relay.room("r"));
    output.take(B);
    send(B, Op::RejoinRoom, {text("r")});
    // The answer differs from that for an expired place: here the room itself is gone.
    EXPECT_EQ(failureIn(output.take(B)), Err::GameDoesNotExist);
}

TEST_F(RelayServiceTest, WithoutATimeToLiveALeaverLosesThePlace) {
    twoInRoom(0);
    // Asking to keep the place does not help in a room whose time-to-live is 0: B is removed and A
    // hears false.
    send(B, Op::LeaveRoom, {V::ofBool(true)});
    const auto left = output.take(A);
    ASSERT_EQ(codesOf(left), std::vector<uint8_t>{Op::PlayerLeft});
    EXPECT_EQ(left[0].items[1].asBool(), false);
    EXPECT_EQ(relay.room("r")->members.size(), 1u);
}

TEST_F(RelayServiceTest, ALostConnectionKeepsThePlaceAndAReconnectRejoinsIt) {
    twoInRoom();
    // A connection that ends without a leave is treated like a leave that keeps the place.
    relay.closed(B, now);
    const auto left = output.take(A);
    ASSERT_EQ(codesOf(left), std::vector<uint8_t>{Op::PlayerLeft});
    EXPECT_EQ(left[0].items[1].asBool(), true);

    // The place belongs to the player and not to the connection, so a new session with B's ticket
    // can take it.
    const SessionId again = 20;
    relay.opened(again, now);
    send(again, Op::Authenticate, {text("id-B"), text("NameB"), text("ticket-B"), text("1.0")});
    send(again, Op::RejoinRoom, {text("r")});
    EXPECT_EQ(codesOf(output.take(again)), (std::vector<uint8_t>{Op::Authenticated, Op::RoomJoined}));
    EXPECT_EQ(codesOf(output.take(A)), std::vector<uint8_t>{Op::PlayerEntered});
}

TEST_F(RelayServiceTest, ANewConnectionOfThePlayerReplacesTheOldOne) {
    twoInRoom();
    const SessionId again = 20;
    relay.opened(again, now);
    send(again, Op::Authenticate, {text("id-B"), text("NameB"), text("ticket-B"), text("1.0")});
    // Signing in again is enough to end the old session, with reason 5. B's place is kept
    // meanwhile, so the join below works although the room holds only two.
    const auto old = output.take(B);
    ASSERT_EQ(codesOf(old), std::vector<uint8_t>{Op::Disconnecting});
    EXPECT_EQ(*old[0].items[0].asInt(), 5);
    send(again, Op::JoinRoom, {text("r")});
    EXPECT_EQ(codesOf(output.take(again)), (std::vector<uint8_t>{Op::Authenticated, Op::RoomJoined}));
}

TEST_F(RelayServiceTest, EventsGoToTheOtherActiveMembersInOrderAndAreNeverStored) {
    connectInLobby(A);
    connectInLobby(B);
    connectInLobby(C);
    create(A, "r", 3);
    send(B, Op::JoinRoom, {text("r")});
    send(C, Op::JoinRoom, {text("r")});
    for (SessionId s : {A, B, C}) output.take(s);

    event(A, 2, {V::ofArray({V::ofText(u"ж")})});
    event(A, 3);
    // C leaves between two events, which shows the order: B gets the leave before event 5, and C
    // does not get event 5 at all.
    send(C, Op::LeaveRoom, {V::ofBool(true)});
    event(A, 5);
    EXPECT_EQ(codesOf(output.take(A)), std::vector<uint8_t>{Op::PlayerLeft}) << "never back to the sender";
    const auto atB = output.take(B);
    ASSERT_EQ(codesOf(atB), (std::vector<uint8_t>{Op::Event, Op::Event, Op::PlayerLeft, Op::Event}));
    // A delivered event holds its code, the sender's actor number and then the content, if there
    // was some.
    EXPECT_EQ(atB[0].items[0].asByte(), 2);
    EXPECT_EQ(atB[0].items[1].asInt(), 1) << "the sender's actor";
    EXPECT_TRUE(atB[0].items[2] == V::ofArray({V::ofText(u"ж")}));
    EXPECT_EQ(atB[1].items.size(), 2u) << "an event without content stays without";
    EXPECT_EQ(atB[3].items[0].asByte(), 5);

    EXPECT_EQ(codesOf(output.take(C)), (std::vector<uint8_t>{Op::Event, Op::Event, Op::LeftRoom}));
    send(C, Op::JoinRoom, {text("r")});
    EXPECT_EQ(codesOf(output.take(C)), std::vector<uint8_t>{Op::RoomJoined}) << "what was missed is not replayed";
}

TEST_F(RelayServiceTest, TheMasterRoleMovesToTheNextActiveMember) {
    twoInRoom();
    send(A, Op::LeaveRoom, {V::ofBool(true)});
    output.take(A);
    const auto atB = output.take(B);
    // The others first hear who left and then who is master, here actor 2.
    ASSERT_EQ(codesOf(atB), (std::vector<uint8_t>{Op::PlayerLeft, Op::MasterChanged}));
    EXPECT_EQ(*atB[1].items[0].asInt(), 2);
    send(A, Op::JoinRoom, {text("r")});
    const auto back = output.take(A);
    ASSERT_EQ(codesOf(back), std::vector<uint8_t>{Op::RoomJoined});
    // A returns into the kept place as actor 1, but the answer still names actor 2 as master.
    EXPECT_EQ(*back[0].items[2].asInt(), 2) << "a rejoin does not take the role back";
}

TEST_F(RelayServiceTest, TheMastersSceneReachesTheOthersAndLateJoiners) {
    twoInRoom();
    send(B, Op::SetScene, {text("InGame")});
    EXPECT_EQ(failureIn(output.take(B)), Err::OperationNotAllowedInCurrentState) << "only the master";
    send(A, Op::SetScene, {text("InGame")});
    const auto atB = output.take(B);
    ASSERT_EQ(codesOf(atB), std::vector<uint8_t>{Op::SceneChanged});
    EXPECT_EQ(*atB[0].items[0].asText(), u"InGame");
    // The master gets no copy of its own scene change.
    EXPECT_TRUE(output.take(A).empty());

    send(B, Op::LeaveRoom, {V::ofBool(true)});
    send(B, Op::JoinRoom, {text("r")});
    const auto rejoined = output.take(B);
    // The list also holds the answer to the leave, so the join is looked up at the end.
    ASSERT_EQ(rejoined.back().code, Op::RoomJoined);
    // Item 8 carries the current scene, so a player who was away when it was set still learns it.
    EXPECT_EQ(*rejoined.back().items[8].asText(), u"InGame");
}

TEST_F(RelayServiceTest, AMalformedMessageDisconnectsOnlyItsSender) {
    struct Case {
        const char* what;
        std::string frame;
    };
    // Only the first cannot be decoded. The others are well-formed messages whose types or
    // operation the service does not accept, and they must end the same way.
    const Case cases[] = {
        {"undecodable bytes", std::string("\x08\x05", 2)},
        {"event code of the wrong type", RealtimeCodec::encode({Op::RaiseEvent, {V::ofInt(2)}})},
        {"join with a number for a name", RealtimeCodec::encode({Op::JoinRoom, {V::ofInt(3)}})},
        {"unknown operation", RealtimeCodec::encode({77, {}})},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so that an earlier warning cannot satisfy the check.
        tests::LogCapture log;
        twoInRoom();
        relay.received(B, c.frame, now);
        const auto atB = output.take(B);
        ASSERT_EQ(codesOf(atB), std::vector<uint8_t>{Op::Disconnecting}) << c.what;
        EXPECT_EQ(*atB[0].items[0].asInt(), 5) << c.what;
        // True marks a close with a notice, while a cut connection is recorded as false.
        EXPECT_TRUE(output.closed.at(B)) << "closed cleanly: " << c.what;
        EXPECT_TRUE(log.contains(platform::engine::LogLevel::Warning, "malformed")) << c.what;
        EXPECT_EQ(codesOf(output.take(A)), std::vector<uint8_t>{Op::PlayerLeft}) << c.what;
        event(A, 1);
        EXPECT_TRUE(output.take(B).empty()) << c.what;
        ASSERT_TRUE(relay.room("r")) << c.what;
        // Clears up for the next case, which calls twoInRoom() again: A leaves for good, so the
        // room goes, and both the connection and the recorded output are reset.
        send(A, Op::LeaveRoom, {V::ofBool(false)});
        relay.closed(A, now);
        output.frames.clear();
        output.closed.clear();
    }
}

TEST_F(RelayServiceTest, ASilentConnectionIsDroppedAsAServerTimeout) {
    twoInRoom();
    // A pings at 2, 4 and 6 min, while B was last heard at 0. Only the third tick lies past the 5
    // min, so A gets its three answers before it hears that B left.
    for (int i = 0; i < 3; ++i) {
        now += 2min;
        send(A, Op::Ping, {V::ofInt(i)});
        relay.tick(now);
    }
    const auto atB = output.take(B);
    ASSERT_EQ(codesOf(atB), std::vector<uint8_t>{Op::Disconnecting});
    // Reason 3 is the server's time-out, distinct from the 5 of a malformed message.
    EXPECT_EQ(*atB[0].items[0].asInt(), 3);
    EXPECT_EQ(codesOf(output.take(A)), (std::vector<uint8_t>{Op::Pong, Op::Pong, Op::Pong, Op::PlayerLeft}))
        << "A, which pings, stays";
}

TEST_F(RelayServiceTest, FaultsDropOrDelayTheNextEventAndKeepTheOrder) {
    twoInRoom();
    // Applies to one event: 2 is lost and 3 arrives as usual.
    relay.dropNextEvent("id-A", "id-B");
    event(A, 2, {V::ofArray({V::ofText(u"a")})});
    event(A, 3);
    auto atB = output.take(B);
    ASSERT_EQ(atB.size(), 1u);
    EXPECT_EQ(atB[0].items[0].asByte(), 3);

    // Only event 5 is delayed, but 7 has to wait behind it, or it would overtake. At 499 ms
    // nothing is out, and at 500 ms both come in order.
    relay.delayNextEvent("id-A", "id-B", 500ms);
    event(A, 5);
    event(A, 7, {V::ofArray({V::ofText(u"hi")})});
    event(B, 1);
    EXPECT_EQ(output.take(A).size(), 1u) << "the other direction is not held";
    EXPECT_TRUE(output.take(B).empty());
    now += 499ms;
    relay.tick(now);
    EXPECT_TRUE(output.take(B).empty());
    now += 1ms;
    relay.tick(now);
    atB = output.take(B);
    ASSERT_EQ(atB.size(), 2u);
    EXPECT_EQ(atB[0].items[0].asByte(), 5);
    EXPECT_EQ(atB[1].items[0].asByte(), 7);
}

TEST_F(RelayServiceTest, ACutConnectionDropsAtOnceAndKeepsThePlace) {
    twoInRoom();
    EXPECT_TRUE(relay.cutConnection("id-B", now));
    EXPECT_FALSE(output.closed.at(B)) << "not a clean close";
    EXPECT_TRUE(output.take(B).empty()) << "no notice, as after a network fault";
    EXPECT_EQ(codesOf(output.take(A)), std::vector<uint8_t>{Op::PlayerLeft});
    // B has no connection left to cut, so the second call reports false.
    EXPECT_FALSE(relay.cutConnection("id-B", now));
}

TEST_F(RelayServiceTest, AStoppedConnectionHearsAndAnswersNothingForAWhile) {
    twoInRoom();
    // What is sent during the stop is lost and not held back: after 3 s only the new ping and
    // event 5 come through.
    relay.stopAnswering("id-B", 3s, now);
    event(A, 2, {V::ofArray({V::ofText(u"a")})});
    send(B, Op::Ping, {V::ofInt(1)});
    event(B, 3);
    EXPECT_TRUE(output.take(B).empty());
    EXPECT_TRUE(output.take(A).empty());
    now += 3s;
    relay.tick(now);
    send(B, Op::Ping, {V::ofInt(2)});
    event(A, 5);
    EXPECT_EQ(codesOf(output.take(B)), (std::vector<uint8_t>{Op::Pong, Op::Event}));

    // Longer than the 5 min time-out. B's pings do not count as signs of life during the stop, so
    // the tick at 6 min drops it.
    relay.stopAnswering("id-B", 10min, now);
    for (int i = 0; i < 3; ++i) {
        now += 2min;
        send(A, Op::Ping, {V::ofInt(i)});
        send(B, Op::Ping, {V::ofInt(i)});
        relay.tick(now);
    }
    // Members keep their order, so B is the second. Its kept place has only just begun to run, so
    // it is still listed but inactive.
    EXPECT_FALSE(relay.room("r")->members[1].active) << "dropped as silent once past the time-out";
}
