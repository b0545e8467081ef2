/*
 * Builds a match scene inside a test harness and drives it letter by letter, with scripted HTTP
 * answers, scripted random draws, a recording sound output and a fake room relay in place of the
 * live services. The constructor resets the static game state, fills the word tables, queues the
 * random draws and creates the services, so that load() finds them all in place. After load(),
 * startMatch() passes the opening wait, and the confirm methods lock a tile on a cell, start its
 * placement and let settle() run frames until the game is at rest. The tests then read the outcome
 * from the controller, the fakes' records or the labels on screen. The destructor resets the same
 * static state, so one test's match does not leak into the next.
 */
#include "tests/match/MatchSceneFixture.h"

#include <algorithm>

#include "backend/NewRankPopUpController.h"
#include "backend/RankLostPopUpController.h"
#include "frontend/AudioManager.h"
#include "match/AI_Controller.h"
#include "match/LetterController_3D.h"
#include "match/MatchComponents.h"
#include "online/InternetCheckController.h"
#include "online/PhotonChatController.h"
#include "platform/anim/AnimComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/audio/AudioOutput.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TextEncoding.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"
#include "startup/GlobalVars.h"
#include "tests/support/RelayPoller.h"

namespace tallowmir::matchtest {

using nlohmann::json;

// Both holders of the relay are switched together, so the service and the poller never work on
// different ones. A practice match has neither, and the call then does nothing. countSent() and
// lastSentItems() go on reading the fake.
void MatchScene::useRelay(platform::services::RelayClient& relay) {
    if (onlineService) onlineService->useRelay(&relay);
    if (poller) poller->relay = &relay;
}

int MatchScene::countSent(int eventCode) const {
    int n = 0;
    for (const auto& e : relayFake.sentEvents())
        if (e.code == eventCode) ++n;
    return n;
}

// The result is empty both when nothing was sent and when the last event's content is not an
// array. Use countSent() to tell the two apart.
std::vector<platform::services::RealtimeValue> MatchScene::lastSentItems() const {
    if (relayFake.sentEvents().empty()) return {};
    const auto* items = relayFake.sentEvents().back().content.asArray();
    return items ? *items : std::vector<platform::services::RealtimeValue>{};
}

bool RecordingMultiplayer::has(const std::string& call) const {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

const char* nameOf(MatchKind kind) {
    switch (kind) {
        case MatchKind::Practice: return "practice";
        case MatchKind::Invite: return "invite";
        case MatchKind::Online: return "online";
        case MatchKind::Fake: return "fake";
    }
    // Reached just for a value outside the enum, since the switch covers its four kinds.
    return "?";
}

// Runs at both ends of a MatchScene's life. It also empties the word tables, so installWords() has
// to follow before words can be looked up.
void resetMatchStatics() {
    MultiplayerGameController::isMultiplayerGameFound = false;
    MultiplayerGameController::isInviteGame = false;
    MultiplayerGameController::isFakeStarting = false;
    InternetCheckController::isInternetConnected = true;
    PhotonChatController::instance = nullptr;
    PlayFabManager::Instance = nullptr;
    RankController::instance = nullptr;
    GlobalVars::startTutorial = false;
    GlobalVars::isSinglePlayer = true;
    GlobalVars::timerChosen = static_cast<int>(TimeChosen::SEC_30);
    GlobalVars::areInstructionsActived = true;
    GlobalVars::isSoundActivated = true;
    GlobalVars::languageChoosed = LanguagesAvailable::English;
    GlobalVars::fullGamesPlayed = 0;
    GlobalVars::gamesPlayed = 0;
    GlobalVars::gamesWon = 0;
    GlobalVars::gamesLost = 0;
    GlobalVars::gamesDrwan = 0;
    GlobalVars::setCurrentWinStreak(0);
    GlobalVars::longestStreak = 0;
    GlobalVars::rankIndex = 0;
    GlobalVars::rankdStars = 0;
    GlobalVars::isPublicDataLoaded = false;
    GlobalVars::allScore = 0;
    GlobalVars::playerHasWon = false;
    GlobalVars::winAmount = 0;
    GlobalVars::mainMenuTutorial = false;
    GlobalVars::DictionaryWords_3.clear();
    GlobalVars::DictionaryWords_4.clear();
    GlobalVars::DictionaryWords_5.clear();
}

void MatchScene::installWords() {
    for (const char16_t* w : {u"cat", u"dog", u"sun", u"tea"}) GlobalVars::DictionaryWords_3.add(w);
    for (const char16_t* w : {u"cats", u"dogs"}) GlobalVars::DictionaryWords_4.add(w);
    for (const char16_t* w : {u"house"}) GlobalVars::DictionaryWords_5.add(w);
}

namespace {
// The connection takes ownership of the transport, and the raw pointer handed back through kept
// lets the fixture script it afterwards. It is used in the member initializer list, which works
// because scriptedServices is declared before connection: its null default is set first and cannot
// overwrite the pointer stored here.
std::unique_ptr<platform::services::ScriptedHttpTransport> scriptedTransport(platform::services::ScriptedHttpTransport*& kept) {
    auto transport = std::make_unique<platform::services::ScriptedHttpTransport>();
    kept = transport.get();
    return transport;
}
}  // namespace

// The roll decides who chooses the first letter: the tests pass 10 for the local player and 60 for
// the opponent.
MatchScene::MatchScene(MatchKind kind, int firstChooserRoll)
    : connection(scriptedTransport(scriptedServices), "http://services.test", platform::services::ServiceSettings{}), driver(h) {
    platform::services::ServiceConnection::setCurrent(&connection);
    resetMatchStatics();
    installWords();
    auto& registry = h.registry();
    platform::anim::registerComponents(registry);
    platform::physics::registerComponents(registry);
    platform::audio::registerComponents(registry);
    registerMatchComponents(registry);

    auto randomSource = std::make_unique<tests::ScriptedRandom>();
    // Taken before the move, which leaves the unique_ptr empty. The engine owns the source from
    // then on.
    scripted = randomSource.get();
    h.engine().setRandom(std::move(randomSource));
    // An online match's handler draws its first chronology wait before the host draws the first turn.
    if (kind == MatchKind::Online || kind == MatchKind::Invite) scripted->pushInt(10);
    // A bot's match draws the opponent's random outfit (face, head, upper, bottom) before the first chooser.
    if (kind == MatchKind::Practice || kind == MatchKind::Fake)
        for (int draw = 0; draw < 4; ++draw) scripted->pushInt(draw);
    // With the default roll the queue is now 0, 1, 2, 3, 10 for a bot's match and 10, 10 for an
    // online or invite match. An extra or missing draw ahead of this one would shift the roll and
    // could change who begins.
    scripted->pushInt(firstChooserRoll);

    auto backendRecorder = std::make_unique<platform::audio::RecordingAudioBackend>();
    audioBackend = backendRecorder.get();
    platform::audio::AudioOutput::of(h.engine()).setBackend(std::move(backendRecorder));

    platform::engine::GameObject& backendObject = h.engine().createObject("PlayFabManager");
    playFab = &backendObject.addComponent<PlayFabManager>();
    connection.attach(h.engine());

    if (kind == MatchKind::Online || kind == MatchKind::Invite) {
        // A room of two, as the match finds it after matchmaking.
        platform::services::RelayRoom room;
        room.name = u"room-1";
        // The local player is actor 1 and also the master, which agrees with host being set to
        // true below.
        room.localActor = 1;
        room.masterActor = 1;
        room.players = {{1, u"id-self", u"Self", false, true, true}, {2, u"id-rival", u"Rival", false, false, false}};
        relayFake.setState(platform::services::RelayClientState::Joined);
        relayFake.scriptJoinedRoom(room);
        relayFake.service();
        // Drops the calls recorded while joining, so that a test starts from a clean record.
        relayFake.clearCalls();
    }
    // A fake match gets the service too, but no joined room. The object has to survive scene
    // loads, because it is created before "InGame" is loaded and is still needed when the match
    // returns to the menu.
    if (kind != MatchKind::Practice) {
        platform::engine::GameObject& services = h.engine().createObject("OnlineServices");
        h.engine().dontDestroyOnLoad(services);
        onlineService = &services.addComponent<RecordingMultiplayer>();
        onlineService->useRelay(&relayFake);
        poller = &services.addComponent<tests::RelayPoller>();
        poller->relay = &relayFake;
    }
    if (onlineService) {
        onlineService->currentRoomType = MultiplayerGameController::RoomType{0, 100};
        onlineService->lastPay = 100;
        onlineService->host = true;
    }
    // The invite and online cases use onlineService without a check, since the block above creates
    // it for every kind but practice.
    switch (kind) {
        case MatchKind::Practice: GlobalVars::isSinglePlayer = true; break;
        // Entering a room of the room service leaves practice and sets the 30-s practice option.
        case MatchKind::Invite:
            GlobalVars::isSinglePlayer = false;
            GlobalVars::timerChosen = static_cast<int>(TimeChosen::SEC_30);
            MultiplayerGameController::isInviteGame = true;
            onlineService->inRoom = true;
            break;
        case MatchKind::Online:
            GlobalVars::isSinglePlayer = false;
            GlobalVars::timerChosen = static_cast<int>(TimeChosen::SEC_30);
            MultiplayerGameController::isMultiplayerGameFound = true;
            onlineService->inRoom = true;
            break;
        // isSinglePlayer stays true from the reset and inRoom stays false, so isMulti() reports
        // false for this kind.
        case MatchKind::Fake: MultiplayerGameController::isFakeStarting = true; break;
    }

    h.addAssetRoot(TALLOWMIR_ASSETS_DIR);
    platform::engine::GameObject* ranks = h.engine().instantiate("Prefabs/RankController");
    rankController = ranks ? ranks->getComponent<RankController>() : nullptr;
    // An EXPECT, because the ASSERT macros return from the function and cannot be used in a
    // constructor.
    EXPECT_NE(rankController, nullptr);
    if (rankController) {
        h.engine().dontDestroyOnLoad(*ranks);
        RankController::instance = rankController;
    }
    // Where the match returns to; the menu itself is not part of these tests.
    h.putScene("MainMenu", {{"objects", json::array({{{"name", "Menu"}}})}});
}

// The body runs before any member is destroyed. The harness then goes before the connection, as
// members are destroyed in reverse order of declaration.
MatchScene::~MatchScene() {
    resetMatchStatics();
    platform::services::ServiceConnection::setCurrent(nullptr);
}

// Adds up over all the updates sent: two bodies with a value of 1 each give 2, and other
// statistics in the same body are skipped. Each body must hold "Statistics", because reading a
// missing key of a const json object is not allowed.
int MatchScene::winStatisticsSent() const {
    int sum = 0;
    for (const auto& body : scriptedServices->sentBackendBodies("UpdatePlayerStatistics"))
        for (const auto& statistic : body["Statistics"])
            if (statistic["StatisticName"] == "Monthly Wins") sum += statistic["Value"].get<int>();
    return sum;
}

std::vector<nlohmann::json> MatchScene::cloudScriptsSent() const {
    return scriptedServices->sentBackendBodies("ExecuteCloudScript");
}

// Without the bot, the test itself has to make the opponent's moves through the controller.
// Returns false when the scene cannot be loaded.
bool MatchScene::load(bool withBot) {
    if (!h.loadScene("InGame")) return false;
    if (!withBot && GameplayController::Instance) GameplayController::Instance->ai_controller.reset();
    return true;
}

// Needs a successful load() first, as the instance is dereferenced right after the check. It is
// looked up on each call, so it follows the scene that is loaded.
GameplayController& MatchScene::controller() {
    GameplayController* c = GameplayController::Instance.get();
    EXPECT_NE(c, nullptr);
    return *c;
}

void MatchScene::startMatch() {
    // The extra 0.05 s keeps the run from ending just short of the 3-s wait, and the two frames
    // after it let the state change take effect.
    h.stepSeconds(3.05f);
    step(2);
}

LetterController_3D* MatchScene::setLetter(int row, int column, char16_t letter) {
    GameplayController& c = controller();
    platform::engine::GameObject* tileObject = h.engine().instantiate("Prefabs/InGame/Letter_3D", c.boardInGame.get());
    auto* tile = tileObject ? tileObject->getComponent<LetterController_3D>() : nullptr;
    if (!tile) {
        ADD_FAILURE() << "no tile template";
        return nullptr;
    }
    tile->setup_3D_letter(letter);
    // Positions carry the row in x and the column in y. This locks the tile on the cell, but the
    // board takes the letter only once placeLetterWithAnimation() has run its course.
    c.setCurrentLockedCharPosAndLetter3DController({static_cast<float>(row), static_cast<float>(column)}, letter, tile);
    return tile;
}

void MatchScene::confirmOwnLetter(int row, int column, char16_t letter) {
    setLetter(row, column, letter);
    controller().placeLetterWithAnimation();
    settle();
}

// Locks the tile already on screen instead of making a new one, so the opponent must have chosen a
// letter before. If there is none, the ASSERT leaves this method with the board unchanged, but the
// calling test goes on.
void MatchScene::confirmOpponentLetter(int row, int column) {
    GameplayController& c = controller();
    LetterController_3D* tile = c.opponentLetterInstance.get();
    ASSERT_NE(tile, nullptr) << "no opponent letter on screen";
    c.setCurrentLockedCharPosAndLetter3DController({static_cast<float>(row), static_cast<float>(column)},
                                                    c.opponentLetterChosen, tile);
    c.placeLetterWithAnimation();
    settle();
}

void MatchScene::settle(int frames) {
    // Smaller limits are raised to 240, so settle(30) may run 240 frames while settle(300) keeps
    // its 300.
    frames = frames < 240 ? 240 : frames;
    for (int i = 0; i < frames; ++i) {
        step();
        const GameplayController& c = controller();
        // At rest means that no tile is being locked or placed, no time-out placement is queued
        // and the requested state has become the current one. The check follows a step, so at
        // least one frame runs, and reaching the limit returns without a failure.
        if (!c.isLockingLetter && !c.isPlacingLetter && c.punishmentQueue.empty() &&
            c.newGameState == c.currentGameState)
            return;
    }
}

// A Text wins over a TextMesh on the same object. Problems come back as marker strings, so a
// failed comparison shows whether the object or its label was missing.
std::string MatchScene::text(const std::string& path) {
    platform::engine::GameObject* object = h.find(path);
    if (!object) return "<missing " + path + ">";
    if (auto* label = object->getComponent<platform::ui::Text>()) return platform::engine::toUtf8(label->text);
    if (auto* mesh = object->getComponent<platform::ui::TextMesh>()) return platform::engine::toUtf8(mesh->text);
    return "<no text>";
}

}  // namespace tallowmir::matchtest
