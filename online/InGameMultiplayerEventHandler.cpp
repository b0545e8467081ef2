/*
 * Carries one match's moves and notices between this client and the opponent through the relay,
 * and repairs gaps. The raise methods pack and send events; onEvent checks the sender, then hands
 * each event to the match or to a receive method. Moves are numbered by sequence, which holds back
 * early ones and keeps sent ones for repetition, while localEventChronology logs them for
 * comparison. A routine regularly sends the counts; if the opponent finds a difference, a
 * resynchronisation exchanges counts, repeats what is missing and ends with a done notice.
 * Enabling starts all counts anew.
 */
#include "online/InGameMultiplayerEventHandler.h"

#include <utility>

#include <optional>
#include <string>
#include <vector>

#include "backend/PlayFabManager.h"
#include "backend/PlayerStatsPopUpController.h"
#include "customisation/BoardUIVisualData.h"
#include "customisation/HeroVisualData.h"
#include "customisation/HeroVisualsController.h"
#include "match/EmoteSystemController.h"
#include "match/GameplayController.h"
#include "online/MatchEventContent.h"
#include "online/MultiplayerGameController.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/TextEncoding.h"
#include "platform/services/RelayClient.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

using platform::engine::Log;
using platform::engine::Routine;
using platform::services::RealtimeValue;
using platform::services::RelayClient;
using Content = MatchEventContent;

namespace {

// A resynchronisation whose answer never came stops blocking the chronology check after this long.
constexpr float kSyncGiveUpSeconds = 20;

GameplayController* match() { return GameplayController::Instance.get(); }

const std::vector<RealtimeValue>* itemsOf(const RealtimeValue& content) { return content.asArray(); }

// A missing item and one of another type both come back empty, so callers handle short or
// malformed content with one test.
std::optional<int32_t> intAt(const std::vector<RealtimeValue>& items, size_t i) {
    return i < items.size() ? items[i].asInt() : std::nullopt;
}

const std::u16string* textAt(const std::vector<RealtimeValue>& items, size_t i) {
    return i < items.size() ? items[i].asText() : nullptr;
}

bool inAlphabet(char16_t c) {
    return GlobalVars::getLanguageArray().find(platform::engine::toLowerChar(c)) != std::u16string_view::npos;
}

void drop(uint8_t code, const std::string& why) {
    Log::warning("dropped event " + std::to_string(code) + ": " + why);
}


}  // namespace

RelayClient* InGameMultiplayerEventHandler::relay() const {
    MultiplayerGameController* online = MultiplayerGameController::instance.get();
    return online ? online->relayClient() : nullptr;
}

void InGameMultiplayerEventHandler::onEnable() {
    // The client is remembered so that onDisable unregisters from this very one, whatever relay()
    // returns by then.
    listeningTo = relay();
    if (listeningTo) {
        listeningTo->addListener(*this);
        const auto* room = listeningTo->currentRoom();
        isMaster = room && room->masterActor == room->localActor;
    }
    localEventChronology = EventHistory{};
    // Numbering and history must begin together with the match: counts left from an earlier one
    // would look like missing moves to the opponent.
    sequence = MoveSequence{};
    announced = opponentAnnounced = false;
    isSyncing = false;
    startRoutine(chronologyCheck());
}

void InGameMultiplayerEventHandler::onDisable() {
    if (!listeningTo) return;
    // Unregistered before leaving, so that the departure itself no longer reaches this handler.
    listeningTo->removeListener(*this);
    Log::info("i am getting disabled");
    if (listeningTo->inRoom()) listeningTo->leaveRoom(true);
    listeningTo = nullptr;
}

void InGameMultiplayerEventHandler::onApplicationPause(bool paused) {
    if (!paused) return;
    GameplayController* c = match();
    if (!c || c->isGameDone) return;
    if (RelayClient* r = relay()) {
        Log::info("going to the background during a match: leaving the room service");
        r->disconnect();
    }
}

// False means that the client is absent or refused the event. Moves need no retry at this point,
// since sequence has recorded them and a later resynchronisation can repeat them.
bool InGameMultiplayerEventHandler::send(uint8_t code, const RealtimeValue& content) {
    RelayClient* r = relay();
    if (!r || !r->raiseEvent(code, content)) {
        Log::warning("event " + std::to_string(code) + " not sent");
        return false;
    }
    return true;
}

// --- sending

