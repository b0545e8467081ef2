/*
 * Runs two chat clients against a live server shared by the whole suite and checks what each
 * client's listener is told. Calls on a client start the work; pump then services both clients
 * until a condition on the recorders holds or time runs out. Each test gets new clients and
 * recorders, and its teardown waits for the server to settle so that no connection reaches into
 * the next test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/services/ChatProtocol.h"
#include "tests/services/RelayLiveServer.h"

using namespace std::chrono_literals;
using platform::services::ChatState;
using platform::services::DisconnectCause;
using V = platform::services::RealtimeValue;
namespace Status = platform::services::ChatUserStatus;

namespace {

// Keeps what a client reports in order of arrival, so tests can wait on the counts and then
// compare the contents.
struct ChatRecorder : platform::services::ChatListener {
    struct Message {
        std::u16string sender;
        V content;
    };

    void onConnected() override { connected = true; }
    void onDisconnected(DisconnectCause cause) override {
        disconnected = true;
        lastCause = cause;
    }
    void onStatusUpdate(const std::u16string& user, int status, bool, const V&) override {
        // Status 2 of NameB becomes "NameB=2". Adding to '0' gives a digit only for statuses 0 to
        // 9.
        statuses.push_back(user + u"=" + static_cast<char16_t>(u'0' + status));
    }
    void onPrivateMessage(const std::u16string& sender, const V& content, const std::u16string&) override {
        messages.push_back({sender, content});
    }

    bool connected = false;
    bool disconnected = false;
    DisconnectCause lastCause = DisconnectCause::None;
    std::vector<std::u16string> statuses;
    std::vector<Message> messages;
};

class ChatTwoClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { shared = new tests::RelayLiveServer(); }
    static void TearDownTestSuite() {
        delete shared;
        shared = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(server.started);
        a = server.chatClient();
        b = server.chatClient();
        a->setListener(&heardByA);
        b->setListener(&heardByB);
    }

    // The clients are released here because the recorders are declared after them and would be
    // destroyed first, while the clients still have them as listeners. The release also has to
    // come before settle, which waits for the connections to end.
    void TearDown() override {
        a.reset();
        b.reset();
        EXPECT_TRUE(server.settle()) << "connections of this test still open";
    }

    // Both clients are serviced on each pass, since what one of them sends shows up in the other's
    // recorder.
    bool pump(const std::function<bool()>& done, std::chrono::milliseconds limit = 5000ms) {
        return tests::RelayLiveServer::pumpUntil([this] {
            a->service();
            b->service();
        }, done, limit);
    }

    void bothConnected() {
        ASSERT_TRUE(a->connect(u"chat-app", u"1.0", u"NameA", "ticket-A"));
        ASSERT_TRUE(b->connect(u"chat-app", u"1.0", u"NameB", "ticket-B"));
        ASSERT_TRUE(pump([&] { return heardByA.connected && heardByB.connected; }));
        EXPECT_EQ(a->state(), ChatState::ConnectedToFrontEnd);
    }

    static tests::RelayLiveServer* shared;
    // Bound when the fixture is constructed, which is after SetUpTestSuite has created the server.
    tests::RelayLiveServer& server = *shared;
    std::unique_ptr<platform::services::ChatWebSocketClient> a;
    std::unique_ptr<platform::services::ChatWebSocketClient> b;
    ChatRecorder heardByA;
    ChatRecorder heardByB;
};

tests::RelayLiveServer* ChatTwoClientTest::shared = nullptr;

}  // namespace

TEST_F(ChatTwoClientTest, FriendsPresenceFollowsSubscriptionChangesAndDisconnects) {
    bothConnected();
    ASSERT_TRUE(a->addFriends({u"NameB", u"NameC"}));
    // The wait is for the number of updates rather than their values, so a wrong status fails the
    // comparison below instead of running into the time limit.
    ASSERT_TRUE(pump([&] { return heardByA.statuses.size() == 2; }));
    EXPECT_EQ(heardByA.statuses, (std::vector<std::u16string>{u"NameB=0", u"NameC=0"})) << "not yet published";
    ASSERT_TRUE(b->setOnlineStatus(Status::Online, V()));
    ASSERT_TRUE(pump([&] { return heardByA.statuses.size() == 3; }));
    EXPECT_EQ(heardByA.statuses.back(), u"NameB=2");
    b->disconnect();
    // A's update and B's own disconnect callback reach different clients and may come in either
    // order, so both are awaited.
    ASSERT_TRUE(pump([&] { return heardByA.statuses.size() == 4 && heardByB.disconnected; }));
    EXPECT_EQ(heardByA.statuses.back(), u"NameB=0");
    EXPECT_EQ(heardByB.lastCause, DisconnectCause::DisconnectByClientLogic);
}

TEST_F(ChatTwoClientTest, APrivateMessageReachesTheTargetAndComesBackToTheSender) {
    bothConnected();
    // The explicit length 6 covers four letters, a zero character and an x. Without it the string
    // would end at the zero, and the test would not show that embedded zeros survive the trip.
    const V invite = V::ofArray({V::ofInt(0), V::ofText(u"NameB"), V::ofText(std::u16string(u"стая\0x", 6)), V::ofInt(6)});
    ASSERT_TRUE(a->sendPrivateMessage(u"NameB", invite));
    ASSERT_TRUE(pump([&] { return heardByA.messages.size() == 1 && heardByB.messages.size() == 1; }));
    for (const ChatRecorder* heard : {&heardByA, &heardByB}) {
        EXPECT_EQ(heard->messages[0].sender, u"NameA");
        EXPECT_TRUE(heard->messages[0].content == invite);
    }
}

TEST_F(ChatTwoClientTest, AnotherPlayersNameIsRefused) {
    // A true result means only that the attempt began; the refusal arrives later through
    // onDisconnected.
    ASSERT_TRUE(a->connect(u"chat-app", u"1.0", u"NameB", "ticket-A"));
    ASSERT_TRUE(pump([&] { return heardByA.disconnected; }));
    EXPECT_FALSE(heardByA.connected);
    EXPECT_EQ(heardByA.lastCause, DisconnectCause::InvalidAuthentication);
}
