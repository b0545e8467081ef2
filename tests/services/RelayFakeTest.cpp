/*
 * Pins down how the in-memory relay and chat behave, since other tests can rely on it. Scripted
 * reports are queued and reach the listeners only in service(), in the order they were scripted.
 * Requests are written down as text whether or not they are accepted, and the tests compare those
 * texts and the heard reports as whole lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/ChatFake.h"
#include "platform/services/RelayFake.h"

using platform::services::ChatFake;
using platform::services::DisconnectCause;
using platform::services::RelayClientState;
using platform::services::RelayFake;
using platform::services::RelayListener;
using platform::services::RelayPlayer;
using platform::services::RelayRoom;
using V = platform::services::RealtimeValue;

namespace {

// Turns each report into a short text, so that one comparison covers both content and order. fake
// has to be set before the first report, because onJoinedRoom reads the current room from it.
struct Heard : RelayListener {
    void onJoinedRoom() override { heard.push_back("joined " + std::to_string(fake->currentRoom()->playerCount())); }
    void onPlayerLeftRoom(const RelayPlayer& p) override {
        heard.push_back("left " + std::to_string(p.actorNumber) + (p.isInactive ? " inactive" : ""));
    }
    void onDisconnected(DisconnectCause cause) override {
        heard.push_back("disconnected " + std::to_string(static_cast<int>(cause)));
        // Changes the listener list while the fake is going through it, which the fake has to
        // allow.
        if (other) fake->removeListener(*other);
    }
    std::vector<std::string> heard;
    RelayFake* fake = nullptr;
    RelayListener* other = nullptr;
};

}  // namespace

TEST(RelayFake, ScriptedReportsArriveInOrderOnTheNextServiceWithTheStateAlreadyMoved) {
    RelayFake fake;
    Heard first, second;
    first.fake = second.fake = &fake;
    first.other = &second;  // removed by the first listener during a report: hears no more of it
    fake.addListener(first);
    fake.addListener(second);

    RelayRoom room;
    room.name = u"r";
    room.players = {{1, u"id-A", u"A", false, true, true}, {2, u"id-B", u"B", false, false, false}};
    fake.scriptJoinedRoom(room);
    fake.scriptPlayerLeft(2, true);
    fake.scriptDisconnected(DisconnectCause::ClientTimeout);
    EXPECT_TRUE(first.heard.empty()) << "nothing inside the scripting call";

    fake.service();
    EXPECT_EQ(first.heard, (std::vector<std::string>{"joined 2", "left 2 inactive", "disconnected 4"}));
    // The first listener was added first, so its turn comes first; by the time the disconnect
    // would reach the second, it has been removed.
    EXPECT_EQ(second.heard, (std::vector<std::string>{"joined 2", "left 2 inactive"}));
    EXPECT_EQ(fake.state(), RelayClientState::Disconnected);
    EXPECT_FALSE(fake.inRoom());
}

TEST(RelayFake, RecordsRequestsAndCanRefuseThem) {
    RelayFake fake;
    fake.setNickName(u"Иван");
    fake.setAuthValues(platform::services::RelayAuthValues{u"id-1", "t"});
    EXPECT_TRUE(fake.connect());
    EXPECT_TRUE(fake.createRoom(u"", {2, 90000, true, true}));
    EXPECT_TRUE(fake.raiseEvent(2, V::ofArray({V::ofText(u"ж")})));
    // Affects only later requests: joinRandomRoom returns false yet still appears in calls().
    fake.refuseRequests(true);
    EXPECT_FALSE(fake.joinRandomRoom());
    // The two spaces after createRoom surround the empty room name. The setters leave no entry of
    // their own; their values show up in the connect line.
    EXPECT_EQ(fake.calls(), (std::vector<std::string>{"connect id-1 Иван", "createRoom  2 90000 visible open",
                                                      "raiseEvent 2", "joinRandomRoom"}));
    ASSERT_EQ(fake.sentEvents().size(), 1u);
    EXPECT_TRUE(fake.sentEvents()[0].content == V::ofArray({V::ofText(u"ж")}));
}

TEST(ChatFake, EchoesPrivateMessagesToTheSenderOnTheNextService) {
    struct Messages : platform::services::ChatListener {
        void onPrivateMessage(const std::u16string& sender, const V&, const std::u16string&) override { senders.push_back(sender); }
        std::vector<std::u16string> senders;
    } heard;
    ChatFake chat;
    chat.setListener(&heard);
    EXPECT_FALSE(chat.sendPrivateMessage(u"B", V::ofArray({V::ofInt(1)}))) << "not connected yet";
    chat.connect(u"app", u"1.0", u"A", "t");
    // connect alone does not open the chat; the scripted answer has to be delivered by service()
    // first.
    chat.scriptConnected();
    chat.service();
    ASSERT_TRUE(chat.canChat());
    EXPECT_TRUE(chat.sendPrivateMessage(u"B", V::ofArray({V::ofInt(1)})));
    chat.scriptPrivateMessage(u"B", V::ofArray({V::ofInt(2)}));
    EXPECT_TRUE(heard.senders.empty());
    chat.service();
    // A is the echo of the sender's own message and B the scripted one, in the order they were
    // queued.
    EXPECT_EQ(heard.senders, (std::vector<std::u16string>{u"A", u"B"}));
}
