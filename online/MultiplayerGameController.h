#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Template.h"
#include "platform/services/RealtimeDisconnectCause.h"
#include "platform/services/RelayListener.h"

namespace platform::services {
class RelayClient;
}
namespace platform::ui {
class Text;
}

namespace tallowmir {

class PendingPrizeClaims;
class SearchingForPlayersPopUpController;

// The online-play service of the run: signs in to the room relay, keeps the client in the lobby of the game
// language, turns a chosen stake into a two-player room (or a fake match against the bot when nobody
// comes), charges the stake and pays the prizes through the back end, has the room's host load the match,
// and reconnects or rejoins after a lost connection. Kept across scenes; the first instance is the one.
// The operations the match calls are virtual so that match tests can record them.
class MultiplayerGameController : public platform::engine::Behaviour, public platform::services::RelayListener {
public:
    // The chosen stake of a search or match.
    struct RoomType {
        int time = 0;
        int pay = 0;
    };
    static constexpr int SMALL_PAY = 50;
    static constexpr int SMALL_MID_PAY = 100;
    static constexpr int MID_PAY = 500;
    static constexpr int MID_HIGH_PAY = 2500;
    static constexpr int HIGH_PAY = 10000;
    static constexpr int kRandomRoomPlayerTtlMs = 90000;
    static constexpr float kSearchSeconds = 20;
    // How long a found match may take to load before the search ends and its stake is given back.
    static constexpr float kMatchStartSeconds = 10;

    static inline platform::engine::Ref<MultiplayerGameController> instance;

    // The kind of match the next match scene starts (read by the match at its creation).
    static inline bool isMultiplayerGameFound = false;
    static inline bool isInviteGame = false;
    static inline bool isFakeStarting = false;

    platform::engine::Template notificationPopUp;
    bool isConnected = false;
    platform::engine::Ref<platform::ui::Text> multiplayerButtonText;
    bool isTryingToFind = false;
    bool host = false;
    bool isForceReconnect = false;
    std::u16string forceId;
    std::u16string forceName;
    bool canCancel = false;
    bool canMatchMake = false;
    bool wasDisconnected = false;
    platform::engine::Ref<SearchingForPlayersPopUpController> searchingForPlayersPopUpController;
    bool tryingToReconnect = false;
    bool wasInitialPhotonLoginDone = false;
    int lastPay = 0;
    bool isPlayerPunishedForDisconnect = false;
    platform::services::DisconnectCause lastDisconnectCause = platform::services::DisconnectCause::None;
    platform::engine::DateTime waitingStartTime;
    int secondsToWait = 10;
    bool isWaiting = false;
    bool hasWaited = false;
    std::optional<RoomType> currentRoomType;
    bool findRandomOnConnected = false;
    // The stake charged for the coming match, until the match scene starts (a refund is owed otherwise).
    bool stakeChargedForCurrentSearch = false;
    // The back-end session's ticket, which the relay checks at sign-in; empty: the service connection's.
    std::string sessionTicket;

    // The room relay this service drives; the service connection sets it (tests give a fake).
    void useRelay(platform::services::RelayClient* relay);
    platform::services::RelayClient* relayClient() const { return relay; }

    void awake() override;
    void onDestroy() override;
    void update() override;

    // --- sign-in and lobby
    void photonLogIn(const std::u16string& id, const std::u16string& nickName);
    void photonReconnectWithNewIDAndName(const std::u16string& id, const std::u16string& nickname);
    void photonDisconnect();
    void joinLanguageLobby();

    // --- matchmaking
    void MultiplayerButtonHandler(platform::ui::Text* mbt, int pay, int time, SearchingForPlayersPopUpController* sController);
    void findRandomRoom();
    bool cancelMatchmaking(bool force);
    void detachButton();
    void startTheGame();
    void loadGameScene();
    void loadMenuScene();
    void payTheGame();
    void saveIngameRoom();
    void activateMPButtons();
    void stopWaiting();
    void createPrivateRoomForInvite(const std::u16string& targetInvite);
    void joinPrivateRoomFromInvite(const std::u16string& roomID);
    void inviteGameCanceled();
    void printPing();

    // --- what the match calls
    virtual std::u16string getOpponentName() const;
    // Whether the client is in a room of the room service.
    virtual bool isMulti() const;
    virtual bool isHost() const { return host; }
    virtual bool isPhotonConnected() const;
    virtual void playerWon();
    virtual void playerLost() {}
    virtual void playerDrawn();
    // Twice the stake, or -1 without a room type.
    virtual int getWinAmount() const { return currentRoomType ? currentRoomType->pay * 2 : -1; }
    // The stake, or -1 without a room type.
    virtual int getLostAmount() const { return currentRoomType ? currentRoomType->pay : -1; }
    virtual void leaveRoom();
    virtual void resetData();
    virtual void reconnectAndRejoin();
    void handleDisconnect();

    // --- relay reports
    void onConnectedToMaster() override;
    void onJoinedLobby() override;
    void onJoinedRoom() override;
    void onJoinRandomFailed(int code, const std::u16string& message) override;
    void onJoinRoomFailed(int code, const std::u16string& message) override;
    void onCreateRoomFailed(int code, const std::u16string& message) override;
    void onPlayerEnteredRoom(const platform::services::RelayPlayer& player) override;
    void onPlayerLeftRoom(const platform::services::RelayPlayer& player) override;
    void onMasterClientSwitched(const platform::services::RelayPlayer& newMaster) override;
    void onLeftRoom() override;
    void onDisconnected(platform::services::DisconnectCause cause) override;
    void onSceneLoadRequested(const std::u16string& scene) override;

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    void setInfoText(const std::u16string& text);
    void showGameFound();
    void playCue(const char* which);
    void runCurrencyScript(const std::string& rewardType);
    void sendClaim(const std::string& account, const std::string& rewardType);
    void sendKeptClaims();
    void refundUnplayedStake();
    std::string rewardTypeOf(const char* prefix, int tier) const;
    int prizeTier() const;
    void createRandomRoom();
    void showNotification(const std::u16string& message);
    bool inMatchScene() const;
    platform::engine::Routine searchTimer();
    platform::engine::Routine loadSceneAfter(std::string scene, float seconds);
    platform::engine::Routine reconnectLoop();
    platform::engine::Routine rejoinAfter(float seconds);

    platform::services::RelayClient* relay = nullptr;
    // Shared with the claims' answers, which may come after this service is gone.
    std::shared_ptr<PendingPrizeClaims> keptClaims;
    platform::engine::RoutineHandle mpFindTimer;
};

}  // namespace tallowmir
