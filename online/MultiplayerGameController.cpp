/*
 * Takes the player from the relay sign-in through the lobby and a room to the match scene, and
 * charges, refunds and awards the stake on the way. Requests go to the relay and its on...
 * callbacks move a shared set of flags forward, while update and the routines cover waiting,
 * time-outs and reconnection. A search first tries a random room, then opens its own, and after an
 * empty wait ends in a match without a relay opponent. resetData wipes the search flags and room
 * type, so refunds and late prizes fall back on lastPay.
 */
#include "online/MultiplayerGameController.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "backend/MatchStakeArgs.h"
#include "backend/PlayFabManager.h"
#include "backend/RankController.h"
#include "frontend/AudioManager.h"
#include "frontend/EndScreenPopUpController.h"
#include "match/GameplayController.h"
#include "online/MultiplayerPopUpController.h"
#include "online/PendingPrizeClaims.h"
#include "online/PhotonChatController.h"
#include "online/SearchingForPlayersPopUpController.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/TextEncoding.h"
#include "platform/services/RelayClient.h"
#include "platform/services/ServiceConnection.h"
#include "platform/ui/Text.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

using platform::engine::Log;
using platform::engine::Ref;
using platform::engine::Routine;
using platform::engine::toUtf8;
using platform::services::DisconnectCause;
using platform::services::RelayClientState;
using platform::services::RelayPlayer;
using platform::services::RelayRoomOptions;

namespace {

constexpr const char* kMatchScene = "InGame";
constexpr const char* kMenuScene = "MainMenu";
constexpr int kGameClosed = 32764;
constexpr int kGameDoesNotExist = 32758;

bool isStakeTier(int pay) {
    for (int tier : {MultiplayerGameController::SMALL_PAY, MultiplayerGameController::SMALL_MID_PAY,
                     MultiplayerGameController::MID_PAY, MultiplayerGameController::MID_HIGH_PAY,
                     MultiplayerGameController::HIGH_PAY})
        if (pay == tier) return true;
    return false;
}

// A cause that is not listed here makes handleDisconnect return at once, with neither a rejoin nor
// a reset.
bool actedOn(DisconnectCause cause) {
    switch (cause) {
        case DisconnectCause::Exception:
        case DisconnectCause::ServerTimeout:
        case DisconnectCause::ClientTimeout:
        case DisconnectCause::DisconnectByServerLogic:
        case DisconnectCause::DisconnectByServerReasonUnknown:
        case DisconnectCause::AuthenticationTicketExpired:
        case DisconnectCause::DisconnectByClientLogic: return true;
        default: return false;
    }
}

std::u16string upper(const std::u16string& text) { return platform::engine::toUpper(text); }

}  // namespace

void MultiplayerGameController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<MultiplayerGameController>("MultiplayerGameController")
        .field("notificationPopUp", &MultiplayerGameController::notificationPopUp)
        .field("lastPay", &MultiplayerGameController::lastPay);
}

void MultiplayerGameController::awake() {
    // A second copy, such as one from a reloaded menu scene, stops here and leaves the first one
    // in charge.
    if (instance && instance.get() != this) return;
    // Set before useRelay is called, because useRelay registers a listener only for the current
    // instance.
    instance = this;
    engine().dontDestroyOnLoad(gameObject().root());
    secondsToWait = 10;
    keptClaims = std::make_shared<PendingPrizeClaims>(GlobalVars::saveServices.preferences);
    Ref<MultiplayerGameController> self(this);
    PlayFabManager::PlayFabHasBeenLoggedInEvent.add(*this, [self] {
        if (self) self->sendKeptClaims();
    });
    // Keeps a relay that was handed over before awake.
    if (auto* connection = platform::services::ServiceConnection::current(); connection && !relay) useRelay(connection->relay());
}

void MultiplayerGameController::onDestroy() {
    PlayFabManager::PlayFabHasBeenLoggedInEvent.remove(*this);
    useRelay(nullptr);
    // The destruction of a second copy must not clear the pointer to the one in use.
    if (instance.get() == this) instance.reset();
}

void MultiplayerGameController::useRelay(platform::services::RelayClient* client) {
    // Returning for the same client avoids registering this listener twice.
    if (relay == client) return;
    if (relay) relay->removeListener(*this);
    relay = client;
    if (!relay || instance.get() != this) return;
    relay->addListener(*this);
    relay->setAutomaticallySyncScene(true);
    relay->setAppVersion(GlobalVars::appVersion);
}