void InGameMultiplayerEventHandler::raisePlayerHasLoadedEvent() {
    RelayClient* r = relay();
    std::u16string ownId = PlayFabManager::Instance ? PlayFabManager::Instance->PlayFabId : std::u16string();
    // Without a back-end id the relay's user id stands in, because the receiver drops an
    // announcement whose id is empty.
    if (ownId.empty() && r && r->authValues()) ownId = r->authValues()->userId;
    // send stands on the left so that it always runs; with announced first, the repeat after the
    // opponent's own announcement would be skipped. One success is enough to keep the flag set.
    announced = send(opponentHasLoadedEvenet, Content::announcement(ownId, GlobalVars::itemsEquipped, GlobalVars::uiItemsEquiped)) || announced;
}

void InGameMultiplayerEventHandler::raiseTurnChosenEvent(bool isLocalFirst) {
    // The value is seen from the receiver: when this client starts, false goes out and the
    // opponent's side waits for our letter.
    send(turnChosenEvent, Content::turnChosen(!isLocalFirst));
}

void InGameMultiplayerEventHandler::sendMove(uint8_t code, char16_t letter) {
    // Recorded before sending, so a move that fails to go out still has its number and can be
    // repeated by resendMovesAfter. The history grows either way, in the order of play.
    const int number = sequence.recordSent({code, letter});
    send(code, Content::move(code == opponentHasPlacedOwnLetterEvent ? letter : 0, number));
    localEventChronology.addEventToChronology(true, code, letter);
}

void InGameMultiplayerEventHandler::raiseLocalLetterPlacedEvent(char16_t c) { sendMove(opponentHasPlacedOwnLetterEvent, c); }

void InGameMultiplayerEventHandler::raiseOpponentLetterPlacedLocally() { sendMove(opponentPlacedLocalLetterEvent, 0); }

void InGameMultiplayerEventHandler::raisePlayerInLastLetterState() { sendMove(lastLetterToPlaceEvent, 0); }

void InGameMultiplayerEventHandler::raiseOpponentBoardSentEvent(const std::array<std::u16string, 5>& rows) {
    send(opponentBoardSentEvent, Content::board(std::vector<std::u16string>(rows.begin(), rows.end())));
}

void InGameMultiplayerEventHandler::raiseSendEmoteMessageEvent(const std::u16string& message) {
    send(sendEmoteMessageEvent, Content::text(message));
}

void InGameMultiplayerEventHandler::raiseTimerSendEvent(int timeleft) {
    send(timerSentEvent, Content::number(timeleft));
}

void InGameMultiplayerEventHandler::raiseForfeitEvent() { send(forfeitEvent, RealtimeValue{}); }

void InGameMultiplayerEventHandler::raiseSynchonysationEventsEvent(int timeleft) {
    // Holds back the periodic check and a second request until the done notice, the answer or the
    // time limit clears it.
    isSyncing = true;
    syncStartedAt = time().time();
    // The order must match receiveSync, which reads events, seconds, received and sent at places 1
    // to 4, behind the sub-code.
    send(syncEvent, Content::syncInitial(localEventChronology.getEventsLenght(), timeleft, sequence.receivedCount(),
                                         sequence.sentCount()));
}

void InGameMultiplayerEventHandler::answerChronicSyncEvent(bool needToSync) {
    send(chronicSyncEventAnswer, Content::chronologyAnswer(needToSync, localEventChronology.getEventsLenght()));
}

void InGameMultiplayerEventHandler::resendMovesAfter(int count) {
    // The count is how many of our moves the opponent has: with 7 sent and 5 received, the last
    // two go out again. They keep their numbers, so one that did arrive is recognised as a
    // duplicate, and they are not entered in the history again.
    const auto missing = sequence.sentAfter(count);
    if (missing.empty()) return;
    Log::info("resending " + std::to_string(missing.size()) + " moves after " + std::to_string(count));
    for (const auto& [number, move] : missing) {
        send(move.code, Content::move(move.code == opponentHasPlacedOwnLetterEvent ? move.letter : 0, number));
    }
}

Routine InGameMultiplayerEventHandler::chronologyCheck() {
    while (true) {
        // A fresh wait is drawn for each round, which keeps the two clients from checking in step.
        co_await waitSeconds(static_cast<float>(random().range(8, 12)));
        // A request sent at second 100 still blocks at 120 and is given up at the first wake-up
        // after that, so up to one wait later.
        if (isSyncing && time().time() - syncStartedAt > kSyncGiveUpSeconds) {
            Log::warning("resynchronisation got no answer; checking again");
            isSyncing = false;
        }
        // During a resynchronisation the counts may differ only because repeated moves are on
        // their way.
        if (isSyncing) continue;
        send(chronicSyncEvent, Content::chronologyCheck(localEventChronology.getEventsLenght(), sequence.sentCount(),
                                                        sequence.receivedCount()));
    }
}

