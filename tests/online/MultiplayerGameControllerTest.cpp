/*
 * Tests matchmaking, prize claims and reconnection of the online service against a scripted relay
 * and scripted back-end answers. The Service fixture builds the engine, the components and the
 * shipped searching pop-up; a test then signs in, searches, scripts what the relay reports and
 * steps the engine. Results are read from the relay's recorded calls, the bodies of the currency
 * requests and the static match flags. Those flags and the global settings outlive a fixture, so
 * it sets them on construction and clears them again at its end.
 */
#include "online/MultiplayerGameController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "backend/PlayFabManager.h"
#include "backend/RankController.h"
#include "match/MatchComponents.h"
#include "online/OnlineComponents.h"
#include "online/PendingPrizeClaims.h"
#include "online/PhotonChatController.h"
#include "online/SearchingForPlayersPopUpController.h"
#include "platform/engine/Engine.h"
#include "platform/services/RelayFake.h"
#include "platform/services/ScriptedHttpTransport.h"
#include "platform/services/ServiceConnection.h"
#include "platform/storage/MemoryCredentialStore.h"
#include "platform/storage/MemoryPreferenceStore.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "startup/GlobalVars.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RelayPoller.h"
#include "tests/support/SceneHarness.h"

namespace tallowmir {
namespace {

using nlohmann::json;
using platform::services::DisconnectCause;
using platform::services::RelayClientState;
using platform::services::RelayPlayer;
using platform::services::RelayRoom;

// Notes the calls the service makes to the chat, so tests can see that a sign-in or a room's name
// was passed on without any chat connection.
class RecordingChat : public PhotonChatController {
public:
    std::vector<std::u16string> roomsCreated;
    std::vector<std::u16string> chatSignIns;
    void privateGameRoomCreated(const std::u16string& room) override { roomsCreated.push_back(room); }
    void connectToChat(const std::u16string& nickName) override { chatSignIns.push_back(nickName); }
};

// The user id is built from the name, so "Ana" becomes "id-Ana", the id that signIn() uses and
// rewardTypes() expects.
RelayPlayer player(int actor, const char16_t* name, bool local) {
    RelayPlayer p;
    p.actorNumber = actor;
    p.userId = std::u16string(u"id-") + name;
    p.nickName = name;
    p.isLocal = local;
    return p;
}

// Ana is the local player in either seat and actor 1 is the master. roomOf(2) makes Ana the
// creator with Boris as actor 2; roomOf(2, 2) makes Boris the creator and Ana the joiner, which is
// how the tests choose between host and guest.
RelayRoom roomOf(int players, int localActor = 1) {
    RelayRoom room;
    room.name = u"room-7";
    room.localActor = localActor;
    room.masterActor = 1;
    room.players.push_back(player(1, localActor == 1 ? u"Ana" : u"Boris", localActor == 1));
    if (players > 1) room.players.push_back(player(2, localActor == 2 ? u"Ana" : u"Boris", localActor == 2));
    return room;
}

// Keeps a plain pointer to the transport before its ownership passes to the connection, so that a
// test can still add answers and read requests.
std::unique_ptr<platform::services::ScriptedHttpTransport> scriptedTransport(platform::services::ScriptedHttpTransport*& kept) {
    auto transport = std::make_unique<platform::services::ScriptedHttpTransport>();
    kept = transport.get();
    return transport;
}

// The service on a menu scene with a scripted relay, the back-end client over a scripted transport, a
// recording chat, and the shipped searching pop-up.
struct Service {
    // Sets the static state first, since it may hold values from an earlier test, and only then
    // builds the scene that reads it.
    Service() : connection(scriptedTransport(http), "http://services.test", platform::services::ServiceSettings{}) {
        platform::services::ServiceConnection::setCurrent(&connection);
        MultiplayerGameController::isMultiplayerGameFound = false;
        MultiplayerGameController::isInviteGame = false;
        MultiplayerGameController::isFakeStarting = false;
        GlobalVars::languageChoosed = LanguagesAvailable::English;
        GlobalVars::isSinglePlayer = true;
        GlobalVars::timerChosen = static_cast<int>(TimeChosen::SEC_15);
        // Well above the highest stake of 10000, so that no search in these tests is short of
        // coins.
        GlobalVars::goldCoins = 100000;
        GlobalVars::saveServices.preferences = &preferences;
        GlobalVars::saveServices.credentials = &credentials;
        GlobalVars::gamesLost = 0;
        PhotonChatController::instance = &chat;
        PlayFabManager::loggedIn_PlayFab = true;
        // The interface and the component types are registered before any scene or prefab is
        // loaded, because loading creates components by their registered types.
        platform::ui::install(h.engine());
        registerMatchComponents(h.registry());
        registerOnlineComponents(h.registry());
        h.addAssetRoot(TALLOWMIR_ASSETS_DIR);
        h.putScene("MainMenu", {{"objects", json::array({{{"name", "Menu"}}})}});
        h.putScene("InGame", {{"objects", json::array({{{"name", "Match"}}})}});
        h.loadScene("MainMenu");
        auto& backendObject = h.engine().createObject("PlayFabManager");
        // The back-end manager has to survive the change from the menu to the match scene, since
        // the service still needs it there.
        h.engine().dontDestroyOnLoad(backendObject);
        backendObject.addComponent<PlayFabManager>();
        connection.attach(h.engine());
        auto& ranks = h.engine().createObject("RankController");
        h.engine().dontDestroyOnLoad(ranks);
        RankController::instance = &ranks.addComponent<RankController>();
        auto& holder = h.engine().createObject("OnlineServices");
        online = &holder.addComponent<MultiplayerGameController>();
        online->useRelay(&relay);
        holder.addComponent<tests::RelayPoller>().relay = &relay;
        // Uses the shipped prefab, so the tests also notice when the pop-up loses its controller
        // or its text. Both references stay empty if it cannot be created.
        platform::engine::GameObject* popUp = h.engine().instantiate("Prefabs/PopUpMenus/SearchingForPlayersPopUp");
        searching = popUp ? popUp->getComponent<SearchingForPlayersPopUpController>() : nullptr;
        if (searching) infoText = searching->infoText;
        h.step();
    }
    // The body runs before the members are destroyed, so the static pointers to the chat and the
    // connection are cleared while their targets still exist.
    ~Service() {
        PlayFabManager::loggedIn_PlayFab = false;
        platform::services::ServiceConnection::setCurrent(nullptr);
        RankController::instance = nullptr;
        PhotonChatController::instance = nullptr;
        MultiplayerGameController::isMultiplayerGameFound = false;
        MultiplayerGameController::isInviteGame = false;
        MultiplayerGameController::isFakeStarting = false;
        // The saves are reset while the preference store is still attached; the next statement
        // detaches it.
        GlobalVars::resetInGameSaves();
        GlobalVars::saveServices = {};
    }

