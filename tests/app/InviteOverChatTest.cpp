// A friend's game invite over the real chat and relay on loopback: the game client of "Ana" (the shipped
// scenes from the first one, signed in through the stand-in social network) against "Boris", a second
// participant this test plays with a chat client and a relay client of its own.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/AppGame.h"
#include "online/MultiplayerGameController.h"
#include "online/PhotonChatController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SystemTimeSource.h"
#include "platform/engine/TextEncoding.h"
#include "platform/services/ChatWebSocketClient.h"
#include "platform/services/RelayWebSocketClient.h"
#include "platform/services/ServiceSettings.h"
#include "services/relay/RealtimeServices.h"
#include "startup/GlobalVars.h"
#include "tests/services/ServicesFixture.h"
#include "tests/support/PointerDriver.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace std::chrono_literals;
using platform::services::RealtimeValue;
using tallowmir::GlobalVars;
using tallowmir::MultiplayerGameController;
using tallowmir::PhotonChatController;

// Parent of the friend plates. Their own names are not fixed here, so borisPlate() finds the right
// one by the name text it shows.
constexpr const char* kPlates = "MenuCanvas/MenuHolder/FriendsPanel/List/Viewport/Content";
constexpr int kEnglish = static_cast<int>(tallowmir::LanguagesAvailable::English);

// The other player: a chat participant and a relay client under Boris's session, answering as the test says.
struct Boris : platform::services::ChatListener, platform::services::RelayListener {
    struct Heard {
        std::u16string sender;
        std::vector<RealtimeValue> items;
        // Gives -1 for a message with no items or whose first item is not an integer, so malformed
        // content never reads as an invite code.
        int code() const { return items.empty() || !items[0].asInt() ? -1 : *items[0].asInt(); }
    };

    // Listeners, name, version and credentials are all in place before goOnline() or the relay's
    // connect() is called, so no early callback is missed. Both clients use the same port and the
    // same session ticket.
    Boris(int port, std::string sessionTicket, std::u16string playerId) : ticket(std::move(sessionTicket)), id(std::move(playerId)) {
        const platform::services::RealtimeTimeouts timeouts{2000ms, 100ms, 3000ms};
        platform::services::RealtimeAddress address;
        address.port = static_cast<std::uint16_t>(port);
        chat = std::make_unique<platform::services::ChatWebSocketClient>(platform::services::ChatClientSettings{address, timeouts});
        relay = std::make_unique<platform::services::RelayWebSocketClient>(platform::services::RelayClientSettings{address, timeouts});
        chat->setListener(this);
        relay->addListener(*this);
        relay->setNickName(u"Boris");
        relay->setAppVersion(GlobalVars::appVersion);
        relay->setAuthValues(platform::services::RelayAuthValues{id, ticket});
        relay->setAutomaticallySyncScene(true);
    }
    // The strings and vectors the callbacks write to are declared after the clients and so are
    // destroyed before them. Unhooking here keeps a closing client from calling into members that
    // are already gone.
    ~Boris() override {
        chat->setListener(nullptr);
        relay->removeListener(*this);
    }

    // Called by runUntil() once for each of Ana's frames; a test that steps the harness directly
    // leaves Boris's clients unserviced meanwhile.
    void service() {
        chat->service();
        relay->service();
    }
    // Covers the chat only; the relay is connected separately. A true result is not yet a usable
    // connection: SetUp() goes on to wait for chatReady, which onConnected() sets.
    bool goOnline() {
        const auto settings = platform::services::ServiceSettings::loadShipped();
        return chat->connect(platform::engine::fromUtf8(settings.chatAppId), GlobalVars::appVersion, u"Boris", ticket);
    }
    void send(std::vector<RealtimeValue> items) { chat->sendPrivateMessage(u"Ana", RealtimeValue::ofArray(std::move(items))); }
    // What Ana sent (the chat's copies of Boris's own messages left out).
    std::vector<int> codesFromAna() const {
        // Covers everything since the fixture was set up, in order of arrival, because heard is
        // never cleared. A test with two invites therefore sees the answers to both in one list.
        std::vector<int> codes;
        for (const Heard& m : heard)
            if (m.sender == u"Ana") codes.push_back(m.code());
        return codes;
    }
    // The pointer leads into heard, so the next private message may invalidate it. Copy the entry
    // before running more frames.
    const Heard* lastFromAna() const {
        for (auto it = heard.rbegin(); it != heard.rend(); ++it)
            if (it->sender == u"Ana") return &*it;
        return nullptr;
    }

