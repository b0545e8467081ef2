#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/services/RealtimeValue.h"
#include "platform/services/RelayListener.h"
#include "platform/services/RelayRoom.h"

namespace platform::services {

enum class RelayClientState : int {
    PeerCreated = 0,
    Authenticating = 1,
    ConnectedToMaster = 2,
    JoiningLobby = 3,
    JoinedLobby = 4,
    Joining = 5,
    Joined = 6,
    Leaving = 7,
    ConnectingToMaster = 8,
    Disconnecting = 12,
    Disconnected = 14,
};

// Who the client signs in as: the back-end player id and that session's ticket, which the relay checks.
struct RelayAuthValues {
    std::u16string userId;
    std::string sessionTicket;
};

// The room relay as the game uses it. Operations answer true when the request was sent; the outcome comes
// later as a report to the listeners. Nothing blocks: service() runs once per frame and delivers the reports.
class RelayClient {
public:
    virtual ~RelayClient() = default;

    // Several listeners may listen; one removed while reports are delivered hears no more of them.
    virtual void addListener(RelayListener& listener) = 0;
    virtual void removeListener(RelayListener& listener) = 0;

    virtual void setNickName(const std::u16string& nickName) = 0;
    virtual const std::u16string& nickName() const = 0;
    virtual void setAppVersion(const std::u16string& version) = 0;
    virtual void setAuthValues(std::optional<RelayAuthValues> values) = 0;
    virtual const std::optional<RelayAuthValues>& authValues() const = 0;
    virtual void setAutomaticallySyncScene(bool on) = 0;

    // Connects with the auth values and nickname set.
    virtual bool connect() = 0;
    // Connects again as the last connected player, even after the auth values were dropped.
    virtual bool reconnect() = 0;
    virtual bool reconnectAndRejoin() = 0;
    virtual void disconnect() = 0;

    virtual bool joinLobby(const std::u16string& name) = 0;
    virtual bool joinRandomRoom() = 0;
    // An empty name lets the relay name the room.
    virtual bool createRoom(const std::u16string& name, const RelayRoomOptions& options) = 0;
    virtual bool joinRoom(const std::u16string& name) = 0;
    virtual bool rejoinRoom(const std::u16string& name) = 0;
    virtual bool leaveRoom(bool becomeInactive) = 0;
    // To the other active players of the room only, in order; content None sends no content.
    virtual bool raiseEvent(uint8_t code, const RealtimeValue& content) = 0;
    // The room's master moves the room to the scene; the other players are asked to load it.
    virtual bool loadScene(const std::u16string& scene) = 0;
    virtual bool setRoomOpen(bool open) = 0;

    virtual RelayClientState state() const = 0;
    virtual bool isConnectedAndReady() const = 0;
    virtual bool inRoom() const = 0;
    virtual const RelayRoom* currentRoom() const = 0;
    virtual int roundTripTime() const = 0;

    virtual void service() = 0;
};

}  // namespace platform::services