    // The ticket is set before the login because the relay's authentication values take it along.
    // The relay then reports the master server first and the lobby second, which is the order a
    // client goes through.
    void signIn() {
        online->sessionTicket = "ticket-a";
        online->photonLogIn(u"id-Ana", u"Ana");
        relay.scriptConnectedToMaster();
        relay.scriptJoinedLobby();
        h.step();
    }
    // The back end's sign-in of an account, as the manager reports it.
    void backEndSignIn(const std::u16string& id) {
        // The id is in place before the event is raised, because the listeners look up the claims
        // kept under that account.
        PlayFabManager::Instance->PlayFabId = id;
        PlayFabManager::PlayFabHasBeenLoggedInEvent.raise();
        h.step();
    }
    // Passes the text and the pop-up the way the menu does. The relay's answer is left to the
    // test, so after this call the random join is still pending.
    void search(int pay = 100) {
        online->MultiplayerButtonHandler(infoText.get(), pay, 0, searching.get());
        h.step();
    }
    // Compares the whole recorded text, arguments and spaces included, so "joinRoom room-7" does
    // not match "joinRandomRoom".
    bool asked(const std::string& call) const {
        return std::find(relay.calls().begin(), relay.calls().end(), call) != relay.calls().end();
    }
    int countAsked(const std::string& call) const {
        return static_cast<int>(std::count(relay.calls().begin(), relay.calls().end(), call));
    }
    // Returns the reward types in the order they were sent and checks the rest of each request on
    // the way. It expects Ana's id, so it suits only tests in which she is the signed-in account.
    std::vector<std::string> rewardTypes() const {
        std::vector<std::string> types;
        for (const json& body : scripts()) {
            EXPECT_EQ(body.at("FunctionName"), "currencyAddHandler");
            const json& args = body.at("FunctionParameter");
            EXPECT_EQ(args.at("currency"), "GC");
            EXPECT_EQ(args.at("PID"), "id-Ana");
            types.push_back(args.at("rewardType"));
        }
        return types;
    }
    std::vector<json> scripts() const { return http->sentBackendBodies("ExecuteCloudScript"); }
    // The reference turns empty when the pop-up is destroyed, which gives "(gone)" instead of a
    // read from a dead object.
    std::string info() const { return infoText ? platform::engine::toUtf8(infoText->text) : "(gone)"; }