bool MultiplayerGameController::inMatchScene() const { return engine().activeSceneName() == kMatchScene; }

// --- sign-in

void MultiplayerGameController::photonLogIn(const std::u16string& id, const std::u16string& nickName) {
    if (!relay) return;
    // Auth values mean that a sign-in has already been made. The same id and name need nothing; a
    // changed one is parked in forceId and forceName, and onDisconnected signs in with it once the
    // old connection is down. photonDisconnect clears the auth values, so that second call passes
    // this branch.
    if (relay->authValues()) {
        if (relay->authValues()->userId == id && relay->nickName() == nickName) return;
        isForceReconnect = true;
        forceId = id;
        forceName = nickName;
        photonDisconnect();
        return;
    }
    relay->setNickName(nickName);
    platform::services::RelayAuthValues values;
    values.userId = id;
    values.sessionTicket = sessionTicket;
    // A ticket set on this controller takes precedence; the service connection's is the fallback.
    if (auto* connection = platform::services::ServiceConnection::current(); connection && values.sessionTicket.empty())
        values.sessionTicket = connection->sessionTicket();
    relay->setAuthValues(values);
    if (!relay->connect()) {
        Log::info("no connection");
        return;
    }
    // Reached only when connect was accepted; update starts its reconnect loop on the strength of
    // this flag.
    wasInitialPhotonLoginDone = true;
    if (PhotonChatController::instance) PhotonChatController::instance->connectToChat(nickName);
}

void MultiplayerGameController::photonReconnectWithNewIDAndName(const std::u16string& id, const std::u16string& nickname) {
    isForceReconnect = true;
    forceId = id;
    forceName = nickname;
    photonDisconnect();
}

void MultiplayerGameController::photonDisconnect() {
    isConnected = false;
    if (!relay) return;
    // Cleared so that the next photonLogIn starts afresh instead of taking the same player for
    // signed in.
    relay->setAuthValues(std::nullopt);
    relay->disconnect();
}

void MultiplayerGameController::onConnectedToMaster() {
    Log::info("connected to the room service");
    isConnected = true;
    // Being connected is not enough to search: matchmaking opens in onJoinedLobby.
    canMatchMake = false;
    joinLanguageLobby();
}

void MultiplayerGameController::joinLanguageLobby() {
    // The chosen language's name is the lobby's name, which divides the players by language.
    if (relay) relay->joinLobby(platform::engine::fromUtf8(nameOf(GlobalVars::languageChoosed)));
}

void MultiplayerGameController::onJoinedLobby() {
    Log::info("joined the lobby of " + std::string(nameOf(GlobalVars::languageChoosed)));
    // Resumes a search that findRandomRoom had to put off because the relay was not ready.
    if (findRandomOnConnected) {
        findRandomOnConnected = false;
        findRandomRoom();
    }
    // The wait in an own room ran out and update left it. One more random join is tried: a success
    // clears the flag in onJoinedRoom, a failure starts the match without an opponent in
    // onJoinRandomFailed.
    if (isFakeStarting) {
        findRandomRoom();
        return;
    }
    setInfoText(u"JOIN");
    // In the match scene a saved room means an interrupted match, so it is joined by name and
    // matchmaking stays closed.
    if (inMatchScene() && GlobalVars::isGameRoomSaved()) {
        relay->joinRoom(GlobalVars::loadLastRoomSaved());
        return;
    }
    canMatchMake = true;
    activateMPButtons();
}

// --- matchmaking

void MultiplayerGameController::MultiplayerButtonHandler(platform::ui::Text* mbt, int pay, int time,
                                                         SearchingForPlayersPopUpController* sController) {
    // The previous timer is stopped so that two never run side by side. The new one starts before
    // the connection checks, so a press that cannot search yet still ends in the time-out notice
    // unless the match scene loads first.
    stopRoutine(mpFindTimer);
    mpFindTimer = startRoutine(searchTimer());
    // Must come before the room type is stored below, since it clears currentRoomType.
    resetData();
    searchingForPlayersPopUpController = sController;
    multiplayerButtonText = mbt;
    if (relay && relay->inRoom()) return;
    if (!isConnected || !canMatchMake) return;
    currentRoomType = RoomType{time, pay};
    setInfoText(u"TRYING TO JOIN A ROOM...");
    findRandomRoom();
}

