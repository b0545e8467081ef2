/*
 * Drives the chat service directly, without sockets: each operation is encoded by RealtimeCodec,
 * handed to the service with an explicit time, and the replies are read back from a recording
 * output. The fixture shares that output, a fake ticket check and a hand-moved clock among its
 * helpers, so deadlines pass without real waiting. A test signs sessions in, sends operations and
 * compares what each session was sent. Taking a session's output also empties it, so earlier
 * replies have to be taken before a check that expects only new ones.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/engine/TextEncoding.h"
#include "platform/services/ChatProtocol.h"
#include "services/chat/ChatService.h"
#include "tests/services/RelayTestSupport.h"
#include "tests/support/LogCapture.h"

using namespace std::chrono_literals;
using platform::services::RealtimeCodec;
using platform::services::RealtimeMessage;
using services::chat::ChatService;
using services::relay::SessionId;
using V = platform::services::RealtimeValue;
namespace Op = platform::services::ChatOp;

namespace {

V text(const std::string& s) { return V::ofText(platform::engine::fromUtf8(s)); }

// The two fields of a StatusUpdate that the presence tests compare. The defaulted equality lets
// whole vectors be compared, so the order and number of updates are checked along with their
// values.
struct Status {
    std::u16string user;
    int status;
    bool operator==(const Status&) const = default;
};

// Messages with other codes are skipped, so a caller can pass everything it took. Item 0 has to be
// text and item 1 an integer, because both are dereferenced directly.
std::vector<Status> statusesIn(const std::vector<RealtimeMessage>& messages) {
    std::vector<Status> found;
    for (const auto& m : messages)
        if (m.code == Op::StatusUpdate) found.push_back({*m.items[0].asText(), *m.items[1].asInt()});
    return found;
}

class ChatServiceTest : public ::testing::Test {
protected:
    // The ids start at 1 because connect turns them into letters by counting from 'A'.
    static constexpr SessionId A = 1, B = 2, C = 3;

    ChatServiceTest() : chat(output, tickets, settings()) {
        for (const char* p : {"A", "B", "C"}) tickets.add(std::string("ticket-") + p, std::string("id-") + p, std::string("Name") + p);
    }

    static services::chat::ChatSettings settings() {
        services::chat::ChatSettings s;
        s.appId = "chat-app";
        return s;
    }

    // The message passes through the real encoder, so the service has to decode it as it would a
    // client's bytes.
    void send(SessionId s, uint8_t code, std::vector<V> items = {}) {
        chat.received(s, RealtimeCodec::encode(RealtimeMessage{code, std::move(items)}), now);
    }

    // Names and tickets follow from the id: session 2 gives 'A' + 2 - 1 = 'B', hence NameB with
    // ticket-B. Taking the Connected reply leaves the session's output empty for the test. A
    // failed assertion here returns from this helper only, not from the calling test.
    void connect(SessionId s) {
        const std::string p(1, static_cast<char>('A' + s - 1));
        chat.opened(s, now);
        send(s, Op::Authenticate, {text("chat-app"), text("1.0"), text("Name" + p), text("ticket-" + p)});
        ASSERT_EQ(output.take(s).at(0).code, Op::Connected);
    }

    // Output and tickets are declared before chat because members are initialized in declaration
    // order and chat's constructor is given both.
    tests::RecordingOutput output;
    tests::FakeSessionCheck tickets;
    ChatService chat;
    // Time stands still unless a test adds to this value.
    ChatService::Clock::time_point now = ChatService::Clock::time_point{} + 1h;
};

}  // namespace

TEST_F(ChatServiceTest, TheUserIdMustBeTheTicketsDisplayName) {
    struct Case {
        const char* what;
        const char* appId;
        const char* user;
        const char* ticket;
        bool accepted;
    };
    // Each refused row differs from the accepted first row in a single field, so a wrong result
    // points at the check for that field.
    const Case cases[] = {
        {"own name", "chat-app", "NameA", "ticket-A", true},
        {"another player's name", "chat-app", "NameB", "ticket-A", false},
        {"unknown ticket", "chat-app", "NameA", "nope", false},
        {"another app", "other-app", "NameA", "ticket-A", false},
    };
    // Each row gets its own session id, 11 to 14, so one row's outcome is never read from another
    // row's output.
    SessionId s = 10;
    for (const Case& c : cases) {
        chat.opened(++s, now);
        send(s, Op::Authenticate, {text(c.appId), text("1.0"), text(c.user), text(c.ticket)});
        const auto got = output.take(s);
        ASSERT_EQ(got.size(), 1u) << c.what;
        EXPECT_EQ(got[0].code, c.accepted ? Op::Connected : Op::Disconnecting) << c.what;
        // The reason is 7 whether the name, the ticket or the app was wrong.
        if (!c.accepted) {
            EXPECT_EQ(*got[0].items[0].asInt(), 7) << c.what;
        }
    }
}

TEST_F(ChatServiceTest, PresenceIsReportedOnSubscriptionOnChangeAndAsOfflineOnDisconnect) {
    connect(A);
    connect(B);
    // B publishes before A subscribes, so the answer to AddFriends has to carry the current status
    // 2. C is not connected yet and is reported as 0.
    send(B, Op::SetStatus, {V::ofInt(2)});
    send(A, Op::AddFriends, {V::ofTexts({u"NameB", u"NameC"})});
    EXPECT_EQ(statusesIn(output.take(A)), (std::vector<Status>{{u"NameB", 2}, {u"NameC", 0}}));

    connect(C);
    // A status sent with a second item reaches the follower with item 2 true and the text in item
    // 3.
    send(C, Op::SetStatus, {V::ofInt(6), text("in a match")});
    const auto change = output.take(A);
    EXPECT_EQ(statusesIn(change), (std::vector<Status>{{u"NameC", 6}}));
    EXPECT_EQ(change[0].items[2].asBool(), true);
    EXPECT_TRUE(change[0].items[3] == text("in a match"));
    EXPECT_TRUE(output.take(B).empty()) << "B follows nobody";

    // B sends nothing before it goes; the service itself turns the closed connection into status 0
    // for B's followers.
    chat.closed(B, now);
    EXPECT_EQ(statusesIn(output.take(A)), (std::vector<Status>{{u"NameB", 0}}));

    send(A, Op::RemoveFriends, {V::ofTexts({u"NameC"})});
    send(C, Op::SetStatus, {V::ofInt(3)});
    EXPECT_TRUE(output.take(A).empty()) << "no longer followed";
}

TEST_F(ChatServiceTest, PrivateMessagesReachTheTargetWithACopyToTheSender) {
    connect(A);
    connect(B);
    const V invite = V::ofArray({V::ofInt(0), text("NameB"), text("room-1"), V::ofInt(6)});
    send(A, Op::SendPrivate, {text("NameB"), invite});
    // SendPrivate carries just a target and the content, so the sender name in item 0 has to come
    // from the sign-in. Both sides get the same content in item 2.
    for (SessionId s : {A, B}) {
        const auto got = output.take(s);
        ASSERT_EQ(got.size(), 1u) << s;
        EXPECT_EQ(got[0].code, Op::PrivateMessage);
        EXPECT_EQ(*got[0].items[0].asText(), u"NameA") << "the sender as the service knows it";
        EXPECT_TRUE(got[0].items[2] == invite);
    }
    send(A, Op::SendPrivate, {text("NameC"), V::ofArray({V::ofInt(1)})});
    EXPECT_EQ(output.take(A).size(), 1u) << "an absent target: only the copy";
}

TEST_F(ChatServiceTest, AMalformedMessageDisconnectsOnlyItsSender) {
    tests::LogCapture log;
    connect(A);
    connect(B);
    // A follows B so that B's removal becomes visible to A; the first status report is then
    // discarded.
    send(A, Op::AddFriends, {V::ofTexts({u"NameB"})});
    output.take(A);
    // The frame itself decodes, but the target is an integer where SendPrivate needs text.
    send(B, Op::SendPrivate, {V::ofInt(5), V::ofInt(1)});
    const auto atB = output.take(B);
    ASSERT_EQ(atB.size(), 1u);
    EXPECT_EQ(atB[0].code, Op::Disconnecting);
    EXPECT_EQ(*atB[0].items[0].asInt(), 5);
    EXPECT_TRUE(output.closed.at(B));
    EXPECT_TRUE(log.contains(platform::engine::LogLevel::Warning, "malformed"));
    // B never set a status, yet its removal is still reported to A as 0.
    EXPECT_EQ(statusesIn(output.take(A)), (std::vector<Status>{{u"NameB", 0}}));
    // A's session still accepts operations, and the count of 1 shows that B's session is gone.
    send(A, Op::SetStatus, {V::ofInt(2)});
    EXPECT_EQ(chat.sessionCount(), 1u);
}

TEST_F(ChatServiceTest, AnotherAccountOfTheSameNameGetsNeitherTheMessagesNorThePresence) {
    constexpr SessionId D = 4;
    tickets.add("ticket-D", "id-D", "NameA");  // a stranger who renamed the account to A's name
    // Friendship is listed by account id and in both directions, so sharing the name NameA gives
    // id-D no friends.
    tickets.befriendOnly({{"id-A", {"id-B"}}, {"id-B", {"id-A"}}});
    connect(A);
    connect(B);
    // D signs in by hand because connect would derive NameD from id 4.
    chat.opened(D, now);
    send(D, Op::Authenticate, {text("chat-app"), text("1.0"), text("NameA"), text("ticket-D")});
    ASSERT_EQ(output.take(D).at(0).code, Op::Connected);
    EXPECT_FALSE(output.closed.count(A)) << "the real A stays connected";

    send(B, Op::SetStatus, {V::ofInt(2)});
    // D and A ask about the same name while B's status is 2: D is told 0 and A is told 2, so the
    // answer depends on who asks.
    send(D, Op::AddFriends, {V::ofTexts({u"NameB"})});
    EXPECT_EQ(statusesIn(output.take(D)), (std::vector<Status>{{u"NameB", 0}})) << "no friend of B sees B online";
    send(A, Op::AddFriends, {V::ofTexts({u"NameB"})});
    EXPECT_EQ(statusesIn(output.take(A)), (std::vector<Status>{{u"NameB", 2}}));

    // Two sessions answer to NameA here, and friendship with B decides which of them gets the
    // message.
    send(B, Op::SendPrivate, {text("NameA"), V::ofArray({V::ofInt(0), text("NameA"), text("room-1"), V::ofInt(0)})});
    EXPECT_EQ(output.take(A).size(), 1u) << "B's friend A gets the invite";
    EXPECT_TRUE(output.take(D).empty()) << "the namesake gets nothing";
    output.take(B);  // B's own copy
    send(D, Op::SendPrivate, {text("NameB"), V::ofArray({V::ofInt(1)})});
    EXPECT_TRUE(output.take(B).empty()) << "nor can it write to B";
    // Whatever D was sent for its own attempt is discarded, so the last check sees just the effect
    // of B's status change.
    output.take(D);
    send(B, Op::SetStatus, {V::ofInt(3)});
    EXPECT_TRUE(output.take(D).empty());
}

TEST_F(ChatServiceTest, ConnectionsThatNeverSignInOrComePastTheLimitAreDropped) {
    services::chat::ChatSettings small = settings();
    small.maxConnections = 2;
    small.signInDeadline = 1s;
    // The long client timeout rules out inactivity, so the sign-in deadline is what has to drop B.
    small.clientTimeout = 1h;
    ChatService limited(output, tickets, small);
    limited.opened(A, now);
    limited.opened(B, now);
    limited.opened(C, now);
    // The third connection is refused within opened itself, before any tick, and does not count as
    // a session.
    const auto refused = output.take(C);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].code, Op::Disconnecting);
    EXPECT_EQ(*refused[0].items[0].asInt(), 8) << "MaxCcuReached";
    EXPECT_EQ(limited.sessionCount(), 2u);

    limited.received(A, RealtimeCodec::encode(RealtimeMessage{Op::Authenticate, {text("chat-app"), text("1.0"), text("NameA"), text("ticket-A")}}), now);
    output.take(A);
    // Five steps of 300 ms pass the 1 s deadline on the fourth, at 1200 ms. Pings must not extend
    // the deadline. They may be answered before the drop, so the check looks at the last message,
    // and a ping after the drop must add nothing behind it.
    for (int i = 0; i < 5; ++i) {
        now += 300ms;
        limited.received(B, RealtimeCodec::encode(RealtimeMessage{Op::Ping, {V::ofInt(i)}}), now);  // pings, never signs in
        limited.tick(now);
    }
    const auto dropped = output.take(B);
    ASSERT_FALSE(dropped.empty());
    EXPECT_EQ(dropped.back().code, Op::Disconnecting);
    EXPECT_EQ(*dropped.back().items[0].asInt(), 7);
    EXPECT_EQ(limited.sessionCount(), 1u) << "the signed-in user stays";
}
