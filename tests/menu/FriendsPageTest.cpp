/*
 * Tests the friends page of the menu and the invites sent and received from it, with no real
 * network. PhotonChatController holds the friends and their presence, the page draws one plate for
 * each friend, and invites leave as chat messages once a room is joined. The tests play the other
 * side by scripting the chat fake, the relay fake and the HTTP transport, then step frames so that
 * the events reach the page. The fakes have to outlive the online components, which decides the
 * order of setup and teardown.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "online/InviteFriendInformationPopUpController.h"
#include "online/MultiplayerGameController.h"
#include "online/NotificationPopUpController.h"
#include "online/PhotonChatController.h"
#include "platform/services/ChatFake.h"
#include "platform/services/RelayFake.h"
#include "platform/services/ScriptedHttpTransport.h"
#include "platform/services/ServiceConnection.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RuntimeSprites.h"
#include "platform/ui/Text.h"
#include "startup/GlobalVars.h"
#include "tests/menu/MainMenuFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RelayPoller.h"

namespace tallowmir {
namespace {

using platform::services::RealtimeValue;

constexpr const char* kContent = "MenuCanvas/MenuHolder/FriendsPanel/List/Viewport/Content";
constexpr const char* kDefaultPicture = "emoji/1f464";

// A PNG's signature and header: enough for the picture path to take it as a picture.
std::string pngHead(int width, int height) {
    // The length is given because the text contains zero bytes, at which a plain C string would
    // end. It is 8 bytes of signature, 4 of chunk length (13) and 4 of chunk type, 16 together.
    std::string head("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // Width and height are written with the highest byte first, as PNG wants them: 64 becomes 0,
    // 0, 0, 64.
    for (int v : {width, height})
        for (int shift : {24, 16, 8, 0}) head += static_cast<char>((v >> shift) & 255);
    // Bit depth 8, colour type 6 (RGBA) and three zero fields complete the 13 header bytes. The
    // last four zeros take the place of the checksum, so this head serves only while the picture
    // path does not verify it.
    return head + std::string("\x08\x06\0\0\0\0\0\0\0", 9);
}

// The shipped main menu of "Ana" with the chat on a chat fake and the rooms on a relay fake; the friends'
// pictures come from the scripted social network.
class FriendsPage : public MainMenuFixture {
protected:
    // Runs before the menu is loaded, so the page finds the chat already connected when it starts.
    // The raw pointers web and chat are taken before ownership moves into the connection and stay
    // valid only as long as it lives.
    void beforeMenu() override {
        auto transport = std::make_unique<platform::services::ScriptedHttpTransport>();
        web = transport.get();
        connection = std::make_unique<platform::services::ServiceConnection>(std::move(transport), "http://services.test",
                                                                              platform::services::ServiceSettings{});
        auto fake = std::make_unique<platform::services::ChatFake>();
        chat = fake.get();
        // No relay client goes in here: the relay fake is a member of the fixture and is handed to
        // the rooms controller below through useRelay.
        connection->setRealtimeClients(nullptr, std::move(fake));
        platform::services::ServiceConnection::setCurrent(connection.get());
        connection->attach(h.engine());
        MultiplayerGameController::isInviteGame = false;
        auto& holder = h.engine().createObject("OnlineServices");
        online = &holder.addComponent<MultiplayerGameController>();
        online->useRelay(&relay);
        holder.addComponent<tests::RelayPoller>().relay = &relay;
        controller = &holder.addComponent<PhotonChatController>();
        // The component is created in code and not from a scene, so the template for its notices
        // has to be set by hand.
        controller->notificationPopUpPrefab = platform::engine::Template("Prefabs/PopUpMenus/NotificationPopUp");
        controller->connectToChat(u"Ana");
        // The chat counts as connected only when the fake says so; connectToChat alone does not
        // get that far.
        chat->scriptConnected();
    }
    void TearDown() override {
        // The chat and the rooms go before the fakes and the connection they listen to.
        if (auto* holder = h.find("OnlineServices")) holder->destroy();
        // Destruction is deferred, so a frame has to pass before the components are really gone.
        h.step();
        // The current connection is kept as a plain pointer, which would dangle once the fixture
        // releases its own.
        platform::services::ServiceConnection::setCurrent(nullptr);
        MultiplayerGameController::isInviteGame = false;
        // The language is static and one test changes it. Resetting it here also works when that
        // test stops early at a failed ASSERT.
        GlobalVars::languageChoosed = LanguagesAvailable::English;
        MainMenuFixture::TearDown();
    }

    // Answers any request whose address contains this path. The status is 200 and the type
    // image/png whatever the body is, so a refused picture is refused for its bytes.
    void picture(const std::string& who, std::string body) {
        platform::services::ScriptedHttpTransport::Rule rule;
        rule.urlContains = "/social/" + who + "/picture";
        rule.answer = {200, std::move(body), "image/png"};
        web->addRule(rule);
    }
    // Must name the same path as the rule in picture(), or the request finds no answer.
    static std::u16string url(const char16_t* who) { return u"http://services.test/social/" + std::u16string(who) + u"/picture"; }

    // The plates in the order the page shows them.
    std::vector<platform::engine::GameObject*> plates() {
        // After a rebuild the old plates can still hang under the content while they are being
        // destroyed, so those are skipped. If the page is missing, the list is empty.
        std::vector<platform::engine::GameObject*> found;
        platform::engine::GameObject* content = h.find(kContent);
        for (int i = 0; content && i < content->childCount(); ++i)
            if (!content->child(i)->isDestroying()) found.push_back(content->child(i));
        return found;
    }
    std::string text(platform::engine::GameObject* plate, const char* child) {
        return pointer.textShownUtf8(path(plate, child));
    }
    std::string sprite(platform::engine::GameObject* plate, const char* child) {
        return h.find(path(plate, child))->getComponent<platform::ui::Image>()->sprite;
    }
    // Plates are addressed by name, so their names must differ from one another; otherwise the
    // lookup could land on another friend's plate.
    std::string path(platform::engine::GameObject* plate, const char* child) {
        return std::string(kContent) + "/" + plate->name() + "/" + child;
    }
    // The carousel has to come to rest before a test taps anything on the page.
    void showPage() {
        menu().goToMenu(0);
        settle();
    }
    // Gives the target and the code of each message sent so far, oldest first. It relies on every
    // content being an array that starts with an int.
    std::vector<std::pair<std::u16string, int>> sentCodes() const {
        std::vector<std::pair<std::u16string, int>> codes;
        for (const auto& m : chat->sentMessages()) codes.emplace_back(m.target, *(*m.content.asArray())[0].asInt());
        return codes;
    }

    std::unique_ptr<platform::services::ServiceConnection> connection;
    platform::services::ScriptedHttpTransport* web = nullptr;
    platform::services::ChatFake* chat = nullptr;
    platform::services::RelayFake relay;
    MultiplayerGameController* online = nullptr;
    PhotonChatController* controller = nullptr;
};

TEST_F(FriendsPage, ListsOnlineFriendsFirstWithPresenceAndDownloadedPictures) {
    picture("boris", pngHead(64, 64));
    picture("vera", pngHead(50, 50));
    picture("ivo", "<html>no such user</html>");
    tests::LogCapture log;
    // The three lists belong together by index. Zoya has no address, so nothing is downloaded for
    // her and she keeps the default picture.
    controller->addFriends({u"Boris", u"Vera", u"Ivo", u"Zoya"}, {url(u"boris"), url(u"vera"), url(u"ivo"), u""},
                           {u"id-b", u"id-v", u"id-i", u"id-z"});
    chat->scriptStatusUpdate(u"Vera", 3);  // away still counts as online
    chat->scriptStatusUpdate(u"Ivo", 2);
    h.step(5);
    showPage();

    struct Row {
        const char* name;
        const char* caption;
        const char* status;
        bool downloaded;
    };
    // Online friends come first, and within each group the order of addFriends is kept: Boris,
    // Vera, Ivo, Zoya becomes Vera, Ivo, Boris, Zoya.
    const Row expected[] = {
        {"Vera", "INVITE", "emoji/1f7e2", true},
        {"Ivo", "INVITE", "emoji/1f7e2", false},  // the answer is no picture: the plate keeps its own
        {"Boris", "OFFLINE", "emoji/26aa", true},
        {"Zoya", "OFFLINE", "emoji/26aa", false},
    };
    const auto shown = plates();
    ASSERT_EQ(shown.size(), std::size(expected));
    for (size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        // rfind with position 0 tests for a prefix; the rest of the name is left open.
        EXPECT_EQ(shown[i]->name().rfind("Friends_Plate", 0), 0u);
        EXPECT_EQ(text(shown[i], "Name"), expected[i].name);
        EXPECT_EQ(text(shown[i], "Invite/Caption"), expected[i].caption);
        EXPECT_EQ(sprite(shown[i], "Status"), expected[i].status);
        // A downloaded picture gets a name made at run time, so only the kind of name can be
        // checked and not a fixed value.
        const std::string picture = sprite(shown[i], "Picture");
        if (expected[i].downloaded)
            EXPECT_TRUE(platform::ui::RuntimeSprites::isRuntimeName(picture)) << picture;
        else
            EXPECT_EQ(picture, kDefaultPicture);
    }
    EXPECT_TRUE(log.contains("friend image set"));
    EXPECT_TRUE(log.contains("the picture of Ivo")) << "the malformed picture is named in the log";
    EXPECT_FALSE(h.find("MenuCanvas/MenuHolder/FriendsPanel/EmptyState")->activeSelf());
}

TEST_F(FriendsPage, PresenceAndANewFriendsListRebuildTheOpenPage) {
    controller->addFriends({u"Boris", u"Vera"}, {u"", u""}, {u"id-b", u"id-v"});
    h.step(2);
    showPage();
    ASSERT_EQ(plates().size(), 2u);
    EXPECT_EQ(text(plates()[0], "Invite/Caption"), "OFFLINE");

    // Vera was second in the list and offline. Going online must move her plate to the front as
    // well as change its caption, without the page being opened again.
    chat->scriptStatusUpdate(u"Vera", 6);  // playing
    h.step(2);
    ASSERT_EQ(plates().size(), 2u) << "the old plates are gone";
    EXPECT_EQ(text(plates()[0], "Name"), "Vera");
    EXPECT_EQ(text(plates()[0], "Invite/Caption"), "INVITE");

    // Boris is missing from the new list, so his plate has to disappear. If the new friends were
    // merely added to the old ones, he would still be shown.
    controller->addFriends({u"Vera", u"Ivo", u"Zoya"}, {u"", u"", u""}, {u"id-v", u"id-i", u"id-z"});
    h.step(2);
    std::vector<std::string> names;
    for (auto* plate : plates()) names.push_back(text(plate, "Name"));
    EXPECT_EQ(names, (std::vector<std::string>{"Vera", "Ivo", "Zoya"})) << "exactly the friends of the new list";
}

TEST_F(FriendsPage, TheInviteButtonOpensTheStatusPopUpAndCancelWithdrawsTheInvite) {
    controller->addFriends({u"Boris", u"Vera"}, {u"", u""}, {u"id-b", u"id-v"});
    chat->scriptStatusUpdate(u"Vera", 2);
    h.step(2);
    showPage();

    // Vera is online and sorted first, so index 1 is Boris, who is offline.
    const std::string offlineButton = path(plates()[1], "Invite");
    pointer.tap(offlineButton);
    h.step();
    EXPECT_EQ(h.find("InviteFriendInformationPopUp"), nullptr) << "an offline friend cannot be invited";

    pointer.tap(path(plates()[0], "Invite"));
    h.step();
    ASSERT_NE(h.find("InviteFriendInformationPopUp"), nullptr);
    EXPECT_EQ(pointer.textShownUtf8("InviteFriendInformationPopUp/Panel/Status"), "Creating a room just for you and Vera...");
    EXPECT_EQ(controller->currentInviteStatus->friendInvited, u"Vera");

    // Ana is the only player and the master of the room. Before this join the pop-up can only say
    // that a room is being created; the invite goes out once the room exists.
    platform::services::RelayRoom room;
    room.name = u"room-v";
    room.localActor = room.masterActor = 1;
    room.players = {{1, u"id-a", u"Ana", false, true, true}};
    relay.scriptJoinedRoom(room);
    h.step(2);
    // The whole list is compared, so a second invite or a message to somebody else would fail too.
    EXPECT_EQ(sentCodes(), (std::vector<std::pair<std::u16string, int>>{{u"Vera", PhotonChatController::FRIEND_GAME_INVITE}}));
    h.step(2);  // the service's copy of the invite comes back
    EXPECT_EQ(pointer.textShownUtf8("InviteFriendInformationPopUp/Panel/Status"),
              "Invite to game was sent! Waiting a response from Vera...");

    pointer.tap("InviteFriendInformationPopUp/Panel/Cancel");
    h.step();
    EXPECT_EQ(h.find("InviteFriendInformationPopUp"), nullptr);
    // Cancelling sends a message of its own after the invite, so the withdrawal is the last entry.
    EXPECT_EQ(sentCodes().back(), (std::pair<std::u16string, int>{u"Vera", PhotonChatController::GAME_INVITE_CANCELED}));
    EXPECT_FALSE(controller->currentInviteStatus);
}

TEST_F(FriendsPage, InviteIsIgnoredWhileTheCarouselIsDragged) {
    controller->addFriends({u"Vera"}, {u""}, {u"id-v"});
    chat->scriptStatusUpdate(u"Vera", 5);  // looking for a game counts as online
    h.step(2);
    showPage();
    tests::LogCapture log;
    // Vera is online, so the drag flag is the only thing that can stop this invite; with an
    // offline friend the test would pass for the wrong reason.
    menu().isDragging = true;
    // The button's event is raised directly, so no pointer press or release can touch the flag set
    // by hand.
    h.find(path(plates()[0], "Invite"))->getComponent<platform::ui::Button>()->onClick.invoke();
    menu().isDragging = false;
    h.step();
    EXPECT_EQ(h.find("InviteFriendInformationPopUp"), nullptr);
    EXPECT_FALSE(controller->currentInviteStatus);
    EXPECT_TRUE(log.contains("was dragging no click"));
}

TEST_F(FriendsPage, ADeclineClosesTheStatusPopUpWithANotice) {
    controller->addFriends({u"Vera"}, {u""}, {u"id-v"});
    chat->scriptStatusUpdate(u"Vera", 2);
    h.step(2);
    showPage();
    pointer.tap(path(plates()[0], "Invite"));
    h.step();
    // The answer holds nothing but the code; whose invite it concerns follows from the sender. No
    // room was joined here, so a decline is also handled while the pop-up still waits for one.
    chat->scriptPrivateMessage(u"Vera", RealtimeValue::ofArray({RealtimeValue::ofInt(PhotonChatController::GAME_INVITE_REQUEST_DECLINE)}));
    h.step(2);
    EXPECT_EQ(h.find("InviteFriendInformationPopUp"), nullptr);
    EXPECT_EQ(pointer.textShownUtf8("NotificationPopUp/Panel/TextWithoutButtons"), "Vera declined your invite.");
    h.stepSeconds(10.5f);
    EXPECT_EQ(h.find("NotificationPopUp"), nullptr) << "the notice lives 10 s";
}

TEST_F(FriendsPage, AReceivedInviteAsksWithDeclineAndAcceptForSixtySeconds) {
    controller->addFriends({u"Boris"}, {u""}, {u"id-b"});
    h.step(2);
    // An invite carries the code, a player's name, the room and the inviter's language as an int.
    // The notice names the sender of the message, Boris, and writes the language out as a word.
    chat->scriptPrivateMessage(u"Boris", RealtimeValue::ofArray({RealtimeValue::ofInt(0), RealtimeValue::ofText(u"Ana"),
                                                                 RealtimeValue::ofText(u"room-b"),
                                                                 RealtimeValue::ofInt(static_cast<int>(LanguagesAvailable::Bulgarian))}));
    h.step(2);
    EXPECT_EQ(pointer.textShownUtf8("NotificationPopUp/Panel/Text"), "Boris has invited you to play in Bulgarian");
    EXPECT_EQ(pointer.textShownUtf8("NotificationPopUp/Panel/Left/Caption"), "DECLINE");
    EXPECT_EQ(pointer.textShownUtf8("NotificationPopUp/Panel/Right/Caption"), "ACCEPT");
    // Looks shortly before and shortly after the 60 s: at 59 s the question is still there, and
    // 1.5 s later it has gone.
    h.stepSeconds(59);
    EXPECT_NE(h.find("NotificationPopUp"), nullptr);
    h.stepSeconds(1.5f);
    EXPECT_EQ(h.find("NotificationPopUp"), nullptr) << "the question lives 60 s";
    EXPECT_TRUE(sentCodes().empty()) << "an expired invite answers nothing";
}

// Texts under the object with Latin letters once the friends' names are taken out of them.
std::vector<std::string> englishUnder(const platform::engine::GameObject* root) {
    std::vector<std::string> english;
    // A missing object gives an empty list, the same as one without English, so a caller has to
    // make sure first that the object exists.
    if (!root) return english;
    for (const auto* text : root->getComponentsInChildren<platform::ui::Text>()) {
        std::u16string shown = text->text;
        // Removes every occurrence of both names and searches again from the start after each
        // removal. "Чакаме отговор от Vera..." then has no Latin letter left and passes.
        for (const std::u16string name : {u"Boris", u"Vera"})
            for (size_t at; (at = shown.find(name)) != std::u16string::npos;) shown.erase(at, name.size());
        const bool latin = std::any_of(shown.begin(), shown.end(), [](char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); });
        // Disabled or inactive texts are passed over, since the player does not see them. The
        // report shows the whole text with the names still in it.
        if (text->enabled() && text->gameObject().activeInHierarchy() && latin)
            english.push_back(text->gameObject().path() + ": " + platform::engine::toUtf8(text->text));
    }
    return english;
}

// In Bulgarian the page, the inviter's status pop-up at each step, the invitee's question and every answer's
// notice show no English; only the friends' names stay as they are.
TEST_F(FriendsPage, InBulgarianThePageTheInviteAndItsAnswersShowNoEnglish) {
    GlobalVars::languageChoosed = LanguagesAvailable::Bulgarian;
    // The fixture opened the menu in English, so it is loaded again to have its captions built in
    // the new language.
    ASSERT_TRUE(h.loadScene("MainMenu"));
    h.step(2);
    controller->addFriends({u"Boris", u"Vera"}, {u"", u""}, {u"id-b", u"id-v"});
    chat->scriptStatusUpdate(u"Vera", 2);
    h.step(2);
    showPage();
    std::vector<std::string> english = englishUnder(h.find("MenuCanvas/MenuHolder/FriendsPanel"));
    // Collects findings and goes on, so one run can report several texts. The ASSERT leaves only
    // the lambda: the failure is recorded, but the test continues.
    const auto look = [&](const char* path) {
        ASSERT_NE(h.find(path), nullptr) << path;
        for (const std::string& text : englishUnder(h.find(path))) english.push_back(text);
    };
    EXPECT_EQ(text(plates()[0], "Invite/Caption"), "ПОКАНИ");
    EXPECT_EQ(text(plates()[1], "Invite/Caption"), "ИЗВЪН ЛИНИЯ");

    pointer.tap(path(plates()[0], "Invite"));
    h.step(2);
    look("InviteFriendInformationPopUp");
    platform::services::RelayRoom room;
    room.name = u"room-v";
    room.localActor = room.masterActor = 1;
    room.players = {{1, u"id-a", u"Ana", false, true, true}};
    relay.scriptJoinedRoom(room);
    // One frame after the join and again two frames later the pop-up is looked at, so the text
    // between creating the room and the sent invite is covered as well.
    h.step();
    look("InviteFriendInformationPopUp");
    h.step(2);
    look("InviteFriendInformationPopUp");
    EXPECT_EQ(pointer.textShownUtf8("InviteFriendInformationPopUp/Panel/Status"), "Поканата е изпратена! Чакаме отговор от Vera...");
    chat->scriptPrivateMessage(u"Vera", RealtimeValue::ofArray({RealtimeValue::ofInt(PhotonChatController::GAME_INVITE_REQUEST_DECLINE)}));
    h.step(2);
    look("NotificationPopUp");
    // Outlasts the 10 s of the decline notice, so the next NotificationPopUp found is the one for
    // the new invite.
    h.stepSeconds(11);

    // This invite is for English, so the name of the language must itself be translated; the
    // expected text ends in "английски".
    chat->scriptPrivateMessage(u"Boris", RealtimeValue::ofArray({RealtimeValue::ofInt(0), RealtimeValue::ofText(u"Ana"),
                                                                 RealtimeValue::ofText(u"room-b"),
                                                                 RealtimeValue::ofInt(static_cast<int>(LanguagesAvailable::English))}));
    h.step(2);
    look("NotificationPopUp");
    EXPECT_EQ(pointer.textShownUtf8("NotificationPopUp/Panel/Text"), "Boris ви кани да играете на английски");
    // The inviter takes the invite back while the question is open, which brings up one more
    // notice to look at.
    chat->scriptPrivateMessage(u"Boris", RealtimeValue::ofArray({RealtimeValue::ofInt(PhotonChatController::GAME_INVITE_CANCELED)}));
    h.step(2);
    look("NotificationPopUp");
    // Each text found becomes a failure of its own with its object path, so a single run lists all
    // that still need a translation.
    for (const std::string& text : english) ADD_FAILURE() << text;
}

}  // namespace
}  // namespace tallowmir