void MultiplayerGameController::findRandomRoom() {
    if (relay && relay->isConnectedAndReady()) {
        relay->joinRandomRoom();
        // No cancelling while the join is under way; onJoinedRoom allows it again when the player
        // is alone in a room.
        canCancel = false;
        isTryingToFind = true;
        return;
    }
    Log::error("photon is not connected and it's not ready");
    if (!relay || !PlayFabManager::Instance || !PlayFabManager::Instance->loggedIn_PlayFab) return;
    // Remembered for onJoinedLobby, which runs the search once the connection is back. The check
    // above keeps a player without a back-end login from queuing one.
    findRandomOnConnected = true;
    if (relay->state() == RelayClientState::Disconnected) relay->reconnect();
}

void MultiplayerGameController::createRandomRoom() {
    RelayRoomOptions options;
    options.maxPlayers = 2;
    // A player who drops out keeps the place for this long, which is what makes a rejoin possible.
    options.playerTtlMs = kRandomRoomPlayerTtlMs;
    options.isVisible = true;
    options.isOpen = true;
    relay->createRoom(u"", options);
}

void MultiplayerGameController::onJoinRandomFailed(int code, const std::u16string& message) {
    Log::info("random join failed " + std::to_string(code) + " " + toUtf8(message));
    // No room was free on the last try either, so the match starts without an opponent. The stake
    // is charged as usual, and host together with isFakeStarting is what searchTimer counts as
    // found.
    if (isFakeStarting) {
        canMatchMake = true;
        activateMPButtons();
        playCue("found");
        payTheGame();
        host = true;
        showGameFound();
        return;
    }
    // A failure that arrives after a cancel finds the flag cleared by resetData and opens no room.
    if (isTryingToFind) createRandomRoom();
}

void MultiplayerGameController::onCreateRoomFailed(int code, const std::u16string& message) {
    Log::warning("room creation failed " + std::to_string(code) + " " + toUtf8(message));
    resetData();
}

void MultiplayerGameController::onJoinedRoom() {
    GlobalVars::timerChosen = static_cast<int>(TimeChosen::SEC_30);
    GlobalVars::isSinglePlayer = false;
    isFakeStarting = false;
    const auto* room = relay ? relay->currentRoom() : nullptr;
    // A place kept for a player who left is nobody to play against.
    const int players = room ? static_cast<int>(std::count_if(room->players.begin(), room->players.end(),
                                                              [](const RelayPlayer& p) { return !p.isInactive; }))
                             : 0;
    // The inviter is alone in its new room: the chat controller gets the room name to pass on, and
    // onPlayerEnteredRoom carries on when the friend arrives.
    if (isInviteGame && players == 1) {
        if (PhotonChatController::instance) PhotonChatController::instance->privateGameRoomCreated(room->name);
        return;
    }
    // Alone in a random room: update watches the drawn wait, between 7 and 15 seconds, and gives
    // up the room when it has passed.
    if (players == 1) {
        canCancel = true;
        waitingStartTime = time().now();
        isWaiting = true;
        secondsToWait = random().range(7, 15);
        setInfoText(u"WAITING FOR PLAYERS . . .");
        return;
    }
    // Someone was already waiting here, so that player is the host and this one is not. Invite
    // games skip this block and so charge no stake.
    if (!isInviteGame) {
        host = false;
        showGameFound();
        playCue("found");
        saveIngameRoom();
        payTheGame();
    }
    isMultiplayerGameFound = true;
    canCancel = false;
}

void MultiplayerGameController::onPlayerEnteredRoom(const RelayPlayer& player) {
    Log::info("player entered " + toUtf8(player.nickName));
    // With a match running, this is the opponent coming back. Returning here keeps the stake from
    // being charged a second time.
    if (GameplayController::Instance) {
        GameplayController::Instance->playerReconnected();
        return;
    }
    if (isInviteGame) {
        // Set first, because startTheGame does nothing for a player who is not the host.
        host = true;
        startTheGame();
        return;
    }
    // The waiting player's side of onJoinedRoom: both pay and save the room, but this one becomes
    // the host.
    showGameFound();
    playCue("found");
    saveIngameRoom();
    payTheGame();
    host = true;
    canCancel = false;
    isWaiting = false;
    hasWaited = false;
    isMultiplayerGameFound = true;
}