    // Has to be declared before the connection: members are initialised in order of declaration,
    // and the connection's initialiser fills this pointer. Declared later, it would be set back to
    // null.
    platform::services::ScriptedHttpTransport* http = nullptr;
    platform::services::ServiceConnection connection;  // outlives the engine's frames
    platform::storage::MemoryPreferenceStore preferences;
    platform::storage::MemoryCredentialStore credentials;
    tests::SceneHarness h;
    platform::services::RelayFake relay;
    RecordingChat chat;
    MultiplayerGameController* online = nullptr;
    platform::engine::Ref<platform::ui::Text> infoText;
    platform::engine::Ref<SearchingForPlayersPopUpController> searching;
};

TEST(Matchmaking, SignInCarriesTheTicketAndJoinsTheLobbyOfTheGameLanguage) {
    Service s;
    // Changed after the fixture has chosen English and before the login, so the lobby name must
    // come from the current setting.
    GlobalVars::languageChoosed = LanguagesAvailable::Bulgarian;
    s.signIn();
    EXPECT_TRUE(s.asked("connect id-Ana Ana"));
    ASSERT_TRUE(s.relay.authValues());
    EXPECT_EQ(s.relay.authValues()->sessionTicket, "ticket-a");
    EXPECT_EQ(s.chat.chatSignIns, std::vector<std::u16string>{u"Ana"}) << "the chat follows the relay";
    EXPECT_TRUE(s.asked("joinLobby Bulgarian"));
    EXPECT_TRUE(s.online->isConnected);
    EXPECT_TRUE(s.online->canMatchMake);
    EXPECT_TRUE(s.relay.automaticallySyncScene());

    // Emptying the record lets the next check prove that nothing at all was asked, not just that
    // no second login was.
    s.relay.clearCalls();
    s.online->photonLogIn(u"id-Ana", u"Ana");
    EXPECT_TRUE(s.relay.calls().empty()) << "the same identity signs in once";

    GlobalVars::languageChoosed = LanguagesAvailable::English;
    s.online->joinLanguageLobby();
    EXPECT_TRUE(s.asked("joinLobby English")) << "a language change moves to the other lobby at once";
}

TEST(Matchmaking, ANewIdentityDisconnectsAndSignsInAgainWithIt) {
    Service s;
    s.signIn();
    s.relay.clearCalls();
    s.online->photonReconnectWithNewIDAndName(u"id-Vera", u"Vera");
    s.h.step(2);
    // The complete list is compared, so the order is fixed and a leftover call for the old
    // identity would fail the test.
    EXPECT_EQ(s.relay.calls(), (std::vector<std::string>{"disconnect", "connect id-Vera Vera"}));
    EXPECT_FALSE(s.online->isForceReconnect);
}

// The way of the guest: the first random join finds Boris waiting, so the match is found at once,
// the stake is taken and the room is saved for a later rejoin.
TEST(Matchmaking, JoiningAWaitingPlayersRoomChargesTheJoinerAndSavesTheRoom) {
    Service s;
    s.signIn();
    s.search(500);
    EXPECT_TRUE(s.asked("joinRandomRoom"));
    EXPECT_EQ(s.info(), "TRYING TO JOIN A ROOM...");
    // The relay could still answer with a room after the cancel, so the request is refused until
    // the join is settled.
    EXPECT_FALSE(s.online->cancelMatchmaking(false)) << "no cancel while the join is pending";
    s.relay.scriptJoinedRoom(roomOf(2, 2));
    s.h.step();
    EXPECT_TRUE(MultiplayerGameController::isMultiplayerGameFound);
    EXPECT_FALSE(s.online->isHost());
    EXPECT_EQ(s.rewardTypes(), std::vector<std::string>{"pay500"});
    EXPECT_EQ(s.online->lastPay, 500);
    EXPECT_TRUE(GlobalVars::isGameRoomSaved());
    EXPECT_EQ(GlobalVars::loadLastRoomSaved(), u"room-7");
    EXPECT_EQ(GlobalVars::timerChosen, 2);
    EXPECT_FALSE(GlobalVars::isSinglePlayer);
    EXPECT_EQ(s.online->getOpponentName(), u"Boris");
}

TEST(Matchmaking, ACreatorWaitsAloneThenChargesAndLoadsTheMatchForBoth) {
    Service s;
    s.signIn();
    s.search(100);
    // A failed random join is what makes the client create a room of its own.
    s.relay.scriptJoinRandomFailed(32760);
    s.h.step();
    EXPECT_TRUE(s.asked("createRoom  2 90000 visible open")) << "a leaver keeps its place for 90 s";
    s.relay.scriptJoinedRoom(roomOf(1));
    s.h.step();
    EXPECT_EQ(s.info(), "WAITING FOR PLAYERS . . .");
    EXPECT_TRUE(s.online->canCancel);
    // The stake is tied to a second player arriving and not to the room, so a search that ends
    // alone costs nothing.
    EXPECT_TRUE(s.scripts().empty()) << "nothing is charged while alone";
    s.relay.scriptPlayerEntered(player(2, u"Boris", false));
    s.h.step();
    EXPECT_TRUE(s.online->isHost());
    EXPECT_EQ(s.rewardTypes(), std::vector<std::string>{"pay100"});
    EXPECT_FALSE(s.online->isWaiting);
    s.h.stepSeconds(3.2f);  // the game-found clip, then the host's 1.5 s
    EXPECT_TRUE(s.asked("loadScene InGame")) << "the other player follows through the scene synchronisation";
    // The host loads the scene itself as well as asking the relay, so both the recorded call and
    // the engine's active scene are checked.
    EXPECT_EQ(s.h.engine().activeSceneName(), "InGame");
}

// Goes through the whole fallback: 15 seconds alone, leaving the room, back through the lobby, a
// second random join, and the fake match when that fails too.
TEST(Matchmaking, NobodyComingStartsTheFakeMatchAfterASecondJoin) {
    Service s;
    s.signIn();
    s.search(50);
    s.relay.scriptJoinRandomFailed(32760);
    s.relay.scriptJoinedRoom(roomOf(1));
    s.h.step();
    // The wait alone ends here. The fake flag is set already, but the match starts only after the
    // second join has been answered.
    s.h.stepSeconds(15);
    EXPECT_TRUE(s.asked("leaveRoom inactive"));
    EXPECT_TRUE(MultiplayerGameController::isFakeStarting);
    s.relay.scriptLeftRoom();
    s.relay.scriptConnectedToMaster();
    s.relay.scriptJoinedLobby();
    s.h.step();
    EXPECT_EQ(s.countAsked("joinRandomRoom"), 2) << "the second random join";
    s.relay.scriptJoinRandomFailed(32760);
    s.h.step();
    EXPECT_TRUE(MultiplayerGameController::isFakeStarting);
    EXPECT_FALSE(MultiplayerGameController::isMultiplayerGameFound);
    EXPECT_TRUE(s.online->isHost());
    // The stake is taken once over the whole way, although two joins and one room came before it.
    EXPECT_EQ(s.rewardTypes(), std::vector<std::string>{"pay50"});
    EXPECT_FALSE(GlobalVars::isGameRoomSaved()) << "a fake match saves no room";
    // The 20-s search time-out falls inside; it must not abandon the match on its way.
    s.h.stepSeconds(3.2f);
    EXPECT_EQ(s.h.engine().activeSceneName(), "InGame");
    EXPECT_TRUE(MultiplayerGameController::isFakeStarting);
    EXPECT_FALSE(s.asked("loadScene InGame")) << "no room to synchronise";
}

// Takes the same way as the fake match up to the second join, which now finds a room. The fake
// flag set during the wait has to be cleared again, or the match would start without its real
// opponent.
TEST(Matchmaking, ARoomFoundByTheSecondJoinIsARealMatch) {
    Service s;
    s.signIn();
    s.search(100);
    s.relay.scriptJoinRandomFailed(32760);
    s.relay.scriptJoinedRoom(roomOf(1));
    s.h.step();
    s.h.stepSeconds(15);
    s.relay.scriptLeftRoom();
    s.relay.scriptConnectedToMaster();
    s.relay.scriptJoinedLobby();
    s.relay.scriptJoinedRoom(roomOf(2, 2));
    s.h.step();
    EXPECT_FALSE(MultiplayerGameController::isFakeStarting);
    EXPECT_TRUE(MultiplayerGameController::isMultiplayerGameFound);
    EXPECT_EQ(s.rewardTypes(), std::vector<std::string>{"pay100"});
    EXPECT_TRUE(GlobalVars::isGameRoomSaved());
}

TEST(Matchmaking, OpponentFoundLateIsNotAbandonedByTheSearchTimeOut) {
    Service s;
    s.signIn();
    s.search(100);
    s.relay.scriptJoinRandomFailed(32760);
    s.relay.scriptJoinedRoom(roomOf(1));
    s.h.step();
    s.online->stopWaiting();  // nobody leaves for the fake match in this case
    // The times are chosen around the 20-second limit. Boris comes at 18.5, the pop-up is checked
    // at about 19.5, and the last wait runs to about 22, so the limit passes while the match is
    // still on its way.
    s.h.stepSeconds(18.5f);
    s.relay.scriptPlayerEntered(player(2, u"Boris", false));
    s.h.step();
    s.h.stepSeconds(1);
    EXPECT_TRUE(s.searching) << "the searching pop-up stays over the change to the match";
    EXPECT_TRUE(MultiplayerGameController::isMultiplayerGameFound);
    EXPECT_FALSE(s.asked("leaveRoom inactive"));
    s.h.stepSeconds(2.5f);
    EXPECT_EQ(s.h.engine().activeSceneName(), "InGame");
}

// The guest has paid but depends on the host to load the scene. A limit of its own, lying between
// 9 and 11.5 seconds after the match was found, ends the wait, and the stake comes back as
// "refund100".
TEST(Matchmaking, AFoundMatchThatNeverStartsEndsTheSearchAndGivesTheStakeBack) {
    Service s;
    s.signIn();
    s.search(100);
    s.relay.scriptJoinedRoom(roomOf(2, 2));  // the host never loads the match
    s.h.step();
    s.h.stepSeconds(9);
    EXPECT_TRUE(s.searching);
    EXPECT_EQ(s.rewardTypes(), std::vector<std::string>{"pay100"});
    s.h.stepSeconds(2.5f);
    EXPECT_FALSE(s.searching);
    EXPECT_EQ(s.rewardTypes(), (std::vector<std::string>{"pay100", "refund100"}));
    EXPECT_TRUE(s.asked("leaveRoom inactive"));
    // A long further wait shows that no timer is left that would pay the refund a second time.
    s.h.stepSeconds(30);
    EXPECT_EQ(s.rewardTypes().size(), 2u) << "given back once";
}

TEST(Matchmaking, ARoomWhoseOtherPlayerHasLeftIsAWaitAloneAndChargesNothing) {
    Service s;
    s.signIn();
    s.search(100);
    RelayRoom room = roomOf(2, 2);
    // Boris is still listed, so the room holds two players, but an inactive one does not count as
    // an opponent and Ana is treated as waiting alone.
    room.players[0].isInactive = true;
    s.relay.scriptJoinedRoom(room);
    s.h.step();
    EXPECT_FALSE(MultiplayerGameController::isMultiplayerGameFound);
    EXPECT_TRUE(s.online->isWaiting);
    EXPECT_TRUE(s.scripts().empty());
}

TEST(Matchmaking, ASearchThatFindsNothingTimesOutAfterTwentySeconds) {
    Service s;
    s.signIn();
    s.search(100);  // the join is never answered
    tests::LogCapture log;
    // Stops just short of the limit to show that the search is not dropped early; the next second
    // crosses it.
    s.h.stepSeconds(19.5f);
    EXPECT_TRUE(s.searching);
    s.h.stepSeconds(1);
    EXPECT_FALSE(s.searching) << "the searching pop-up goes";
    EXPECT_TRUE(log.contains("There is a problem with your connection please try to matchmake again"));
    EXPECT_FALSE(s.online->isTryingToFind);
    EXPECT_TRUE(s.scripts().empty());
}

TEST(Matchmaking, CancelWhileAloneLeavesTheRoomAndNeedsTheLobbyAgain) {
    Service s;
    s.signIn();
    s.search(100);
    s.relay.scriptJoinRandomFailed(32760);
    s.relay.scriptJoinedRoom(roomOf(1));
    s.h.step();
    // Goes through the pop-up and not the service, because closing the pop-up on an accepted
    // cancel is part of what is checked.
    s.searching->cancelMatchmaking();
    s.h.step();
    EXPECT_TRUE(s.asked("leaveRoom inactive"));
    EXPECT_FALSE(s.searching) << "an accepted cancel closes the pop-up";
    // Leaving the room also means leaving the lobby. A new search has to wait until the relay has
    // reported the master server and the lobby again.
    EXPECT_FALSE(s.online->canMatchMake);
    s.relay.scriptLeftRoom();
    s.relay.scriptConnectedToMaster();
    s.relay.scriptJoinedLobby();
    s.h.step();
    EXPECT_TRUE(s.online->canMatchMake);
}

// No login takes place, so the search is refused before a room type is chosen and nothing is left
// behind for a later one.
TEST(Matchmaking, ASearchWithoutTheLobbyJoinsNothing) {
    Service s;
    s.search(100);
    EXPECT_FALSE(s.asked("joinRandomRoom"));
    EXPECT_FALSE(s.online->currentRoomType);
}

// A new service for each stake keeps the request lists apart. For 2500 the amounts are 5000 to win
// and 2500 to lose.
TEST(Matchmaking, RewardTypesNameTheStakeTierAndNothingElse) {
    struct Case {
        int stake;
        std::vector<std::string> types;  // pay, win, draw
    };
    const Case cases[] = {
        {50, {"pay50", "win50", "draw50"}},
        {100, {"pay100", "win100", "draw100"}},
        {500, {"pay500", "win500", "draw500"}},
        {2500, {"pay2500", "win2500", "draw2500"}},
        {10000, {"pay10000", "win10000", "draw10000"}},
        {75, {"", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stake);
        Service s;
        s.signIn();
        s.search(c.stake);
        s.relay.scriptJoinedRoom(roomOf(2, 2));
        s.h.step();
        // The three outcomes are called on one match just to collect their requests. Losing sends
        // none, since the stake was already taken at the start, so the list ends with the draw.
        s.online->playerWon();
        s.online->playerDrawn();
        s.online->playerLost();
        EXPECT_EQ(s.rewardTypes(), c.types);
        EXPECT_EQ(s.online->getWinAmount(), 2 * c.stake);
        EXPECT_EQ(s.online->getLostAmount(), c.stake);
        EXPECT_EQ(s.online->lastPay, c.stake == 75 ? 0 : c.stake) << "a stake outside the tiers keeps the last one";
    }
}

TEST(Matchmaking, PrizesFallBackToTheLastStakeOnceTheRoomTypeIsGone) {
    Service s;
    s.signIn();
    s.search(2500);
    s.relay.scriptJoinedRoom(roomOf(2, 2));
    s.h.step();
    // Forgets the room type but not lastPay. The amounts then read -1, while the prize request can
    // still be named after the stake of 2500.
    s.online->resetData();
    EXPECT_EQ(s.online->getWinAmount(), -1);
    EXPECT_EQ(s.online->getLostAmount(), -1);
    s.online->playerWon();
    EXPECT_EQ(s.rewardTypes(), (std::vector<std::string>{"pay2500", "win2500"}));
}

// The prize claim right after the match's end can reach the back end before the relay has recorded the
// boards: that refusal has its own code and is asked again; any other refusal is final. A claim without a
// final answer stays kept and goes again, once, at the account's next sign-in.
TEST(Prizes, AClaimTheRelayHasNotRecordedYetIsAskedAgainAndAFinalRefusalIsNot) {
    // Both codes arrive as refusals with the same HTTP status; the error code alone decides
    // whether the claim is asked again.
    constexpr int kPending = PlayFabManager::kScriptResultPending;
    constexpr int kFinal = 1400;
    struct Case {
        const char* what;
        std::vector<int> refusals;  // the answers before a payment, in order
        bool thenPaid;
        int claimsSent;
        // Whether the claim is still stored after the retries. Payment and a final refusal remove
        // it; a lost connection, a server error or running out of retries leaves it for the next
        // sign-in.
        bool keptAfter;
    };
    const Case cases[] = {
        {"recorded at once", {}, true, 1, false},
        {"the boards still on the relay twice", {kPending, kPending}, true, 3, false},
        {"pending, then refused for good", {kPending, kFinal}, false, 2, false},
        {"refused for good at once", {kFinal}, false, 1, false},
        {"a connection failure", {platform::services::ServiceError::kConnectionError}, false, 1, true},
        {"a server error", {1500}, false, 1, true},
        {"never recorded: gives up", std::vector<int>(PlayFabManager::kPendingScriptRetries + 3, kPending), false,
         1 + PlayFabManager::kPendingScriptRetries, true},
    };
    const json paid = {{"FunctionResult", {{"balance", 300}, {"change", 200}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Service s;
        s.signIn();
        // Set directly and without a search, so the request list holds prize claims and no stake.
        s.online->lastPay = 100;
        for (const int code : c.refusals) {
            platform::services::ScriptedHttpTransport::Rule rule;
            rule.urlContains = "/Client/ExecuteCloudScript";
            rule.answer = {400,
                           json({{"code", 400}, {"status", "BadRequest"}, {"error", "Refused"}, {"errorCode", code},
                                 {"errorMessage", "The match has no result yet."}}).dump(),
                           "application/json"};
            // Each refusal answers one request and is then used up, so the list is worked off in
            // order before the paying answer takes over.
            rule.once = true;
            s.http->addRule(rule);
        }
        if (c.thenPaid) s.http->answerBackend("ExecuteCloudScript", paid);
        s.online->playerWon();
        s.h.stepSeconds(0.5f);
        EXPECT_EQ(s.scripts().size(), 1u) << "the first claim goes at once";
        // Long enough for all retries to have run, so the count below is final and not a snapshot
        // between two tries.
        s.h.stepSeconds(60.0f);
        EXPECT_EQ(s.rewardTypes(), std::vector<std::string>(c.claimsSent, "win100"));
        EXPECT_EQ(s.preferences.hasKey(PendingPrizeClaims::keyOf("id-Ana")), c.keptAfter);

        // Signed in again (twice, the second while the first one's claims are on their way).
        s.http->clearRules();
        // The old rules had to go first. The give-up case adds three refusals more than there are
        // retries and uses one for the first claim, so two are left that would otherwise answer
        // the resent claim.
        s.http->answerBackend("ExecuteCloudScript", paid);
        s.backEndSignIn(u"id-Ana");
        s.backEndSignIn(u"id-Ana");
        s.h.stepSeconds(5.0f);
        // A kept claim adds one request and not two, although the account signed in twice. Claims
        // that were settled earlier add none.
        EXPECT_EQ(s.rewardTypes().size(), static_cast<size_t>(c.claimsSent + (c.keptAfter ? 1 : 0)));
        EXPECT_FALSE(s.preferences.hasKey(PendingPrizeClaims::keyOf("id-Ana")));
    }
}

// A prize still owed may be asked for again later, but a repeated stake would charge the player
// twice. That is why only the draw shows up in the store.
TEST(Prizes, OnlyPrizesAndRefundsOfAStakeAreKept) {
    Service s;
    s.signIn();
    s.search(50);
    s.relay.scriptJoinedRoom(roomOf(2, 2));
    s.h.step();
    s.online->playerLost();
    s.h.stepSeconds(1.0f);
    ASSERT_EQ(s.rewardTypes(), std::vector<std::string>{"pay50"});
    EXPECT_FALSE(s.preferences.hasKey(PendingPrizeClaims::keyOf("id-Ana"))) << "a stake is not sent again";
    s.online->playerDrawn();
    // No step lies between the draw and this look, so the claim is written down when it is made
    // and not after its request has failed.
    EXPECT_EQ(s.preferences.getString(PendingPrizeClaims::keyOf("id-Ana")),
              u"[{\"account\":\"id-Ana\",\"rewardType\":\"draw50\"}]");
}

// What the preferences hold for a signed-in account may be damaged or planted: only whole claims of that
// account for a stake tier go out; the rest is dropped with a log line, and nothing else is touched.
TEST(Prizes, DamagedOrForeignKeptClaimsAreDroppedAndNeverSent) {
    struct Case {
        const char* what;
        std::string stored;
        std::vector<std::string> sent;
        std::string logged;
    };
    // The reward type is taken as JSON and not as text, so that a case can put a number there.
    const auto entry = [](const std::string& account, const json& rewardType) {
        return json({{"account", account}, {"rewardType", rewardType}});
    };
    // The reward type has to match a tier in full: "win100x" and "win0100" are refused although
    // both contain a valid part. The last case shows that a bad entry costs only itself and
    // "draw500" beside it still goes out.
    std::vector<Case> cases = {
        {"whole claims of the account", json::array({entry("id-Ana", "win100"), entry("id-Ana", "refund50")}).dump(),
         {"win100", "refund50"}, ""},
        {"not JSON", "[{\"account\": \"id-Ana\", \"rewardType\": \"win1", {}, "not a list"},
        {"not a list", json({{"account", "id-Ana"}, {"rewardType", "win100"}}).dump(), {}, "not a list"},
        {"a stake", json::array({entry("id-Ana", "pay100")}).dump(), {}, "no prize or refund"},
        {"a purchase", json::array({entry("id-Ana", "buy")}).dump(), {}, "no prize or refund"},
        {"no stake tier", json::array({entry("id-Ana", "win75"), entry("id-Ana", "draw")}).dump(), {}, "no prize or refund"},
        {"a tier with more after it", json::array({entry("id-Ana", "win100x"), entry("id-Ana", "win0100")}).dump(), {},
         "no prize or refund"},
        {"another account's claim", json::array({entry("id-Boris", "win100")}).dump(), {}, "names another account"},
        {"a number for a reward type", json::array({entry("id-Ana", 100)}).dump(), {}, "damaged"},
        {"a bare text", json::array({"win100"}).dump(), {}, "damaged"},
        {"good and bad together", json::array({entry("id-Ana", "pay50"), entry("id-Ana", "draw500")}).dump(), {"draw500"},
         "no prize or refund"},
    };
    json tooMany = json::array();
    // Five entries more than are kept, so exactly the first kMostKept may be sent and the cut has
    // to be logged.
    for (size_t i = 0; i < PendingPrizeClaims::kMostKept + 5; ++i) tooMany.push_back(entry("id-Ana", "draw50"));
    cases.push_back({"more than are ever owed", tooMany.dump(), std::vector<std::string>(PendingPrizeClaims::kMostKept, "draw50"),
                     "beyond the first"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Service s;
        s.signIn();
        // Stored after the relay login and before the back-end sign-in, because it is the latter
        // that sends the kept claims.
        s.preferences.setString(PendingPrizeClaims::keyOf("id-Ana"), platform::engine::fromUtf8(c.stored));
        const std::u16string borisClaims = platform::engine::fromUtf8(json::array({entry("id-Boris", "win50")}).dump());
        // Boris's claims lie under his own key and must still be there unchanged after Ana's
        // sign-in has sorted out hers.
        s.preferences.setString(PendingPrizeClaims::keyOf("id-Boris"), borisClaims);
        s.backEndSignIn(u"id-Ana");
        s.h.stepSeconds(1.0f);
        EXPECT_EQ(s.rewardTypes(), c.sent);
        if (!c.logged.empty()) EXPECT_TRUE(s.h.log().contains(platform::engine::LogLevel::Warning, c.logged));
        EXPECT_EQ(s.preferences.getString(PendingPrizeClaims::keyOf("id-Boris")), borisClaims) << "another account's own";
    }
}

TEST(Matchmaking, InviteRoomsAreHiddenKeepNoPlaceAndChargeNothing) {
    Service s;
    s.signIn();
    s.online->createPrivateRoomForInvite(u"Boris");
    // The middle figure is 0 where a public room has 90000, so the place of a player who leaves an
    // invite room is not held.
    EXPECT_TRUE(s.asked("createRoom  2 0 hidden open"));
    EXPECT_TRUE(MultiplayerGameController::isInviteGame);
    s.relay.scriptJoinedRoom(roomOf(1));
    s.h.step();
    EXPECT_EQ(s.chat.roomsCreated, std::vector<std::u16string>{u"room-7"}) << "the invite goes out with the room's name";
    EXPECT_FALSE(s.online->isWaiting) << "no lone wait for an invite room";
    s.relay.scriptPlayerEntered(player(2, u"Boris", false));
    s.h.step();
    // A public match needs about 3.2 seconds to reach the scene; here 1.6 are enough, just over
    // the host's own 1.5.
    s.h.stepSeconds(1.6f);
    EXPECT_EQ(s.h.engine().activeSceneName(), "InGame");
    EXPECT_TRUE(s.scripts().empty());
    EXPECT_FALSE(GlobalVars::isGameRoomSaved());
}

TEST(Matchmaking, TheInviteeJoinsByNameAndFollowsTheHost) {
    Service s;
    s.signIn();
    s.online->joinPrivateRoomFromInvite(u"room-7");
    EXPECT_TRUE(s.asked("joinRoom room-7"));
    s.relay.scriptJoinedRoom(roomOf(2, 2));
    s.h.step();
    EXPECT_TRUE(MultiplayerGameController::isMultiplayerGameFound);
    EXPECT_TRUE(MultiplayerGameController::isInviteGame);
    EXPECT_TRUE(s.scripts().empty());
    // The invitee is not the host and loads nothing by itself. The scene change comes from the
    // relay, as it would after the host's call.
    s.relay.scriptSceneLoad(u"InGame");
    s.h.step(2);
    EXPECT_EQ(s.h.engine().activeSceneName(), "InGame");
}

// The scene name comes from outside the client, so only known names may be loaded. For another
// name the active scene stays and a log line is written.
TEST(Matchmaking, SceneRequestsForOtherScenesAreRefused) {
    Service s;
    tests::LogCapture log;
    s.relay.scriptSceneLoad(u"../../etc");
    s.h.step(2);
    EXPECT_EQ(s.h.engine().activeSceneName(), "MainMenu");
    EXPECT_TRUE(log.contains("unknown scene"));
}

// Separates two mechanisms that both reconnect. The loop outside the match tries again after any
// cause, while the causes marked true also end the search and change the text of the pop-up.
TEST(Reconnect, CausesActedOnReconnectOutsideAMatchAndDropTheSearch) {
    struct Case {
        DisconnectCause cause;
        bool actedOn;
    };
    const Case cases[] = {
        {DisconnectCause::None, false},
        {DisconnectCause::ExceptionOnConnect, false},
        {DisconnectCause::Exception, true},
        {DisconnectCause::ServerTimeout, true},
        {DisconnectCause::ClientTimeout, true},
        {DisconnectCause::DisconnectByServerLogic, true},
        {DisconnectCause::DisconnectByServerReasonUnknown, true},
        {DisconnectCause::InvalidAuthentication, false},
        {DisconnectCause::MaxCcuReached, false},
        {DisconnectCause::AuthenticationTicketExpired, true},
        {DisconnectCause::InvalidRegion, false},
        {DisconnectCause::OperationNotAllowedInCurrentState, false},
        {DisconnectCause::CustomAuthenticationFailed, false},
        {DisconnectCause::DisconnectByClientLogic, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::services::disconnectCauseName(c.cause));
        Service s;
        s.signIn();
        // Leaves a join pending, so there is a search that the disconnect can drop or keep.
        s.search(100);
        s.relay.clearCalls();
        s.relay.scriptDisconnected(c.cause);
        // Longer than the two seconds of the reconnect loop, so at least one try must have been
        // made.
        s.h.stepSeconds(2.5f);
        // The reconnect loop outside the match asks too, whatever the cause; the policy itself drops the search.
        EXPECT_GE(s.countAsked("reconnect"), 1);
        EXPECT_EQ(s.online->isTryingToFind, !c.actedOn);
        if (c.actedOn) {
            EXPECT_EQ(s.info(), "RECONNECTING TO SERVER...PLEASE WAIT");
            EXPECT_TRUE(s.online->canCancel) << "the cross now works";
        }
    }
}

TEST(Reconnect, DuringAFoundMatchTheClientRejoinsTwoSecondsLater) {
    Service s;
    s.signIn();
    s.search(100);
    s.relay.scriptJoinedRoom(roomOf(2, 2));
    s.h.step();
    // The scene is loaded by hand because the fake relay has no host to start it. Being in the
    // match scene is what selects the rejoin over the plain reconnect.
    s.h.loadScene("InGame");
    s.relay.clearCalls();
    s.relay.scriptDisconnected(DisconnectCause::ClientTimeout);
    // Two steps deliver the disconnect but cover far less than the delay, so neither kind of
    // reconnect may have been asked for yet.
    s.h.step(2);
    EXPECT_FALSE(s.asked("reconnectAndRejoin"));
    EXPECT_FALSE(s.asked("reconnect")) << "no reconnect loop in the match scene";
    s.h.stepSeconds(2.1f);
    EXPECT_EQ(s.countAsked("reconnectAndRejoin"), 1);
    EXPECT_TRUE(MultiplayerGameController::isMultiplayerGameFound) << "the match's state is kept for the rejoin";
}

TEST(Reconnect, LoopOutsideTheMatchAsksEveryTwoSecondsUntilConnected) {
    Service s;
    s.signIn();
    s.relay.clearCalls();
    for (int round = 1; round <= 3; ++round) {
        s.relay.setState(RelayClientState::Disconnected);  // each try fails again
        // Slightly more than the period, so each round sees exactly one new try: 1, 2 and 3.
        s.h.stepSeconds(2.05f);
        EXPECT_EQ(s.countAsked("reconnect"), round);
    }
    s.relay.setState(RelayClientState::JoinedLobby);
    // Covers two further periods. The count staying at 3 shows that the loop ends with the
    // connection and does not merely pause.
    s.h.stepSeconds(4.5f);
    EXPECT_EQ(s.countAsked("reconnect"), 3);
    EXPECT_FALSE(s.online->tryingToReconnect);
}

// The room was saved when the match was found. Reaching the lobby inside the match scene leads
// back to that room, and a refusal there means the match is lost.
TEST(Reconnect, ARejoinTooLateCostsALossOnceAndClearsTheSave) {
    Service s;
    s.signIn();
    s.search(100);
    s.relay.scriptJoinedRoom(roomOf(2, 2));
    s.h.step();
    s.h.loadScene("InGame");
    s.relay.scriptConnectedToMaster();
    s.relay.scriptJoinedLobby();
    s.h.step();
    EXPECT_TRUE(s.asked("joinRoom room-7")) << "in the match scene the lobby join goes back to the saved room";
    s.relay.scriptJoinRoomFailed(32758);
    s.h.step();
    EXPECT_TRUE(s.online->isPlayerPunishedForDisconnect);
    EXPECT_EQ(GlobalVars::gamesLost, 1);
    EXPECT_FALSE(GlobalVars::isGameRoomSaved());
    EXPECT_TRUE(s.online->canMatchMake);
    // The same refusal again. The first one cleared the save, so there is no match left to lose
    // and the count stays at 1.
    s.relay.scriptJoinRoomFailed(32758);
    s.h.step();
    EXPECT_EQ(GlobalVars::gamesLost, 1) << "without a saved room a refusal is only logged";
}

TEST(Reconnect, TheMasterRoleComesBackByNickname) {
    Service s;
    s.signIn();
    s.relay.scriptJoinedRoom(roomOf(2, 2));
    s.h.step();
    // The name is set before the switch is reported, because the new master's nickname is compared
    // with it. Ana joined as actor 2 under Boris as master, and actor 2 carries the same name, so
    // she becomes the host.
    GlobalVars::setPlayerName(u"Ana");
    s.relay.scriptMasterSwitched(2);
    s.h.step();
    EXPECT_TRUE(s.online->isHost());
}

}  // namespace
}  // namespace tallowmir
