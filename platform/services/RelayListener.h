#pragma once

#include <cstdint>
#include <string>

#include "platform/services/RealtimeDisconnectCause.h"
#include "platform/services/RealtimeValue.h"
#include "platform/services/RelayRoom.h"

namespace platform::services {

// Reports of the room relay. They arrive on the main thread, from RelayClient::service.
class RelayListener {
public:
    virtual ~RelayListener() = default;
    virtual void onConnectedToMaster() {}
    virtual void onJoinedLobby() {}
    virtual void onJoinedRoom() {}
    virtual void onJoinRandomFailed(int /*code*/, const std::u16string& /*message*/) {}
    virtual void onJoinRoomFailed(int /*code*/, const std::u16string& /*message*/) {}
    virtual void onCreateRoomFailed(int /*code*/, const std::u16string& /*message*/) {}
    virtual void onPlayerEnteredRoom(const RelayPlayer& /*player*/) {}
    virtual void onPlayerLeftRoom(const RelayPlayer& /*player*/) {}
    virtual void onMasterClientSwitched(const RelayPlayer& /*newMaster*/) {}
    virtual void onLeftRoom() {}
    virtual void onDisconnected(DisconnectCause /*cause*/) {}
    // content is None for an event without content.
    virtual void onEvent(uint8_t /*code*/, const RealtimeValue& /*content*/, int /*senderActor*/) {}
    // The room's master moved the room to another scene (only with scene synchronisation on).
    virtual void onSceneLoadRequested(const std::u16string& /*scene*/) {}
};

}  // namespace platform::services