void MultiplayerGameController::update() {
    // Nobody came in time. The room is given up, and isFakeStarting steers the next onJoinedLobby
    // to a last search.
    if (isWaiting && !hasWaited && canCancel &&
        time().now().secondsSince(waitingStartTime) >= static_cast<double>(secondsToWait)) {
        if (relay && relay->inRoom()) relay->leaveRoom(true);
        isWaiting = false;
        hasWaited = false;
        isFakeStarting = true;
        Log::info("FAKE IS STARTING");
    }
    // onDisconnected only raises this flag; the reaction runs here in the frame update. Clearing
    // it first means one disconnect is handled once.
    if (wasDisconnected) {
        wasDisconnected = false;
        if (relay) Log::info("relay state " + std::to_string(static_cast<int>(relay->state())));
        handleDisconnect();
    }
    // tryingToReconnect keeps this to a single loop, and no loop starts before a first accepted
    // sign-in.
    if (relay && !inMatchScene() && !relay->isConnectedAndReady() && !tryingToReconnect && wasInitialPhotonLoginDone) {
        tryingToReconnect = true;
        startRoutine(reconnectLoop());
    }
}

Routine MultiplayerGameController::searchTimer() {
    Log::info("search timer started");
    int foundAt = 0;
    for (int tick = 1;; ++tick) {
        co_await waitSeconds(1);
        if (inMatchScene()) co_return;
        // Once an opponent or the fake match is found the search time-out no longer applies; the match itself
        // has a while to start, after which the search ends and the stake comes back.
        const bool found = isMultiplayerGameFound || (isFakeStarting && host);
        // Ticks start at 1, so 0 can stand for not found. A match found at tick 12 is given
        // kMatchStartSeconds counted from 12, however much of the search time was already used.
        if (found && foundAt == 0) foundAt = tick;
        if (found ? tick - foundAt < static_cast<int>(kMatchStartSeconds) : tick < static_cast<int>(kSearchSeconds)) continue;
        Log::info(found ? "the found match did not start" : "search timed out");
        // Does nothing when no stake was charged, as in a search that never met anyone.
        refundUnplayedStake();
        if (searchingForPlayersPopUpController) searchingForPlayersPopUpController->gameObject().destroy();
        resetData();
        showNotification(u"There is a problem with your connection please try to matchmake again");
        // Forced, because canCancel is false while a join runs and once an opponent is found. This
        // also leaves the room.
        cancelMatchmaking(true);
        co_return;
    }
}

// Returns false when cancelling is not allowed at the moment. It gives no refund itself;
// searchTimer refunds before it calls this. After leaving a room, matchmaking stays closed until
// the lobby is joined again.
bool MultiplayerGameController::cancelMatchmaking(bool force) {
    if (!canCancel && !force) return false;
    stopRoutine(mpFindTimer);
    resetData();
    if (relay && relay->inRoom()) {
        canMatchMake = false;
        relay->leaveRoom(true);
    }
    return true;
}

// With the reference gone, setInfoText and handleDisconnect skip the button's text.
void MultiplayerGameController::detachButton() { multiplayerButtonText.reset(); }

void MultiplayerGameController::startTheGame() {
    if (!host) return;
    startRoutine(loadSceneAfter(kMatchScene, 1.5f));
}

void MultiplayerGameController::loadGameScene() { startRoutine(loadSceneAfter(kMatchScene, 1.5f)); }

void MultiplayerGameController::loadMenuScene() { startRoutine(loadSceneAfter(kMenuScene, 0.3f)); }

// The scene name is taken by value, because the routine still needs it after the caller has
// returned.
Routine MultiplayerGameController::loadSceneAfter(std::string scene, float seconds) {
    co_await waitSeconds(seconds);
    // The room's other player follows through the scene synchronisation.
    if (scene == kMatchScene && relay && relay->inRoom()) relay->loadScene(platform::engine::fromUtf8(scene));
    // Once a scene loads the stake counts as played, so refundUnplayedStake can no longer return
    // it.
    stakeChargedForCurrentSearch = false;
    engine().loadScene(scene);
}

