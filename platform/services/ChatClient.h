#pragma once

#include <string>
#include <vector>

#include "platform/services/ChatListener.h"
#include "platform/services/RealtimeValue.h"

namespace platform::services {

// The chat and presence service as the game uses it. Operations answer true when the request was sent;
// reports come through the listener from service(), which runs once per frame and never blocks.
class ChatClient {
public:
    virtual ~ChatClient() = default;

    virtual void setListener(ChatListener* listener) = 0;
    // userId is the player's display name; the service checks it against the back-end session's ticket.
    virtual bool connect(const std::u16string& appId, const std::u16string& appVersion, const std::u16string& userId,
                         const std::string& sessionTicket) = 0;
    virtual void disconnect() = 0;
    virtual bool addFriends(const std::vector<std::u16string>& names) = 0;
    virtual bool removeFriends(const std::vector<std::u16string>& names) = 0;
    // message None publishes the status without a message.
    virtual bool setOnlineStatus(int status, const RealtimeValue& message) = 0;
    virtual bool sendPrivateMessage(const std::u16string& target, const RealtimeValue& message) = 0;

    virtual ChatState state() const = 0;
    virtual bool canChat() const = 0;
    virtual const std::u16string& userId() const = 0;

    virtual void service() = 0;
};

}  // namespace platform::services
