#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Ref.h"

namespace tallowmir {

// The online-play service of the run, reduced to what the match calls until room play is built: the kind
// of match starting, the room's host and opponent, the results with their prizes and the end of a match's
// online state. The operations are virtual so that tests can record them.
class MultiplayerGameController : public platform::engine::Behaviour {
public:
    static inline platform::engine::Ref<MultiplayerGameController> instance;

    // The kind of match the next match scene starts.
    static inline bool isMultiplayerGameFound = false;
    static inline bool isInviteGame = false;
    static inline bool isFakeStarting = false;

    // The coins taken for the last stake, shown for a loss without a known room type.
    int lastPay = 0;
    // The chosen stake; -1 when no room type is known.
    int roomStake = -1;
    std::u16string opponentName = u"Opponent";
    bool inRoom = false;
    bool host = false;
    bool photonConnected = true;

    void awake() override {
        if (instance && instance.get() != this) {
            gameObject().destroy();
            return;
        }
        instance = this;
    }
    void onDestroy() override {
        if (instance.get() == this) instance.reset();
    }

    virtual std::u16string getOpponentName() const { return opponentName; }
    // Whether the client is in a room of the room service.
    virtual bool isMulti() const { return inRoom; }
    virtual bool isHost() const { return host; }
    virtual bool isPhotonConnected() const { return photonConnected; }

    virtual void playerWon() {}
    virtual void playerLost() {}
    virtual void playerDrawn() {}
    // Twice the stake, or -1 without a known room type.
    virtual int getWinAmount() const { return roomStake < 0 ? -1 : roomStake * 2; }
    // The stake, or -1 without a known room type.
    virtual int getLostAmount() const { return roomStake; }

    virtual void leaveRoom() { inRoom = false; }
    virtual void resetData() {
        isMultiplayerGameFound = false;
        isInviteGame = false;
    }
    virtual void reconnectAndRejoin() {}

    static void registerType(platform::engine::ComponentRegistry& registry) {
        registry.add<MultiplayerGameController>("MultiplayerGameController")
            .field("lastPay", &MultiplayerGameController::lastPay)
            .field("roomStake", &MultiplayerGameController::roomStake);
    }
};

}  // namespace tallowmir
