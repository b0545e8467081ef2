/*
 * Runs one chat session from the main loop: the public calls write frames to the session, and
 * service() brings back what has happened since. connect and disconnect change the state at once
 * but queue the listener's report, so the listener hears of it from service() and not from inside
 * the call. Incoming messages pass through handle, which checks the shape of their items before
 * reading them and then calls the listener directly. Friends, status and private messages are
 * refused until the service's Connected message has been handled.
 */
#include "platform/services/ChatWebSocketClient.h"

#include "platform/engine/Log.h"
#include "platform/engine/TextEncoding.h"
#include "platform/services/ChatProtocol.h"
#include "platform/services/RealtimeCodec.h"
#include "platform/services/RelayProtocol.h"

namespace platform::services {

namespace {

using Type = RealtimeValue::Type;
using engine::Log;

// A path given by the caller is kept; an empty one becomes the chat service's path before the
// settings are stored.
ChatClientSettings withChatPath(ChatClientSettings settings) {
    if (settings.address.path.empty()) settings.address.path = kChatPath;
    return settings;
}

}  // namespace

// The parameter has been moved from by the time the session is built, so the timeouts are read
// from the member through this->settings.
ChatWebSocketClient::ChatWebSocketClient(ChatClientSettings settings)
    : settings(withChatPath(std::move(settings))), session("chat", this->settings.timeouts) {}

ChatWebSocketClient::ChatWebSocketClient(ChatClientSettings settings, boost::asio::io_context& sharedIo)
    : settings(withChatPath(std::move(settings))), session("chat", this->settings.timeouts, sharedIo) {}

ChatWebSocketClient::~ChatWebSocketClient() = default;

bool ChatWebSocketClient::connect(const std::u16string& appId, const std::u16string& appVersion,
                                  const std::u16string& userId, const std::string& sessionTicket) {
    // Refused before anything is touched, so a running session and its state survive the call.
    if (userId.empty()) return false;
    // A repeated connect replaces a session still in progress, and queues no Disconnected report
    // for the old one.
    if (chatState != ChatState::Uninitialized && chatState != ChatState::Disconnected) session.connection().close(false);
    user = userId;
    // Reports left from the former session are dropped; otherwise an old Disconnected could reach
    // the listener after the new attempt has begun.
    pendingReports.clear();
    session.open(settings.address);
    chatState = ChatState::Authenticating;
    // The items follow the order given at ChatOp::Authenticate. The ticket arrives as UTF-8 and is
    // converted, because text values hold UTF-16.
    session.send(ChatOp::Authenticate, {RealtimeValue::ofText(appId), RealtimeValue::ofText(appVersion),
                                        RealtimeValue::ofText(userId), RealtimeValue::ofText(engine::fromUtf8(sessionTicket))});
    // The listener is looked up when the report runs, so one set or cleared after connect still
    // counts.
    pendingReports.push_back([this] {
        if (listener) listener->onChatStateChange(ChatState::Authenticating);
    });
    return true;
}

void ChatWebSocketClient::disconnect() {
    // With no session to end there is nothing to report, so a second disconnect stays silent.
    if (chatState == ChatState::Uninitialized || chatState == ChatState::Disconnected) return;
    session.connection().close(true);
    chatState = ChatState::Disconnected;
    pendingReports.push_back([this] {
        if (!listener) return;
        listener->onChatStateChange(ChatState::Disconnected);
        listener->onDisconnected(DisconnectCause::DisconnectByClientLogic);
    });
}

bool ChatWebSocketClient::addFriends(const std::vector<std::u16string>& names) {
    if (!canChat()) return false;
    session.send(ChatOp::AddFriends, {RealtimeValue::ofTexts(names)});
    return true;
}

bool ChatWebSocketClient::removeFriends(const std::vector<std::u16string>& names) {
    if (!canChat()) return false;
    session.send(ChatOp::RemoveFriends, {RealtimeValue::ofTexts(names)});
    return true;
}

bool ChatWebSocketClient::setOnlineStatus(int status, const RealtimeValue& message) {
    if (!canChat()) return false;
    // Without a message the frame has one item: status 2 alone sends {Int 2}, and with a message
    // {Int 2, message}.
    std::vector<RealtimeValue> items{RealtimeValue::ofInt(status)};
    if (!message.isNone()) items.push_back(message);
    session.send(ChatOp::SetStatus, std::move(items));
    return true;
}

bool ChatWebSocketClient::sendPrivateMessage(const std::u16string& target, const RealtimeValue& message) {
    if (!canChat() || target.empty()) return false;
    // Encoded here and not through session.send, so that content beyond the codec's limits comes
    // back to the caller as false.
    auto frame = RealtimeCodec::encodeWithinLimits(RealtimeMessage{ChatOp::SendPrivate, {RealtimeValue::ofText(target), message}});
    if (!frame) {
        Log::error("chat: message not sent: its content is too large or nested too deep");
        return false;
    }
    session.connection().send(std::move(*frame));
    return true;
}

void ChatWebSocketClient::service() {
    // The order matters: queued reports go out before new messages, so Authenticating is heard
    // before ConnectedToFrontEnd, and the ending comes last, after the messages received in this
    // pass.
    session.poll();
    while (!pendingReports.empty()) {
        // Moved out and popped before it runs, because the listener may call connect, which clears
        // the queue, or disconnect, which adds to it.
        const auto report = std::move(pendingReports.front());
        pendingReports.pop_front();
        report();
    }
    session.receive([this](const RealtimeMessage& message) { handle(message); });
    if (const auto cause = session.takeEnding()) ended(*cause);
}

void ChatWebSocketClient::handle(const RealtimeMessage& m) {
    const auto& items = m.items;
    switch (m.code) {
        case ChatOp::Connected:
            changeState(ChatState::ConnectedToFrontEnd);
            if (listener) listener->onConnected();
            return;
        case ChatOp::StatusUpdate:
            // The type checks make the dereferences below valid. The fourth item may be of any
            // type, and a message of the wrong shape is logged and dropped.
            if (items.size() != 4 || items[0].type() != Type::Text || items[1].type() != Type::Int ||
                items[2].type() != Type::Bool)
                break;
            if (listener) listener->onStatusUpdate(*items[0].asText(), *items[1].asInt(), *items[2].asBool(), items[3]);
            return;
        case ChatOp::PrivateMessage:
            if (items.size() != 3 || items[0].type() != Type::Text || items[1].type() != Type::Text) break;
            // On the wire the channel comes before the content; the listener takes them the other
            // way round.
            if (listener) listener->onPrivateMessage(*items[0].asText(), items[2], *items[1].asText());
            return;
        case ChatOp::OperationFailed:
            Log::warning("chat: an operation was refused by the service");
            return;
        case ChatOp::Disconnecting:
            // The state stays as it is here; it changes when takeEnding gives service() a cause.
            session.noteDisconnecting(m);
            return;
        default: break;
    }
    Log::error("chat: ignored an unexpected message " + std::to_string(m.code) + " from the service");
}

void ChatWebSocketClient::changeState(ChatState state) {
    // Stored before the listener is called, so that state() and canChat() already give the new
    // answer inside the callback.
    chatState = state;
    if (listener) listener->onChatStateChange(state);
}

void ChatWebSocketClient::ended(DisconnectCause cause) {
    Log::info(std::string("chat: disconnected: ") + disconnectCauseName(cause));
    changeState(ChatState::Disconnected);
    if (listener) listener->onDisconnected(cause);
}

}  // namespace platform::services