    void onConnected() override {
        chat->addFriends({u"Ana"});
        // The same value the first test waits for in anaStatus when it checks that Boris sees Ana
        // online.
        chat->setOnlineStatus(2, RealtimeValue());
        chatReady = true;
    }
    void onDisconnected(platform::services::DisconnectCause c) override { cause = platform::services::disconnectCauseName(c); }
    void onStatusUpdate(const std::u16string& user, int status, bool, const RealtimeValue&) override {
        if (user == u"Ana") anaStatus = status;
    }
    void onPrivateMessage(const std::u16string& sender, const RealtimeValue& message, const std::u16string&) override {
        // A message that is not an array is still recorded, with no items, so it counts as heard
        // and its code is -1.
        const auto* items = message.asArray();
        heard.push_back({sender, items ? *items : std::vector<RealtimeValue>{}});
    }
    // Second step of going online: the connection leads to the lobby, and onJoinedLobby() then
    // sets the flag SetUp() waits for.
    void onConnectedToMaster() override { relay->joinLobby(u"English"); }
    void onJoinedLobby() override { inLobby = true; }
    // Runs for rooms Boris creates as well as those he joins. He creates his with an empty name,
    // so this is where the test learns what to put in the invite.
    void onJoinedRoom() override { room = relay->currentRoom()->name; }
    void onPlayerEnteredRoom(const platform::services::RelayPlayer& player) override { entered.push_back(player.nickName); }
    void onSceneLoadRequested(const std::u16string& scene) override { sceneAsked = scene; }

    std::string ticket;
    std::u16string id;
    std::unique_ptr<platform::services::ChatWebSocketClient> chat;
    std::unique_ptr<platform::services::RelayWebSocketClient> relay;
    std::string cause;
    bool chatReady = false;
    int anaStatus = -1;
    std::vector<Heard> heard;
    bool inLobby = false;
    std::u16string room;
    std::vector<std::u16string> entered;
    std::u16string sceneAsked;
};

// Runs both players against one local host. SetUp() leaves them signed in, befriended and idle,
// with Ana in the main menu; the tests then drive Ana by taps on her screen and Boris by direct
// calls on his clients. All waiting goes through runUntil(), which keeps both sides moving on one
// thread.
class InviteOverChat : public tests::ServicesFixture {
protected:
    // The relay and the chat on the services' port, checking players against their back end (the host is
    // made by the time its extensions run).
    void configure(services::server::ServicesHostOptions& options) override {
        options.extensions.push_back([this](services::http::HttpServer&, services::backend::SessionStore&) { realtime.useBackendOf(*host); });
        realtime.addTo(options);
    }
    void SetUp() override {
        ServicesFixture::SetUp();
        // A static flag that outlives a test, so a match begun by an earlier one would otherwise
        // still be marked here.
        MultiplayerGameController::isInviteGame = false;
        const std::string ana = socialToken("ana");
        const std::string boris = socialToken("boris");
        ASSERT_EQ(client->postJson("/social/friends/add", {{"accessToken", ana}, {"friendName", "boris"}}).status, 200);
        const auto anaAccount = call("LoginWithFacebook", {{"AccessToken", ana}, {"CreateAccount", true}}).json()["data"];
        const auto borisAccount = call("LoginWithFacebook", {{"AccessToken", boris}, {"CreateAccount", true}}).json()["data"];
        // The display names have to match the literals used elsewhere: Boris addresses his
        // messages to "Ana" and filters what he hears by that name, and his plate is found by the
        // text "Boris".
        call("UpdateUserTitleDisplayName", {{"DisplayName", "Ana"}}, anaAccount["SessionTicket"]);
        call("UpdateUserTitleDisplayName", {{"DisplayName", "Boris"}}, borisAccount["SessionTicket"]);
        anaPlayer = {anaAccount["PlayFabId"], anaAccount["SessionTicket"]};
        // Must exist before the first runUntil(), which services Boris on every pass.
        other = std::make_unique<Boris>(host->port(), borisAccount["SessionTicket"],
                                        platform::engine::fromUtf8(borisAccount["PlayFabId"].get<std::string>()));
        startAna(ana);
        ASSERT_TRUE(other->goOnline());
        ASSERT_TRUE(other->relay->connect());
        ASSERT_TRUE(runUntil([&] { return other->chatReady && other->inLobby; }))
            << "Boris is not online (chat " << other->chatReady << ", lobby " << other->inLobby << ", " << other->cause << ")";
        ASSERT_TRUE(runUntil([&] { return scene() == "MainMenu" && chatController() && chatController()->areFriendsAdded; }, 20s))
            << "Ana reaches the menu and follows her friends (scene " << scene() << ")";
        ASSERT_TRUE(runUntil([&] { return MultiplayerGameController::instance && MultiplayerGameController::instance->canMatchMake; }))
            << "Ana is in her lobby";
        // A new account's first menu offers the weekly reward (once a run): Ana takes it and sees her coins come.
        if (runUntil([&] { return shown("WeeklyRewardsPopUp/Panel/Plates/Day1"); }, 5s)) {
            runFor(700ms);  // its fade-in
            pointer.tap("WeeklyRewardsPopUp/Panel/Plates/Day1");
            ASSERT_TRUE(runUntil([&] { return h.find("GetCoinsPopUp") != nullptr; }));
            ASSERT_TRUE(runUntil([&] { return !h.find("GetCoinsPopUp") && !h.find("WeeklyRewardsPopUp"); }));
        }
        // Read only after the reward has been collected; otherwise its coins would look like a
        // change caused by the match.
        coinsBefore = balance(anaPlayer);
    }
    void TearDown() override {
        if (HasFailure()) {
            for (const auto& line : h.log().lines()) std::printf("  log: %s\n", line.text.c_str());
            for (int i = 0; i < h.engine().rootCount(); ++i) std::printf("  on screen: %s\n", h.engine().root(i)->name().c_str());
        }
        // Boris's clients are closed before the base class takes down its side.
        other.reset();
        ServicesFixture::TearDown();
    }

