/*
 * Drives the friends chat without a network: scripted statuses and private messages go in through
 * a chat fake, and the cases read back what the controller shows, what it sends and what it asks
 * of the relay. Chat signs Ana in with two friends before a case begins; from() then delivers one
 * message and runs a frame, so its effect can be checked at once. Messages are arrays that begin
 * with a code, and an invite adds invitee, room and language. Language and invite-game flag are
 * static, so the fixture sets them at both ends.
 */
#include "online/PhotonChatController.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "frontend/FrontendComponents.h"
#include "online/MultiplayerGameController.h"
#include "online/NotificationPopUpController.h"
#include "online/OnlineComponents.h"
#include "platform/engine/Engine.h"
#include "platform/services/ChatFake.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/services/RelayFake.h"
#include "platform/services/ScriptedHttpTransport.h"
#include "platform/services/ServiceConnection.h"
#include "startup/GlobalVars.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SceneHarness.h"

namespace tallowmir {
namespace {

using nlohmann::json;
using platform::services::RealtimeValue;

RealtimeValue message(std::vector<RealtimeValue> items) { return RealtimeValue::ofArray(std::move(items)); }
RealtimeValue code(int value) { return RealtimeValue::ofInt(value); }
RealtimeValue text(const char16_t* value) { return RealtimeValue::ofText(value); }
// The order is the one the controller reads and sends: code, invitee, room, language. The invitee
// is checked on arrival, so an invite addressed to Vera is dropped when Ana receives it.
RealtimeValue invite(const char16_t* invitee, const char16_t* room, int language) {
    return message({code(PhotonChatController::FRIEND_GAME_INVITE), text(invitee), text(room), code(language)});
}
constexpr int kEnglish = static_cast<int>(LanguagesAvailable::English);
constexpr int kBulgarian = static_cast<int>(LanguagesAvailable::Bulgarian);

// The chat controller of "Ana" on a chat fake in the service connection, with the online service on a
// relay fake, friends Boris and Vera.
struct Chat {
    Chat() : connection(std::make_unique<platform::services::ScriptedHttpTransport>(), "http://services.test", {}) {
        GlobalVars::languageChoosed = LanguagesAvailable::English;
        MultiplayerGameController::isInviteGame = false;
        auto fake = std::make_unique<platform::services::ChatFake>();
        // The raw pointer is taken before the move, because afterwards the connection owns the
        // fake and the local unique_ptr is empty.
        chat = fake.get();
        connection.setRealtimeClients(nullptr, std::move(fake));
        platform::services::ServiceConnection::setCurrent(&connection);
        platform::ui::install(h.engine());
        registerFrontendComponents(h.registry());
        registerOnlineComponents(h.registry());
        h.addAssetRoot(TALLOWMIR_ASSETS_DIR);
        h.putScene("Menu", {{"objects", json::array({{{"name", "Menu"}}})}});
        h.loadScene("Menu");
        connection.attach(h.engine());
        auto& holder = h.engine().createObject("OnlineServices");
        online = &holder.addComponent<MultiplayerGameController>();
        online->useRelay(&relay);
        controller = &holder.addComponent<PhotonChatController>();
        controller->notificationPopUpPrefab = platform::engine::Template("Prefabs/PopUpMenus/NotificationPopUp");
        // Sign-in and friends come before the scripted connection, so the controller already has a
        // list to follow when it hears that it is connected. The three friend lists are parallel,
        // with one entry per friend.
        controller->connectToChat(u"Ana");
        controller->addFriends({u"Boris", u"Vera"}, {u"", u""}, {u"id-b", u"id-v"});
        chat->scriptConnected();
        h.step(2);
    }
    ~Chat() {
        // The current connection is a static pointer to a member of this fixture; left set, it
        // would dangle once the member is destroyed.
        platform::services::ServiceConnection::setCurrent(nullptr);
        MultiplayerGameController::isInviteGame = false;
        GlobalVars::languageChoosed = LanguagesAvailable::English;
    }
    void from(const char16_t* sender, RealtimeValue content) {
        chat->scriptPrivateMessage(sender, std::move(content));
        h.step();
    }
    // Reads element 0 of each sent message as its code. Both dereferences rely on a sent message
    // being an array that starts with an integer.
    std::vector<std::pair<std::u16string, int>> sentCodes() const {
        std::vector<std::pair<std::u16string, int>> codes;
        for (const auto& m : chat->sentMessages()) codes.emplace_back(m.target, *(*m.content.asArray())[0].asInt());
        return codes;
    }
    // Compares whole log entries, arguments included, so "joinRoom room-b" does not match a join
    // of another room.
    bool askedRelay(const std::string& call) const {
        return std::find(relay.calls().begin(), relay.calls().end(), call) != relay.calls().end();
    }