// --- receiving

void InGameMultiplayerEventHandler::onEvent(uint8_t code, const RealtimeValue& content, int senderActor) {
    RelayClient* r = relay();
    const auto* room = r ? r->currentRoom() : nullptr;
    // Accepts only another player who is in the room now; own events and those of someone who has
    // left are dropped before any content is read.
    if (!room || senderActor == room->localActor || !room->player(senderActor)) {
        drop(code, "sender " + std::to_string(senderActor) + " is not the opponent");
        return;
    }
    GameplayController* c = match();
    // opponentLoaded and boardReceived use the match without testing it, relying on this check.
    if (!c) return;
    const auto* items = itemsOf(content);
    switch (code) {
        case opponentHasLoadedEvenet: opponentLoaded(content); return;
        case turnChosenEvent: {
            const auto first = items && !items->empty() ? (*items)[0].asBool() : std::nullopt;
            if (!first) return drop(code, "no bool");
            // A late turn event must not change whose turn it is in a running game.
            if (c->currentGameState != GameplayController::GameState::START_OF_GAME)
                return drop(code, "the turn was chosen already");
            c->newGameState = *first ? GameplayController::GameState::LOCAL_PLAYER_CHOOSING_LETTER
                                     : GameplayController::GameState::OPPONENT_PLAYER_CHOOSING_LETTER;
            return;
        }
        case opponentHasPlacedOwnLetterEvent:
        case opponentPlacedLocalLetterEvent:
        case lastLetterToPlaceEvent: receiveMove(code, content); return;
        case opponentBoardSentEvent: boardReceived(content); return;
        case sendEmoteMessageEvent: {
            const std::u16string* name = items ? textAt(*items, 0) : nullptr;
            if (!name || name->empty()) return drop(code, "no emote name");
            Log::info("opponent emote " + platform::engine::toUtf8(*name));
            if (EmoteSystemController* emotes = EmoteSystemController::instance.get())
                emotes->opponentSentEmoteMessage(platform::engine::toUtf8(*name), true);
            return;
        }
        case timerSentEvent: {
            const auto seconds = items ? intAt(*items, 0) : std::nullopt;
            if (!seconds) return drop(code, "no seconds");
            c->timerRecieved(*seconds);
            return;
        }
        case syncEvent: receiveSync(content); return;
        case forfeitEvent:
            // A forfeit that arrives after the end must not award the match a second time.
            if (c->isGameDone) return;
            c->wasOpponentRetired = true;
            c->playerWon(false);
            return;
        case chronicSyncEvent: {
            const auto count = items ? intAt(*items, 0) : std::nullopt;
            if (!count) return drop(code, "no history count");
            const auto theirSent = intAt(*items, 1);
            const auto theirReceived = intAt(*items, 2);
            // Counts are compared crosswise, their sent with our received: 6 against 5 means a
            // move is missing on this side. Both must be present; otherwise only the history
            // lengths are compared, which cannot tell whose move is missing.
            const bool differ = theirSent && theirReceived
                                    ? *theirSent != sequence.receivedCount() || *theirReceived != sequence.sentCount()
                                    : *count != localEventChronology.getEventsLenght();
            answerChronicSyncEvent(differ);
            return;
        }
        case chronicSyncEventAnswer: {
            const auto needed = items && !items->empty() ? (*items)[0].asBool() : std::nullopt;
            if (!needed) return drop(code, "no bool");
            // The answer may arrive when a resynchronisation is already running, perhaps begun by
            // the opponent; a second one is not started.
            if (*needed && !isSyncing) c->raiseSyncEvent();
            return;
        }
        default: return;
    }
}