    // Ana's earlier run: privacy accepted, English, the tutorial done and the social network's token kept.
    void startAna(const std::string& token) {
        h.addAssetRoot(TALLOWMIR_ASSETS_DIR);
        h.clockSource().setUtcNow(platform::engine::SystemTimeSource().utcNow());
        game = std::make_unique<app::AppGame>(folder.path());
        game->attach(h.engine(), h.clockSource());
        GlobalVars::isPrivacyAccepted = true;
        GlobalVars::isLanguageChoosed = true;
        GlobalVars::languageChoosed = tallowmir::LanguagesAvailable::English;
        GlobalVars::wasTutorialDone = true;
        GlobalVars::isFacebookConnected = true;
        GlobalVars::facebookAccessToken = platform::engine::fromUtf8(token);
        // Saved before prepareStart(), so that the start finds these choices as stored data from a
        // previous run.
        GlobalVars::SaveGameData();
        platform::sdl::AppOptions options;
        options.dataDir = folder.path();
        options.servicesUrl = host->baseUrl();
        // The scene to load is the one prepareStart() names, so the test enters the game where the
        // app would and reaches the menu by itself.
        ASSERT_TRUE(h.loadScene(game->prepareStart(h.engine(), options)));
    }

    // Ana's frames, each with a little wall time for the network, and Boris's clients serviced.
    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
        // The condition is tested before any frame runs, so one that already holds returns at
        // once. The limit is wall time, while the game's own clock moves with h.step(); the two
        // need not agree. On a timeout the result is false and the caller decides whether that is
        // a failure.
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            h.step();
            other->service();
            std::this_thread::sleep_for(2ms);
        }
        return true;
    }
    void runFor(std::chrono::milliseconds wall) {
        const auto end = std::chrono::steady_clock::now() + wall;
        // The extra second keeps the limit from ending the wait first: for 700 ms the condition
        // turns true after 700 ms and the limit lies at 1700 ms.
        runUntil([&] { return std::chrono::steady_clock::now() > end; }, wall + 1s);
    }

    std::string scene() { return h.engine().activeSceneName(); }
    static PhotonChatController* chatController() { return PhotonChatController::instance; }
    // Valid only once the instance exists, which SetUp() has waited for.
    static MultiplayerGameController& online() { return *MultiplayerGameController::instance; }
    bool shown(const std::string& path) {
        const auto* object = h.find(path);
        // An object marked for destruction can still be found by its path, so being found is not
        // enough to count as on screen.
        return object && object->activeInHierarchy() && !object->isDestroying();
    }
    // Boris's plate on Ana's friends page, once his presence has reached it.
    std::string borisPlate() {
        const auto* content = h.find(kPlates);
        // A missing list gives an empty path, the same answer as a list without Boris, so callers
        // can poll this while the menu is still building. Plates on their way out are skipped.
        for (int i = 0; content && i < content->childCount(); ++i) {
            const std::string path = std::string(kPlates) + "/" + content->child(i)->name();
            if (!content->child(i)->isDestroying() && pointer.textShownUtf8(path + "/Name") == "Boris") return path;
        }
        return {};
    }
    // Boris's hidden room for an invite, and the invite sent into it.
    void borisInvitesAna() {
        // Emptied first because the wait below looks for any name: on a second invite in the same
        // test the old room's name would end it too early.
        other->room.clear();
        ASSERT_TRUE(other->relay->createRoom(u"", {2, 0, false, true}));
        ASSERT_TRUE(runUntil([&] { return !other->room.empty(); }));
        // Item order is code, invited player, room name, language; the first test checks the same
        // four positions in the invite Ana sends.
        other->send({RealtimeValue::ofInt(PhotonChatController::FRIEND_GAME_INVITE), RealtimeValue::ofText(u"Ana"),
                     RealtimeValue::ofText(other->room), RealtimeValue::ofInt(kEnglish)});
        ASSERT_TRUE(runUntil([&] { return shown("NotificationPopUp/Panel/Right"); })) << "Ana is asked";
        EXPECT_EQ(pointer.textShownUtf8("NotificationPopUp/Panel/Text"), "Boris has invited you to play in English");
    }

    services::relay::RealtimeServices realtime;
    // Declared before the game, so it is destroyed after it and the game's data folder exists for
    // as long as the game does.
    tests::TempFolder folder;
    // The game goes after the engine, so that the objects' last calls still find the stores.
    std::unique_ptr<app::AppGame> game;
    tests::SceneHarness h;
    tests::PointerDriver pointer{h};
    std::unique_ptr<Boris> other;
    Player anaPlayer;
    std::int64_t coinsBefore = 0;
};