void MultiplayerGameController::onSceneLoadRequested(const std::u16string& scene) {
    const std::string name = toUtf8(scene);
    // The name comes from outside, so just the two known scenes are accepted; a request for the
    // scene already active is ignored below.
    if (name != kMatchScene && name != kMenuScene) {
        Log::warning("scene load request for an unknown scene dropped");
        return;
    }
    if (engine().activeSceneName() == name) return;
    stakeChargedForCurrentSearch = false;
    engine().loadScene(name);
}

// --- stakes and prizes

std::string MultiplayerGameController::rewardTypeOf(const char* prefix, int tier) const {
    // The tier is appended to the prefix: if 250 is a tier, "win" gives "win250". An amount that
    // is not a tier gives an empty string.
    return isStakeTier(tier) ? prefix + std::to_string(tier) : std::string();
}

void MultiplayerGameController::runCurrencyScript(const std::string& rewardType) {
    if (!PlayFabManager::Instance) return;
    std::u16string id = PlayFabManager::Instance->PlayFabId;
    if (id.empty() && relay && relay->authValues()) id = relay->authValues()->userId;
    // Reward types that are not kept claims are sent once and not remembered.
    if (!keptClaims || !PendingPrizeClaims::isKeptClaim(rewardType)) {
        PlayFabManager::Instance->executeCloudScript("currencyAddHandler", MatchStakeArgs{"GC", toUtf8(id), rewardType});
        return;
    }
    // Recorded before sending, so a claim whose answer never arrives can still be found by
    // sendKeptClaims.
    keptClaims->sending(toUtf8(id), rewardType);
    sendClaim(toUtf8(id), rewardType);
}

// A prize or refund stays kept until the back end pays it or refuses it for good; it pays each at most once.
void MultiplayerGameController::sendClaim(const std::string& account, const std::string& rewardType) {
    // The callbacks hold the claims themselves and not this controller, so an answer that comes
    // after its destruction is still recorded.
    std::shared_ptr<PendingPrizeClaims> claims = keptClaims;
    PlayFabManager::Instance->executeClaimScript(
        "currencyAddHandler", MatchStakeArgs{"GC", account, rewardType},
        [claims, account, rewardType] { claims->settled(account, rewardType); },
        [claims, account, rewardType](bool refusedForGood) {
            // A failure that is not final leaves the claim open for the next login to send again;
            // a final refusal settles it like a payment.
            if (!refusedForGood) {
                claims->leftOpen(account, rewardType);
                return;
            }
            Log::info("claim " + rewardType + " refused for good; no longer kept");
            claims->settled(account, rewardType);
        });
}

// The claims of the signed-in account that no final answer reached, in an earlier run or earlier in this one.
void MultiplayerGameController::sendKeptClaims() {
    if (!keptClaims || !PlayFabManager::Instance) return;
    const std::string account = toUtf8(PlayFabManager::Instance->PlayFabId);
    for (const std::string& rewardType : keptClaims->sendAgain(account)) {
        Log::info("sending the kept claim " + rewardType + " again");
        sendClaim(account, rewardType);
    }
}

void MultiplayerGameController::payTheGame() {
    // Nothing is charged during a running match or without a chosen room type.
    if (GameplayController::Instance || !currentRoomType) return;
    const int tier = currentRoomType->pay;
    const std::string rewardType = rewardTypeOf("pay", tier);
    // Kept for refunds and prizes after resetData; an amount that is not a tier leaves the earlier
    // value.
    if (!rewardType.empty()) lastPay = tier;
    Log::info("paying " + rewardType);
    stakeChargedForCurrentSearch = true;
    runCurrencyScript(rewardType);
}

// currentRoomType is gone after a resetData, for example, so the last paid tier stands in for it.
int MultiplayerGameController::prizeTier() const { return currentRoomType ? currentRoomType->pay : lastPay; }

void MultiplayerGameController::playerWon() { runCurrencyScript(rewardTypeOf("win", prizeTier())); }

void MultiplayerGameController::playerDrawn() { runCurrencyScript(rewardTypeOf("draw", prizeTier())); }

void MultiplayerGameController::refundUnplayedStake() {
    if (!stakeChargedForCurrentSearch) return;
    // Cleared before the claim goes out, so one charge leads to at most one refund request.
    stakeChargedForCurrentSearch = false;
    runCurrencyScript(rewardTypeOf("refund", lastPay));
}

