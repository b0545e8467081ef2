/*
 * Declares the chat client that keeps one user, one session and one connection state at a time.
 * The owner sets a listener, calls connect and then calls service() regularly, since received
 * messages and queued reports are delivered from there. The sending methods return false while
 * canChat() is false.
 */
#pragma once

#include <boost/asio/io_context.hpp>

#include <deque>
#include <functional>

#include "platform/services/ChatClient.h"
#include "platform/services/RealtimeConnection.h"
#include "platform/services/RealtimeMessage.h"
#include "platform/services/RealtimeSession.h"

namespace platform::services {

struct ChatClientSettings {
    RealtimeAddress address;  // the path defaults to the chat service's
    RealtimeTimeouts timeouts;
};

// The chat service over a WebSocket to the stand-in services.
class ChatWebSocketClient : public ChatClient {
public:
    explicit ChatWebSocketClient(ChatClientSettings settings);
    ChatWebSocketClient(ChatClientSettings settings, boost::asio::io_context& sharedIo);
    ~ChatWebSocketClient() override;

    void setListener(ChatListener* l) override { listener = l; }
    bool connect(const std::u16string& appId, const std::u16string& appVersion, const std::u16string& userId,
                 const std::string& sessionTicket) override;
    void disconnect() override;
    bool addFriends(const std::vector<std::u16string>& names) override;
    bool removeFriends(const std::vector<std::u16string>& names) override;
    bool setOnlineStatus(int status, const RealtimeValue& message) override;
    bool sendPrivateMessage(const std::u16string& target, const RealtimeValue& message) override;

    ChatState state() const override { return chatState; }
    bool canChat() const override { return chatState == ChatState::ConnectedToFrontEnd; }
    // Keeps the name from the last accepted connect, also after the session has ended; it is empty
    // before the first.
    const std::u16string& userId() const override { return user; }

    void service() override;

private:
    void handle(const RealtimeMessage& message);
    void changeState(ChatState state);
    void ended(DisconnectCause cause);

    // Must stay declared before session, whose construction reads the timeouts from it.
    ChatClientSettings settings;
    RealtimeSession session;
    // Not owned, and may be null: reports are then dropped, while the state still changes.
    ChatListener* listener = nullptr;
    // Filled by connect and disconnect, and emptied by service() from the front, so reports keep
    // their order.
    std::deque<std::function<void()>> pendingReports;
    ChatState chatState = ChatState::Uninitialized;
    std::u16string user;
};

}  // namespace platform::services