TEST_F(InviteOverChat, AnaInvitesBorisFromHerFriendsPageAndTheMatchStartsWhenHeComes) {
    pointer.tap("MenuCanvas/BottomMenusHolder/Tabs/Tab0");
    ASSERT_TRUE(runUntil([&] { return !borisPlate().empty() && pointer.textShownUtf8(borisPlate() + "/Invite/Caption") == "INVITE"; }))
        << "Boris is listed online";
    ASSERT_TRUE(runUntil([&] { return other->anaStatus == 2; })) << "Boris sees Ana online";
    runFor(1500ms);  // the slide to the friends page
    pointer.tap(borisPlate() + "/Invite");
    ASSERT_TRUE(runUntil([&] { return other->lastFromAna() != nullptr; })) << "the invite reaches Boris";
    // Copied, because the wait for Ana's status text below may add to heard and move its entries.
    const Boris::Heard invite = *other->lastFromAna();
    ASSERT_EQ(invite.code(), PhotonChatController::FRIEND_GAME_INVITE);
    ASSERT_EQ(invite.items.size(), 4u);
    EXPECT_EQ(*invite.items[1].asText(), u"Boris");
    const std::u16string room = *invite.items[2].asText();
    EXPECT_FALSE(room.empty());
    EXPECT_EQ(*invite.items[3].asInt(), kEnglish);
    ASSERT_TRUE(runUntil([&] {
        return pointer.textShownUtf8("InviteFriendInformationPopUp/Panel/Status") == "Invite to game was sent! Waiting a response from Boris...";
    })) << "the chat's copy of the invite came back to Ana";

    // The answer carries only its code. Joining the room is a separate step on the relay, and the
    // match is expected once both have happened.
    other->send({RealtimeValue::ofInt(PhotonChatController::GAME_INVITE_REQUEST_ACCEPT)});
    ASSERT_TRUE(other->relay->joinRoom(room));
    ASSERT_TRUE(runUntil([&] { return scene() == "InGame"; })) << "the host loads the match";
    EXPECT_TRUE(online().isHost());
    EXPECT_TRUE(MultiplayerGameController::isInviteGame);
    EXPECT_TRUE(chatController()->isInInviteGame());
    EXPECT_TRUE(runUntil([&] { return other->sceneAsked == u"InGame"; })) << "and Boris is asked to follow";
    // Confirms that the room Boris entered is the one named in the invite.
    EXPECT_EQ(other->room, room);
    EXPECT_EQ(balance(anaPlayer), coinsBefore) << "an invite match has no stake";
}