    // Declared ahead of the harness, so it is destroyed after it and the chat fake it owns
    // outlasts the engine.
    platform::services::ServiceConnection connection;
    tests::SceneHarness h;
    platform::services::ChatFake* chat = nullptr;
    platform::services::RelayFake relay;
    MultiplayerGameController* online = nullptr;
    PhotonChatController* controller = nullptr;
};

TEST(FriendsChat, SignInFollowsTheFriendsAndPublishesOnlineOnce) {
    Chat c;
    EXPECT_EQ(c.chat->userId(), u"Ana");
    EXPECT_EQ(c.chat->friends(), (std::vector<std::u16string>{u"Boris", u"Vera"}));
    EXPECT_EQ(c.chat->ownStatus(), 2);
    c.chat->scriptStatusUpdate(u"Vera", 3);
    c.chat->scriptStatusUpdate(u"Mallory", 2);
    c.h.step();
    // Statuses stand in the order of the friends: Boris has reported nothing and stays 0, Vera's 3
    // goes to index 1, and Mallory has no slot to write to.
    EXPECT_EQ(c.controller->friendsStatus, (std::vector<int>{0, 3})) << "a stranger changes nothing";
    EXPECT_TRUE(c.controller->isUpdatePending);
}

TEST(FriendsChat, ANewFriendsListHasOneStatusPerFriendAndKeepsKnownOnes) {
    Chat c;
    c.chat->scriptStatusUpdate(u"Vera", 2);
    c.h.step();
    c.controller->addFriends({u"Vera", u"Zoya", u"Ivo"}, {u"", u"", u""}, {u"id-v", u"id-z", u"id-i"});
    // Vera moves from index 1 to index 0 and her 2 moves with her, so a status belongs to the
    // friend and not to the position. Keeping it by position would give {0, 2, 0}.
    EXPECT_EQ(c.controller->friendsStatus, (std::vector<int>{2, 0, 0}));
}

TEST(FriendsChat, InvitesComeOnlyFromFriendsForThePlayerWithARoomAndAPlayableLanguage) {
    struct Case {
        const char* what;
        const char16_t* sender;
        RealtimeValue content;
        bool shown;
    };
    // Each refused row spoils one condition of an otherwise good invite, so a failure points at
    // that check. The last two arrays are built by hand because invite() cannot make a wrong type
    // or a short message.
    const Case cases[] = {
        {"a friend's invite", u"Boris", invite(u"Ana", u"room-1", kEnglish), true},
        {"in Bulgarian", u"Vera", invite(u"Ana", u"room-2", kBulgarian), true},
        {"from a stranger", u"Mallory", invite(u"Ana", u"room-1", kEnglish), false},
        {"for someone else", u"Boris", invite(u"Vera", u"room-1", kEnglish), false},
        {"without a room", u"Boris", invite(u"Ana", u"", kEnglish), false},
        {"in a language without word lists", u"Boris", invite(u"Ana", u"room-1", static_cast<int>(LanguagesAvailable::Russian)), false},
        {"language as text", u"Boris", message({code(0), text(u"Ana"), text(u"room-1"), text(u"0")}), false},
        {"short", u"Boris", message({code(0), text(u"Ana")}), false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A new fixture for each row keeps the pop-up and status of an accepted invite from
        // leaking into the next. The log capture is made after it, leaving sign-in out of the
        // captured part.
        Chat c;
        tests::LogCapture log;
        c.from(k.sender, k.content);
        EXPECT_EQ(c.h.find("NotificationPopUp") != nullptr, k.shown);
        EXPECT_EQ(c.controller->currentInviteStatus.has_value(), k.shown);
        if (!k.shown) EXPECT_TRUE(log.contains("dropped"));
    }
}

TEST(FriendsChat, EachInviteNotificationAnswersItsOwnSenderAndRoom) {
    Chat c;
    c.from(u"Boris", invite(u"Ana", u"room-b", kEnglish));
    // Held before the second invite arrives, because both pop-ups have the same name and a later
    // find could not tell them apart.
    platform::engine::Ref<platform::engine::GameObject> first = c.h.find("NotificationPopUp");
    ASSERT_TRUE(first);
    c.from(u"Vera", invite(u"Ana", u"room-v", kEnglish));
    EXPECT_EQ(c.controller->currentInviteStatus->friendInvited, u"Vera") << "the second invite is the current one";
    // The right button accepts and the left one declines. By now the current invite is Vera's, so
    // an answer taken from currentInviteStatus would go to her and join room-v.
    first->getComponent<NotificationPopUpController>()->rightButton->onClick.invoke();
    c.h.step();
    EXPECT_EQ(c.sentCodes(), (std::vector<std::pair<std::u16string, int>>{{u"Boris", PhotonChatController::GAME_INVITE_REQUEST_ACCEPT}}));
    EXPECT_TRUE(c.askedRelay("joinRoom room-b")) << "the first notification joins the first room";
    EXPECT_TRUE(MultiplayerGameController::isInviteGame);
    EXPECT_TRUE(c.controller->isInInviteGame());
}

TEST(FriendsChat, DeclineGoesToTheInviterAndCancelOnlyFromThem) {
    Chat c;
    c.from(u"Boris", invite(u"Ana", u"room-b", kEnglish));
    platform::engine::Ref<platform::engine::GameObject> shown = c.controller->currentInvitePopUp;
    ASSERT_TRUE(shown);
    // Vera is a friend too, so it is not friendship that stops her message: a cancel has to come
    // from the sender of the invite on show.
    c.from(u"Vera", message({code(PhotonChatController::GAME_INVITE_CANCELED)}));
    EXPECT_TRUE(shown) << "only the inviter withdraws its invite";
    c.from(u"Boris", message({code(PhotonChatController::GAME_INVITE_CANCELED)}));
    c.h.step();
    EXPECT_FALSE(shown);
    EXPECT_FALSE(c.controller->currentInviteStatus);
    // The invite's pop-up is already gone, so this search finds the notice that took its place.
    auto* notice = c.h.engine().findObjectOfType<NotificationPopUpController>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->notificationTextWithoutButtons->text, u"Boris has canceled the game invite");
    EXPECT_EQ(notice->timeToLive, 10);

    c.from(u"Boris", invite(u"Ana", u"room-c", kEnglish));
    c.controller->currentInvitePopUp->getComponent<NotificationPopUpController>()->leftButton->onClick.invoke();
    c.h.step();
    ASSERT_FALSE(c.sentCodes().empty());
    EXPECT_EQ(c.sentCodes().back(), (std::pair<std::u16string, int>{u"Boris", PhotonChatController::GAME_INVITE_REQUEST_DECLINE}));
    EXPECT_FALSE(c.askedRelay("joinRoom room-c"));
}

TEST(FriendsChat, InviterHearsAnswersOnlyFromTheFriendItInvited) {
    Chat c;
    c.controller->sendGameInvite(u"Boris", nullptr);
    EXPECT_TRUE(c.askedRelay("createRoom  2 0 hidden open"));
    // The invite needs a room name, so it is sent only once the room exists. The single message in
    // the list carries room-x, which sendGameInvite could not have known.
    c.controller->privateGameRoomCreated(u"room-x");
    EXPECT_EQ(c.sentCodes(), (std::vector<std::pair<std::u16string, int>>{{u"Boris", PhotonChatController::FRIEND_GAME_INVITE}}));
    const auto& sent = *c.chat->sentMessages().back().content.asArray();
    EXPECT_EQ(sent[2], text(u"room-x"));
    EXPECT_EQ(sent[3], code(kEnglish));
    c.h.step(2);  // the service's copy of the invite
    // Boris has not answered yet: the returned copy of Ana's own message is enough to move the
    // status on.
    EXPECT_EQ(c.controller->currentInviteStatus->inviteStatus, PhotonChatController::INVITE_RECIEVED);

    c.from(u"Vera", message({code(PhotonChatController::GAME_INVITE_REQUEST_ACCEPT)}));
    EXPECT_FALSE(c.controller->isInInviteGame()) << "an answer from someone not invited is dropped";
    c.from(u"Boris", message({code(PhotonChatController::GAME_INVITE_REQUEST_ACCEPT)}));
    EXPECT_TRUE(c.controller->isInInviteGame());
    EXPECT_TRUE(MultiplayerGameController::isInviteGame);
}

TEST(FriendsChat, ADeclinedInviteLeavesTheHiddenRoom) {
    Chat c;
    c.controller->sendGameInvite(u"Boris", nullptr);
    platform::services::RelayRoom room;
    room.name = u"room-x";
    room.localActor = room.masterActor = 1;
    room.players = {{1, u"id-a", u"Ana", false, true, true}};
    c.relay.scriptJoinedRoom(room);
    // This scene has no RelayPoller, so the scripted join is delivered by servicing the relay by
    // hand before the frames run.
    c.relay.service();
    c.h.step(2);
    c.from(u"Boris", message({code(PhotonChatController::GAME_INVITE_REQUEST_DECLINE)}));
    EXPECT_TRUE(c.askedRelay("leaveRoom inactive"));
    EXPECT_FALSE(MultiplayerGameController::isInviteGame);
    EXPECT_FALSE(c.controller->currentInviteStatus);
}

}  // namespace
}  // namespace tallowmir