void InGameMultiplayerEventHandler::opponentLoaded(const RealtimeValue& content) {
    const auto* items = itemsOf(content);
    const std::u16string* id = items ? textAt(*items, 0) : nullptr;
    const std::u16string* hero = items ? textAt(*items, 1) : nullptr;
    const std::u16string* board = items ? textAt(*items, 2) : nullptr;
    if (!id || !hero || !board || id->empty()) return drop(opponentHasLoadedEvenet, "missing player id or outfit");
    GameplayController* c = match();
    c->isOpponentReady = true;
    // Ours went out first, perhaps while the opponent was still loading the match: once more, now it listens.
    if (!std::exchange(opponentAnnounced, true) && announced) raisePlayerHasLoadedEvent();
    // Stored before the outfit is looked up, so showOpponentData has its id even when no hero data
    // is loaded.
    opponentPlayFabID = *id;
    opponentItemsEquipped = *hero;
    opponentUiItemsEquiped = *board;
    Log::info("opponent board items " + platform::engine::toUtf8(*board));
    HeroVisualData* heroes = HeroVisualData::Instance;
    if (!heroes) return;
    const HeroVisualState outfit = heroes->getOpponentState(*hero);
    HeroVisualsController* opponent =
        c->opponentVarnek ? c->opponentVarnek.get() : HeroVisualsController::ingameOpponentInstance.get();
    if (opponent) opponent->equip(outfit);
    // The receiver's board keeps its own theme; the opponent's is only noted.
    if (BoardUIVisualData* boards = BoardUIVisualData::Instance)
        Log::warning("opponent outfit: " + outfit.toString() + "; board: " + boards->getOpponentState(*board).toString());
}

void InGameMultiplayerEventHandler::boardReceived(const RealtimeValue& content) {
    const auto* items = itemsOf(content);
    const auto* rows = items && !items->empty() ? (*items)[0].asTexts() : nullptr;
    if (!rows || rows->size() != 5) return drop(opponentBoardSentEvent, "not five rows");
    // The whole board is checked before any of it is passed on, so one bad cell rejects it all. A
    // cell of 0 carries no letter and passes.
    for (const std::u16string& row : *rows) {
        if (row.size() != 5) return drop(opponentBoardSentEvent, "a row of " + std::to_string(row.size()) + " cells");
        for (char16_t cell : row)
            if (cell != 0 && !inAlphabet(cell)) return drop(opponentBoardSentEvent, "a letter outside the alphabet");
    }
    match()->opponentBoardRecieved(*rows);
}

void InGameMultiplayerEventHandler::receiveMove(uint8_t code, const RealtimeValue& content) {
    const auto* items = itemsOf(content);
    if (!items) return drop(code, "no content");
    char16_t letter = 0;
    // A letter move carries its letter at place 0 and its number at 1; the other two kinds carry
    // the number at 0.
    size_t numberAt = 0;
    if (code == opponentHasPlacedOwnLetterEvent) {
        const std::u16string* text = textAt(*items, 0);
        if (!text || text->empty()) return drop(code, "no letter");
        if (!inAlphabet((*text)[0])) return drop(code, "a letter outside the alphabet");
        letter = (*text)[0];
        numberAt = 1;
    }
    const auto number = intAt(*items, numberAt);
    if (!number) return drop(code, "no move number");
    std::vector<MoveSequence::Move> ready;
    // One arrival can release several moves: if 4 was missing and 5 was kept, the arrival of 4
    // fills ready with both. A duplicate must end here, as applying it again would play the move
    // twice.
    switch (sequence.receive(*number, {code, letter}, ready)) {
        case MoveSequence::Arrival::Duplicate: Log::info("move " + std::to_string(*number) + " applied already"); return;
        case MoveSequence::Arrival::OutOfRange: return drop(code, "move number " + std::to_string(*number) + " out of range");
        case MoveSequence::Arrival::Early:
            Log::info("move " + std::to_string(*number) + " kept until the missing ones arrive");
            return;
        case MoveSequence::Arrival::Applied: break;
    }
    for (const auto& move : ready) applyMove(move);
}

void InGameMultiplayerEventHandler::applyMove(const MoveSequence::Move& move) {
    GameplayController* c = match();
    if (!c) return;
    switch (move.code) {
        case opponentHasPlacedOwnLetterEvent: c->opponentChosedLetter(platform::engine::toUpperChar(move.letter)); break;
        case opponentPlacedLocalLetterEvent: c->opponentPlacedLocalLetter(); break;
        case lastLetterToPlaceEvent: c->opponentIsInLastLetterState(); break;
        default: return;
    }
    // Entered only after the match has taken the move, so the history length counts applied moves
    // and not those still held back.
    localEventChronology.addEventToChronology(false, move.code, move.letter);
}