TEST_F(InviteOverChat, BorisInvitesAndAnaAcceptsIntoHisHiddenRoom) {
    borisInvitesAna();
    pointer.tap("NotificationPopUp/Panel/Right");
    ASSERT_TRUE(runUntil([&] { return !other->entered.empty(); })) << "Ana joins Boris's room by its name";
    EXPECT_EQ(other->entered, std::vector<std::u16string>{u"Ana"});
    // Compares the whole list, so a second acceptance or any other message from Ana would fail as
    // well.
    EXPECT_EQ(other->codesFromAna(), std::vector<int>{PhotonChatController::GAME_INVITE_REQUEST_ACCEPT});
    EXPECT_FALSE(online().isHost());
    EXPECT_TRUE(MultiplayerGameController::isInviteGame);
    EXPECT_EQ(scene(), "MainMenu") << "the invitee waits for the host's scene";
    // The roles are reversed here: Boris made the room, so the scene change has to come from his
    // client and Ana's game follows it.
    ASSERT_TRUE(other->relay->loadScene(u"InGame"));
    ASSERT_TRUE(runUntil([&] { return scene() == "InGame"; }));
    EXPECT_EQ(balance(anaPlayer), coinsBefore);
}

// A declined invite answers once; an invite left alone answers nothing and goes after 60 s. Neither joins.
TEST_F(InviteOverChat, AnInviteDeclinedOrLeftToExpireJoinsNothing) {
    borisInvitesAna();
    pointer.tap("NotificationPopUp/Panel/Left");
    ASSERT_TRUE(runUntil([&] { return !other->codesFromAna().empty(); }));
    EXPECT_EQ(other->codesFromAna(), std::vector<int>{PhotonChatController::GAME_INVITE_REQUEST_DECLINE});
    // The result is ignored on purpose, as the check that follows reports a pop-up that has not
    // gone.
    runUntil([&] { return !h.find("NotificationPopUp"); }, 2s);
    EXPECT_EQ(h.find("NotificationPopUp"), nullptr);

    // Boris leaves his first room before creating another, and the short run gives the relay time
    // to handle it.
    other->relay->leaveRoom(false);
    runFor(300ms);
    borisInvitesAna();
    // Game time is stepped directly instead of waiting a real minute. 59 s keeps the question just
    // inside its life, and 1.5 s more makes 60.5 s, just past it.
    h.stepSeconds(59);
    EXPECT_TRUE(shown("NotificationPopUp/Panel/Right")) << "the question lives 60 s";
    h.stepSeconds(1.5f);
    // Stepping the harness does not service Boris, so this run gives any answer sent at expiry a
    // chance to arrive before the list is checked.
    runFor(500ms);
    EXPECT_EQ(h.find("NotificationPopUp"), nullptr);
    // The single decline is the one from the first half of the test; an answer to the expired
    // invite would appear as a second entry.
    EXPECT_EQ(other->codesFromAna(), std::vector<int>{PhotonChatController::GAME_INVITE_REQUEST_DECLINE}) << "an expired invite answers nothing";
    EXPECT_TRUE(other->entered.empty());
    EXPECT_EQ(scene(), "MainMenu");
    EXPECT_FALSE(MultiplayerGameController::isInviteGame);
}

// Boris turns Ana's invite down: her status pop-up gives way to a notice and her hidden room is left.
TEST_F(InviteOverChat, ADeclinedInviteLeavesAnasHiddenRoom) {
    pointer.tap("MenuCanvas/BottomMenusHolder/Tabs/Tab0");
    ASSERT_TRUE(runUntil([&] { return !borisPlate().empty() && pointer.textShownUtf8(borisPlate() + "/Invite/Caption") == "INVITE"; }));
    runFor(1500ms);
    pointer.tap(borisPlate() + "/Invite");
    ASSERT_TRUE(runUntil([&] { return other->lastFromAna() != nullptr; }));
    // Checked before the decline goes out, so that the later wait for her to be outside the room
    // proves she left it and was not merely never in it.
    ASSERT_TRUE(online().relayClient()->inRoom());
    other->send({RealtimeValue::ofInt(PhotonChatController::GAME_INVITE_REQUEST_DECLINE)});
    // A notice uses a different text object from the question borisInvitesAna() looks for, which
    // has buttons to answer with.
    ASSERT_TRUE(runUntil([&] { return shown("NotificationPopUp/Panel/TextWithoutButtons"); }));
    EXPECT_EQ(pointer.textShownUtf8("NotificationPopUp/Panel/TextWithoutButtons"), "Boris declined your invite.");
    EXPECT_EQ(h.find("InviteFriendInformationPopUp"), nullptr);
    // Leaving takes a round trip to the relay, so it is waited for instead of being checked at
    // once like the closed pop-up.
    EXPECT_TRUE(runUntil([&] { return !online().relayClient()->inRoom(); })) << "the hidden room is left";
    EXPECT_FALSE(MultiplayerGameController::isInviteGame);
}

}  // namespace