void MultiplayerGameController::saveIngameRoom() {
    const auto* room = relay ? relay->currentRoom() : nullptr;
    if (!room) return;
    Log::info("saving room " + toUtf8(room->name));
    // onJoinedLobby rejoins by this saved name, and onJoinRoomFailed uses its presence to
    // recognise a lost match.
    GlobalVars::gameFoundSave(room->name);
}

// Ends a search or match and drops the saved room, so no rejoin follows. It leaves lastPay,
// stakeChargedForCurrentSearch, canCancel and canMatchMake alone; callers set those themselves.
void MultiplayerGameController::resetData() {
    isTryingToFind = false;
    host = false;
    isMultiplayerGameFound = false;
    isInviteGame = false;
    isFakeStarting = false;
    isWaiting = false;
    hasWaited = false;
    currentRoomType.reset();
    GlobalVars::resetInGameSaves();
    if (PhotonChatController::instance) PhotonChatController::instance->inInviteGame = false;
}

// Stops the countdown in update that leads to a match without an opponent, without ending the
// search itself.
void MultiplayerGameController::stopWaiting() {
    isWaiting = false;
    hasWaited = false;
}

void MultiplayerGameController::activateMPButtons() {
    if (MultiplayerPopUpController::isntance) MultiplayerPopUpController::isntance->activateAvailableButtons();
}

// --- invite rooms

void MultiplayerGameController::createPrivateRoomForInvite(const std::u16string& /*targetInvite*/) {
    if (!relay) return;
    RelayRoomOptions options;
    options.maxPlayers = 2;
    // Unlike a random room, no place is kept for a player who drops out.
    options.playerTtlMs = 0;
    options.isVisible = false;
    options.isOpen = true;
    relay->createRoom(u"", options);
    // Tells onJoinedRoom to report the room name instead of starting the random-room wait.
    isInviteGame = true;
}

void MultiplayerGameController::joinPrivateRoomFromInvite(const std::u16string& roomID) {
    if (!relay) return;
    relay->joinRoom(roomID);
    isInviteGame = true;
}

void MultiplayerGameController::inviteGameCanceled() { leaveRoom(); }

void MultiplayerGameController::leaveRoom() {
    if (relay && relay->inRoom()) relay->leaveRoom(true);
    resetData();
}

void MultiplayerGameController::printPing() {
    if (relay) Log::info("ping=" + std::to_string(relay->roundTripTime()));
}

// --- what the match reads

std::u16string MultiplayerGameController::getOpponentName() const {
    const auto* room = relay ? relay->currentRoom() : nullptr;
    if (!room) return {};
    // The first player with another actor number. Inactive players are not skipped, so an opponent
    // who dropped out still has a name while the place is kept.
    for (const RelayPlayer& p : room->players)
        if (p.actorNumber != room->localActor) return p.nickName;
    return {};
}

bool MultiplayerGameController::isMulti() const {
    const bool inRoom = relay && relay->inRoom();
    Log::info(inRoom ? "room!!!!!!!!!!!!!!!!!!!!" : "no room!!!!!!!!!!!!!!!!!!!!");
    return inRoom;
}

bool MultiplayerGameController::isPhotonConnected() const {
    // Weaker than isConnectedAndReady: a relay that is still connecting counts too.
    return relay && relay->state() != RelayClientState::Disconnected;
}

// --- connection loss, reconnect and rejoin

void MultiplayerGameController::reconnectAndRejoin() {
    // A call in another state does nothing, so a connection attempt already under way is not
    // disturbed.
    if (relay && relay->state() == RelayClientState::Disconnected) relay->reconnectAndRejoin();
}

void MultiplayerGameController::onDisconnected(DisconnectCause cause) {
    if (isForceReconnect) {
        if (relay) relay->setAuthValues(std::nullopt);
        // Copied before the members are cleared, because photonLogIn needs both values. The flag
        // goes down first as well, since photonLogIn may raise it again. This deliberate
        // disconnect never reaches handleDisconnect.
        const std::u16string id = forceId;
        const std::u16string name = forceName;
        isForceReconnect = false;
        forceId.clear();
        forceName.clear();
        photonLogIn(id, name);
        return;
    }
    lastDisconnectCause = cause;
    Log::info(std::string("disconnected: ") + platform::services::disconnectCauseName(cause));
    wasDisconnected = true;
}

