#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "online/EventHistory.h"
#include "online/MoveSequence.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Routine.h"
#include "platform/services/RelayListener.h"

namespace platform::services {
class RelayClient;
}

namespace tallowmir {

class PublicCloudDataJsonFormat;

// Keeps the two clients of an online or invite match in step: sends and receives the match's events through
// the room relay, records the moves and repairs what the other client missed.
//
// Move events (2, 3, 5) carry the sender's move number after their content; the receiver applies each
// number once and in order, and a resynchronisation resends only the sender's own moves from the count the
// other client reports. Events of the wrong shape, from a stranger, or with letters outside the alphabet
// are dropped with a log line.
class InGameMultiplayerEventHandler : public platform::engine::Behaviour, public platform::services::RelayListener {
public:
    static constexpr uint8_t opponentHasLoadedEvenet = 0;
    static constexpr uint8_t turnChosenEvent = 1;
    static constexpr uint8_t opponentHasPlacedOwnLetterEvent = 2;
    static constexpr uint8_t opponentPlacedLocalLetterEvent = 3;
    static constexpr uint8_t lastLetterToPlaceEvent = 5;
    static constexpr uint8_t opponentBoardSentEvent = 6;
    static constexpr uint8_t sendEmoteMessageEvent = 7;
    static constexpr uint8_t timerSentEvent = 8;
    static constexpr uint8_t syncEvent = 9;
    static constexpr uint8_t forfeitEvent = 10;
    static constexpr uint8_t chronicSyncEvent = 11;
    static constexpr uint8_t chronicSyncEventAnswer = 12;
    static constexpr uint8_t syncEventInitial = 0;
    static constexpr uint8_t syncEventAnswer = 1;
    static constexpr uint8_t syncEventDone = 3;

    bool isMaster = false;
    EventHistory localEventChronology;
    std::u16string opponentPlayFabID;
    bool isSyncing = false;
    // The opponent's equipped strings from its announcement.
    std::u16string opponentItemsEquipped;
    std::u16string opponentUiItemsEquiped;

    void onEnable() override;
    void onDisable() override;
    void onApplicationPause(bool paused) override;

    void raisePlayerHasLoadedEvent();
    void raiseTurnChosenEvent(bool isLocalFirst);
    void raiseLocalLetterPlacedEvent(char16_t c);
    void raiseOpponentLetterPlacedLocally();
    void raisePlayerInLastLetterState();
    void raiseOpponentBoardSentEvent(const std::array<std::u16string, 5>& rows);
    void raiseSendEmoteMessageEvent(const std::u16string& message);
    void raiseTimerSendEvent(int timeleft);
    void raiseForfeitEvent();
    void raiseSynchonysationEventsEvent(int timeleft);
    void answerChronicSyncEvent(bool needToSync);

    void showOpponentData();
    void showPlayerStats(const PublicCloudDataJsonFormat& data);
    void leaveRoom();

    const MoveSequence& moves() const { return sequence; }

    void onEvent(uint8_t code, const platform::services::RealtimeValue& content, int senderActor) override;

    static void registerType(platform::engine::ComponentRegistry& registry) {
        registry.add<InGameMultiplayerEventHandler>("InGameMultiplayerEventHandler");
    }

private:
    platform::services::RelayClient* relay() const;
    bool send(uint8_t code, const platform::services::RealtimeValue& content);
    void sendMove(uint8_t code, char16_t letter);
    void resendMovesAfter(int count);
    platform::engine::Routine chronologyCheck();

    void receiveMove(uint8_t code, const platform::services::RealtimeValue& content);
    void applyMove(const MoveSequence::Move& move);
    void receiveSync(const platform::services::RealtimeValue& content);
    void syncEventsInitial(int opponentEvents, int timeleft, int opponentReceived, int opponentSent);
    void syncEventAnswered(int opponentEvents, int opponentReceived);
    void opponentLoaded(const platform::services::RealtimeValue& content);
    void boardReceived(const platform::services::RealtimeValue& content);

    platform::services::RelayClient* listeningTo = nullptr;
    // Announcements are not kept by the relay: one sent before the opponent's match listened is lost, so the
    // first one heard back is answered with ours once more.
    bool announced = false;
    bool opponentAnnounced = false;
    MoveSequence sequence;
    float syncStartedAt = 0;
};

}  // namespace tallowmir
