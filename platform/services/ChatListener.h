#pragma once

#include <string>

#include "platform/services/RealtimeDisconnectCause.h"
#include "platform/services/RealtimeValue.h"

namespace platform::services {

enum class ChatState : int {
    Uninitialized = 0,
    Authenticating = 3,
    ConnectingToFrontEnd = 6,
    ConnectedToFrontEnd = 7,
    Disconnecting = 10,
    Disconnected = 11,
};

// Reports of the chat service; they arrive on the main thread, from ChatClient::service.
class ChatListener {
public:
    virtual ~ChatListener() = default;
    virtual void onChatStateChange(ChatState /*state*/) {}
    virtual void onConnected() {}
    virtual void onDisconnected(DisconnectCause /*cause*/) {}
    // message is None when gotMessage is false.
    virtual void onStatusUpdate(const std::u16string& /*user*/, int /*status*/, bool /*gotMessage*/,
                                const RealtimeValue& /*message*/) {}
    // Also the copy of the client's own message, with its own name as the sender.
    virtual void onPrivateMessage(const std::u16string& /*sender*/, const RealtimeValue& /*message*/,
                                  const std::u16string& /*channelName*/) {}
};

}  // namespace platform::services
