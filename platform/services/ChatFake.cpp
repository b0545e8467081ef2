/*
 * Stands in for the chat service by recording requests as text and queuing listener reports.
 * Requests answer at once, while reports wait in a queue until service runs them. Script methods
 * play the service's side and use the same queue, so a test sees their effects only after the next
 * service call.
 */
#include "platform/services/ChatFake.h"

#include <algorithm>

#include "platform/engine/TextEncoding.h"

namespace platform::services {

// Records first and answers second, so refused requests also show up in the log.
bool ChatFake::ask(const std::string& call) {
    asked.push_back(call);
    return !refusing;
}

// Only moves to Authenticating; chatting becomes possible once scriptConnected has been delivered.
// The session ticket is left out of the record.
bool ChatFake::connect(const std::u16string& appId, const std::u16string& appVersion, const std::u16string& userId,
                       const std::string&) {
    if (!ask("connect " + engine::toUtf8(appId) + " " + engine::toUtf8(appVersion) + " " + engine::toUtf8(userId)))
        return false;
    user = userId;
    chatState = ChatState::Authenticating;
    return true;
}

// The state changes at once and only the report waits. Refusal does not apply here, since ask is
// bypassed.
void ChatFake::disconnect() {
    asked.push_back("disconnect");
    chatState = ChatState::Disconnected;
    later([this] {
        if (listener) listener->onDisconnected(DisconnectCause::DisconnectByClientLogic);
    });
}

bool ChatFake::addFriends(const std::vector<std::u16string>& names) {
    // ask stands first so that the request is recorded even when chat is not connected.
    if (!ask("addFriends " + std::to_string(names.size())) || !canChat()) return false;
    // Names already subscribed are skipped, including repeats within the same list, so each is
    // held once.
    for (const auto& name : names)
        if (std::find(subscribed.begin(), subscribed.end(), name) == subscribed.end()) subscribed.push_back(name);
    return true;
}

bool ChatFake::removeFriends(const std::vector<std::u16string>& names) {
    if (!ask("removeFriends " + std::to_string(names.size())) || !canChat()) return false;
    for (const auto& name : names) std::erase(subscribed, name);
    return true;
}

bool ChatFake::setOnlineStatus(int newStatus, const RealtimeValue&) {
    if (!ask("setOnlineStatus " + std::to_string(newStatus)) || !canChat()) return false;
    status = newStatus;
    return true;
}

bool ChatFake::sendPrivateMessage(const std::u16string& target, const RealtimeValue& message) {
    if (!ask("sendPrivateMessage " + engine::toUtf8(target)) || !canChat()) return false;
    sent.push_back({target, message});
    // Target and message are captured by copy because the caller's may be gone by delivery. The
    // channel name is sender, colon, receiver: "ann" writing to "bob" gets "ann:bob".
    later([this, target, message] {
        if (listener) listener->onPrivateMessage(user, message, user + u":" + target);
    });
    return true;
}

// The state changes inside the report, so canChat stays false until service runs, and is already
// true when the listener hears of it.
void ChatFake::scriptConnected() {
    later([this] {
        chatState = ChatState::ConnectedToFrontEnd;
        if (!listener) return;
        listener->onChatStateChange(ChatState::ConnectedToFrontEnd);
        listener->onConnected();
    });
}

void ChatFake::scriptStatusUpdate(const std::u16string& friendName, int friendStatus) {
    later([this, friendName, friendStatus] {
        if (listener) listener->onStatusUpdate(friendName, friendStatus, false, RealtimeValue());
    });
}

// The channel name puts the other player first, "bob:ann" for a message from bob to ann, the
// reverse of the echo of an own message.
void ChatFake::scriptPrivateMessage(const std::u16string& sender, RealtimeValue content) {
    later([this, sender, content] {
        if (listener) listener->onPrivateMessage(sender, content, sender + u":" + user);
    });
}

void ChatFake::scriptDisconnected(DisconnectCause cause) {
    later([this, cause] {
        chatState = ChatState::Disconnected;
        if (!listener) return;
        listener->onChatStateChange(ChatState::Disconnected);
        listener->onDisconnected(cause);
    });
}

// The queue is taken out before running, so a report that queues another does not disturb the
// loop; the new one waits for the next call. The clear gives the moved-from deque a known empty
// state.
void ChatFake::service() {
    auto due = std::move(reports);
    reports.clear();
    for (auto& report : due) report();
}

}  // namespace platform::services
