/*
 * Declares an in-memory chat client whose behaviour a test steers and inspects. The test sets a
 * listener, issues requests as the game would, scripts the service's reports and then calls
 * service to deliver them. Getters expose what was asked, sent and subscribed.
 */
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/services/ChatClient.h"

namespace platform::services {

// A scripted chat service for game tests: records the calls, delivers scripted reports on the next
// service(), and, like the service, hands every private message sent back to the sender as a copy.
class ChatFake : public ChatClient {
public:
    struct SentMessage {
        std::u16string target;
        RealtimeValue content;
    };

    // One line per request, the operation's name followed by brief arguments, for example
    // "addFriends 2" or "setOnlineStatus 3".
    const std::vector<std::string>& calls() const { return asked; }
    // Holds only accepted messages; a refused one appears in calls() alone.
    const std::vector<SentMessage>& sentMessages() const { return sent; }
    const std::vector<std::u16string>& friends() const { return subscribed; }
    int ownStatus() const { return status; }
    // Stays in force until switched off, and affects connect, the friend lists, status and
    // messages but not disconnect.
    void refuseRequests(bool refuse) { refusing = refuse; }

    void scriptConnected();
    void scriptStatusUpdate(const std::u16string& user, int status);
    void scriptPrivateMessage(const std::u16string& sender, RealtimeValue content);
    void scriptDisconnected(DisconnectCause cause);

    void setListener(ChatListener* l) override { listener = l; }
    bool connect(const std::u16string& appId, const std::u16string& appVersion, const std::u16string& userId,
                 const std::string& sessionTicket) override;
    void disconnect() override;
    bool addFriends(const std::vector<std::u16string>& names) override;
    bool removeFriends(const std::vector<std::u16string>& names) override;
    bool setOnlineStatus(int status, const RealtimeValue& message) override;
    bool sendPrivateMessage(const std::u16string& target, const RealtimeValue& message) override;

    ChatState state() const override { return chatState; }
    // Gates the friend, status and message requests, which return false in any other state.
    bool canChat() const override { return chatState == ChatState::ConnectedToFrontEnd; }
    const std::u16string& userId() const override { return user; }

    void service() override;

private:
    bool ask(const std::string& call);
    // Reports capture this, so the fake must not be moved or copied while some are pending.
    void later(std::function<void()> report) { reports.push_back(std::move(report)); }

    // Not owned. It is read at delivery, so a listener set after a report was queued still
    // receives it, and null drops the report.
    ChatListener* listener = nullptr;
    std::deque<std::function<void()>> reports;
    std::vector<std::string> asked;
    std::vector<SentMessage> sent;
    std::vector<std::u16string> subscribed;
    ChatState chatState = ChatState::Uninitialized;
    std::u16string user;
    // The last status accepted by setOnlineStatus; disconnecting does not reset it, nor the
    // subscribed names.
    int status = 0;
    bool refusing = false;
};

}  // namespace platform::services
