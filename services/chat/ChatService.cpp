#include "services/chat/ChatService.h"

#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/TextEncoding.h"
#include "platform/services/ChatProtocol.h"
#include "platform/services/RealtimeCodec.h"

namespace services::chat {

namespace {

using platform::engine::fromUtf8;
using platform::engine::Log;
using platform::engine::toUtf8;
using platform::services::DisconnectCause;
using platform::services::RealtimeCodec;
using platform::services::RealtimeMessage;
using platform::services::RealtimeValue;
namespace ChatOp = platform::services::ChatOp;
using Type = RealtimeValue::Type;

std::string frameOf(uint8_t code, std::vector<RealtimeValue> items = {}) {
    return RealtimeCodec::encode(RealtimeMessage{code, std::move(items)});
}

}  // namespace

ChatService::ChatService(services::relay::RealtimeOutput& output, services::relay::RealtimeSessionCheck& sessionCheck,
                         ChatSettings settings)
    : output(output), sessionCheck(sessionCheck), settings(std::move(settings)) {}

void ChatService::opened(SessionId id, Clock::time_point now) {
    Session& session = sessions[id];
    session.id = id;
    session.lastHeard = now;
}

void ChatService::received(SessionId id, std::string_view frame, Clock::time_point now) {
    const auto it = sessions.find(id);
    if (it == sessions.end()) return;
    it->second.lastHeard = now;
    std::string why;
    const std::optional<RealtimeMessage> message = RealtimeCodec::decode(frame, &why);
    if (!message) return protocolError(it->second, why);
    handle(it->second, *message, now);
}

void ChatService::closed(SessionId id, Clock::time_point) { disconnect(id, DisconnectCause::Exception, false); }

void ChatService::tick(Clock::time_point now) {
    std::vector<SessionId> silent;
    for (const auto& [id, session] : sessions)
        if (now - session.lastHeard > settings.clientTimeout) silent.push_back(id);
    for (const SessionId id : silent) {
        Log::warning("chat: session " + std::to_string(id) + " (" + sessions[id].user + ") stopped answering; dropping it");
        disconnect(id, DisconnectCause::ServerTimeout, true);
    }
}

void ChatService::handle(Session& session, const RealtimeMessage& message, Clock::time_point now) {
    if (message.code == ChatOp::Ping) {
        if (!message.hasShape({Type::Int})) return protocolError(session, "ping without a stamp");
        output.send(session.id, frameOf(ChatOp::Pong, {message.items[0]}));
        return;
    }
    if (!session.authenticated) {
        if (message.code != ChatOp::Authenticate) return protocolError(session, "operation before authentication");
        return authenticate(session, message, now);
    }
    switch (message.code) {
        case ChatOp::AddFriends:
            if (!message.hasShape({Type::TextArray})) break;
            return addFriends(session, *message.items[0].asTexts());
        case ChatOp::RemoveFriends:
            if (!message.hasShape({Type::TextArray})) break;
            return removeFriends(session, *message.items[0].asTexts());
        case ChatOp::SetStatus:
            if (message.items.empty() || message.items.size() > 2 || message.items[0].type() != Type::Int) break;
            return setStatus(session, message);
        case ChatOp::SendPrivate:
            if (message.items.size() != 2 || message.items[0].type() != Type::Text) break;
            return sendPrivate(session, message);
        default:
            return protocolError(session, "unknown or repeated operation " + std::to_string(message.code));
    }
    protocolError(session, "operation " + std::to_string(message.code) + " with items of the wrong types");
}

void ChatService::authenticate(Session& session, const RealtimeMessage& message, Clock::time_point) {
    if (!message.hasShape({Type::Text, Type::Text, Type::Text, Type::Text}))
        return protocolError(session, "authentication with items of the wrong types");
    const std::string appId = toUtf8(*message.items[0].asText());
    const std::string user = toUtf8(*message.items[2].asText());
    if (!settings.appId.empty() && appId != settings.appId) {
        Log::warning("chat: refused session " + std::to_string(session.id) + ": unknown app id");
        return disconnect(session.id, DisconnectCause::InvalidAuthentication, true);
    }
    // The user id is the display name, so it must be the name of the ticket's own account.
    const auto identity = sessionCheck.identify(toUtf8(*message.items[3].asText()));
    if (!identity || identity->displayName.empty() || identity->displayName != user) {
        Log::warning("chat: refused session " + std::to_string(session.id) + " claiming user \"" + user +
                     "\": the session ticket does not belong to that name");
        return disconnect(session.id, DisconnectCause::InvalidAuthentication, true);
    }
    if (const auto old = sessionByUser.find(user); old != sessionByUser.end())
        disconnect(old->second, DisconnectCause::DisconnectByServerLogic, true);
    session.authenticated = true;
    session.user = user;
    sessionByUser[user] = session.id;
    output.send(session.id, frameOf(ChatOp::Connected));
}

void ChatService::addFriends(Session& session, const std::vector<std::u16string>& names) {
    for (const std::u16string& name16 : names) {
        if (name16.empty() || name16.size() > settings.maxNameLength) continue;
        if (session.friends.size() >= settings.maxFriends) {
            Log::warning("chat: " + session.user + " asked for more than " + std::to_string(settings.maxFriends) + " friends");
            break;
        }
        const std::string name = toUtf8(name16);
        session.friends.insert(name);
        subscribers[name].insert(session.id);
        const auto online = sessionByUser.find(name);
        output.send(session.id, statusFrame(name, online == sessionByUser.end() ? nullptr : &sessions[online->second]));
    }
}

void ChatService::removeFriends(Session& session, const std::vector<std::u16string>& names) {
    for (const std::u16string& name16 : names) {
        const std::string name = toUtf8(name16);
        session.friends.erase(name);
        if (const auto it = subscribers.find(name); it != subscribers.end()) {
            it->second.erase(session.id);
            if (it->second.empty()) subscribers.erase(it);
        }
    }
}

void ChatService::setStatus(Session& session, const RealtimeMessage& message) {
    session.status = *message.items[0].asInt();
    session.hasStatusMessage = message.items.size() == 2;
    session.statusMessage = session.hasStatusMessage ? message.items[1] : RealtimeValue();
    publishStatus(session);
}

void ChatService::sendPrivate(Session& session, const RealtimeMessage& message) {
    const std::string target = toUtf8(*message.items[0].asText());
    // The sender is always the name the session proved, whatever the message says.
    const std::string frame =
        frameOf(ChatOp::PrivateMessage, {RealtimeValue::ofText(fromUtf8(session.user)),
                                         RealtimeValue::ofText(fromUtf8(session.user + ":" + target)), message.items[1]});
    if (const auto to = sessionByUser.find(target); to != sessionByUser.end() && to->second != session.id)
        output.send(to->second, frame);
    output.send(session.id, frame);
}

void ChatService::publishStatus(const Session& session) {
    const auto it = subscribers.find(session.user);
    if (it == subscribers.end()) return;
    const std::string frame = statusFrame(session.user, &session);
    for (const SessionId follower : it->second) output.send(follower, frame);
}

std::string ChatService::statusFrame(const std::string& user, const Session* online) const {
    const int status = online ? online->status : platform::services::ChatUserStatus::Offline;
    const bool gotMessage = online && online->hasStatusMessage;
    return frameOf(ChatOp::StatusUpdate, {RealtimeValue::ofText(fromUtf8(user)), RealtimeValue::ofInt(status),
                                          RealtimeValue::ofBool(gotMessage),
                                          gotMessage ? online->statusMessage : RealtimeValue()});
}

void ChatService::disconnect(SessionId id, DisconnectCause cause, bool notify) {
    const auto it = sessions.find(id);
    if (it == sessions.end()) return;
    Session& session = it->second;
    for (const std::string& name : session.friends)
        if (const auto s = subscribers.find(name); s != subscribers.end()) {
            s->second.erase(id);
            if (s->second.empty()) subscribers.erase(s);
        }
    if (session.authenticated) {
        sessionByUser.erase(session.user);
        if (const auto followers = subscribers.find(session.user); followers != subscribers.end()) {
            const std::string frame = statusFrame(session.user, nullptr);
            for (const SessionId follower : followers->second) output.send(follower, frame);
        }
    }
    if (notify) {
        output.send(id, frameOf(ChatOp::Disconnecting, {RealtimeValue::ofInt(static_cast<int32_t>(cause))}));
        output.close(id, true);
    }
    sessions.erase(it);
}

void ChatService::protocolError(Session& session, const std::string& why) {
    Log::warning("chat: malformed message from session " + std::to_string(session.id) +
                 (session.user.empty() ? "" : " (" + session.user + ")") + ": " + why + "; disconnecting it");
    disconnect(session.id, DisconnectCause::DisconnectByServerLogic, true);
}

}  // namespace services::chat