void MultiplayerGameController::handleDisconnect() {
    if (!actedOn(lastDisconnectCause)) return;
    // With an opponent or an invite the flags are kept and the same room is sought again after 2
    // seconds. Otherwise the search is dropped and just the connection is restored.
    if (isMultiplayerGameFound || isInviteGame) {
        Log::info("trying reconnect and rejoin");
        startRoutine(rejoinAfter(2));
        return;
    }
    if (relay && relay->state() == RelayClientState::Disconnected) relay->reconnect();
    resetData();
    if (multiplayerButtonText) {
        canCancel = true;
        setInfoText(u"RECONNECTING TO SERVER...PLEASE WAIT");
    }
}

Routine MultiplayerGameController::rejoinAfter(float seconds) {
    co_await waitSeconds(seconds);
    reconnectAndRejoin();
}

// Tries again every 2 seconds until the relay is ready or the match scene is active. Clearing the
// flag at the end lets update start a new loop after a later loss.
Routine MultiplayerGameController::reconnectLoop() {
    // In the match scene the match's connection watch asks for the rejoin itself.
    while (relay && !relay->isConnectedAndReady() && !inMatchScene()) {
        if (relay->state() == RelayClientState::Disconnected) relay->reconnect();
        co_await waitSeconds(2);
    }
    tryingToReconnect = false;
}

void MultiplayerGameController::onJoinRoomFailed(int code, const std::u16string& message) {
    Log::info("join by name failed " + std::to_string(code) + " " + toUtf8(message));
    // The saved match can no longer be rejoined, so it counts as a loss, and clearing the save
    // keeps it from counting twice. Without a saved room the same code, say 32758, just makes a
    // running search open its own room.
    if ((code == kGameClosed || code == kGameDoesNotExist) && GlobalVars::isGameRoomSaved()) {
        Log::info("YOU TRIED TO RECONNECT BUT ITS TOO LATE");
        GlobalVars::resetInGameSaves();
        if (RankController::instance) RankController::instance->playerLostAGame();
        isPlayerPunishedForDisconnect = true;
        if (GameplayController::Instance) startRoutine(loadSceneAfter(kMenuScene, 0.3f));
        resetData();
        canMatchMake = true;
        activateMPButtons();
        return;
    }
    if (isTryingToFind && relay) createRandomRoom();
}

void MultiplayerGameController::onPlayerLeftRoom(const RelayPlayer& player) {
    Log::info("player left " + toUtf8(player.nickName));
    GameplayController* match = GameplayController::Instance.get();
    if (!match) return;
    // A running match reacts to the missing opponent. After the end nothing is left to wait for,
    // so this player leaves the room too.
    if (!match->isGameDone) {
        match->playerDisconnected(player.nickName);
    } else if (relay && relay->inRoom()) {
        relay->leaveRoom(true);
    }
}

void MultiplayerGameController::onMasterClientSwitched(const RelayPlayer& newMaster) {
    Log::info("master switched to " + toUtf8(newMaster.nickName));
    if (newMaster.nickName == GlobalVars::playerName()) host = true;
}

void MultiplayerGameController::onLeftRoom() { Log::info("left the room"); }

// --- views

void MultiplayerGameController::setInfoText(const std::u16string& text) {
    if (multiplayerButtonText) multiplayerButtonText->text = upper(text);
}

void MultiplayerGameController::showGameFound() {
    if (searchingForPlayersPopUpController) searchingForPlayersPopUpController->gameFound();
}

// The name passed in is ignored: each call plays the opponent-found cue.
void MultiplayerGameController::playCue(const char* /*which*/) { AudioManager::playCue(AudioManager::OPPONENT_FOUND); }

void MultiplayerGameController::showNotification(const std::u16string& message) {
    // Without a configured pop-up the message goes to the log, so the reason is not lost.
    if (notificationPopUp.empty()) {
        Log::warning(toUtf8(message));
        return;
    }
    platform::engine::GameObject* popUp = engine().instantiate(notificationPopUp);
    if (!popUp) return;
    if (auto* screen = popUp->getComponentInChildren<EndScreenPopUpController>(true))
        screen->setupEndScreenPopUp(message, platform::ui::Color{1, 1, 1, 1});
    else if (auto* text = popUp->getComponentInChildren<platform::ui::Text>(true))
        text->text = message;
}

}  // namespace tallowmir