void InGameMultiplayerEventHandler::receiveSync(const RealtimeValue& content) {
    const auto* items = itemsOf(content);
    const auto sub = items && !items->empty() ? (*items)[0].asByte() : std::nullopt;
    if (!sub) return drop(syncEvent, "no sub-code");
    switch (*sub) {
        case syncEventInitial: {
            const auto count = intAt(*items, 1);
            const auto timeleft = intAt(*items, 2);
            if (!count || !timeleft) return drop(syncEvent, "missing counts");
            // -1 marks a count that did not come: without the received count nothing is repeated,
            // and without the sent count the history lengths decide.
            syncEventsInitial(*count, *timeleft, intAt(*items, 3).value_or(-1), intAt(*items, 4).value_or(-1));
            return;
        }
        case syncEventAnswer: {
            const auto count = intAt(*items, 1);
            if (!count) return drop(syncEvent, "missing count");
            syncEventAnswered(*count, intAt(*items, 2).value_or(-1));
            return;
        }
        case syncEventDone:
            isSyncing = false;
            Log::info("game goes on");
            if (GameplayController* c = match()) c->resumeGame();
            return;
        default: return;
    }
}

// Runs on the side that was asked. Example: the opponent sent 7 and has 4 of our 6. Our last two
// go out first; if we hold all 7, the done notice follows, but if we hold 5, the answer reports 5
// and isSyncing stays set until the opponent has repeated its last two and sends done.
void InGameMultiplayerEventHandler::syncEventsInitial(int opponentEvents, int timeleft, int opponentReceived, int opponentSent) {
    isSyncing = true;
    syncStartedAt = time().time();
    Log::info("sync: opponent events " + std::to_string(opponentEvents) + ", own events " +
              std::to_string(localEventChronology.getEventsLenght()) + ", opponent seconds left " + std::to_string(timeleft));
    if (opponentReceived >= 0) resendMovesAfter(opponentReceived);
    const bool inStep = opponentSent >= 0 ? opponentSent == sequence.receivedCount()
                                          : opponentEvents == localEventChronology.getEventsLenght();
    if (inStep) {
        send(syncEvent, Content::syncDone());
        isSyncing = false;
    } else {
        send(syncEvent, Content::syncAnswer(localEventChronology.getEventsLenght(), sequence.receivedCount()));
    }
    if (GameplayController* c = match()) c->resumeGame();
}

// Runs on the side that asked. The missing moves go out before the done notice, which lets the
// other side clear its flag and go on.
void InGameMultiplayerEventHandler::syncEventAnswered(int opponentEvents, int opponentReceived) {
    Log::info("sync answered: opponent events " + std::to_string(opponentEvents) + ", own events " +
              std::to_string(localEventChronology.getEventsLenght()));
    if (opponentReceived >= 0) resendMovesAfter(opponentReceived);
    isSyncing = false;
    send(syncEvent, Content::syncDone());
}

// --- other operations

void InGameMultiplayerEventHandler::showOpponentData() {
    // The id is known only after the opponent's announcement; until then a call does nothing.
    if (!PlayFabManager::Instance || opponentPlayFabID.empty()) return;
    platform::engine::Ref<InGameMultiplayerEventHandler> self(this);
    PlayFabManager::Instance->getUserPublicData(opponentPlayFabID, [self](const PublicCloudDataJsonFormat& stats) {
        if (self) self->showPlayerStats(stats);
    });
}

void InGameMultiplayerEventHandler::showPlayerStats(const PublicCloudDataJsonFormat& data) {
    platform::engine::GameObject* popUp = engine().instantiate("Prefabs/PopUpMenus/PlayerStatsPopUp");
    auto* stats = popUp ? popUp->getComponentInChildren<PlayerStatsPopUpController>(true) : nullptr;
    if (!stats) return;
    GameplayController* c = match();
    const std::u16string name = c && c->opponentPlayerName ? c->opponentPlayerName->text : std::u16string();
    stats->setupPopUp(name, data.gamesPlayed, data.gamesWon, data.gamesLost, data.gamesDrawn, data.currentStreak,
                      data.longestStreak, data.highestScore, data.fullGamesPlayed, data.allScore, data.rankIndex,
                      data.rankStars, false);
}

void InGameMultiplayerEventHandler::leaveRoom() {
    // Leaves the room but stays registered as a listener; only onDisable ends that.
    RelayClient* r = relay();
    if (r && r->inRoom()) r->leaveRoom(true);
}

}  // namespace tallowmir
