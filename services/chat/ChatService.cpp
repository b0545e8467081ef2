/*
 * Tracks chat connections from opening to removal and passes presence and private messages between
 * signed-in friends. The transport calls opened(), received(), closed() and tick(); decoded frames
 * go through handle(), which admits only pings and authentication until sign-in succeeds. Three
 * maps must agree: sessions by id, the one session of each signed-in player, and the followers of
 * each player, which mirror every session's own following list. disconnect() is the single place
 * where a session is removed, and it keeps them in step.
 */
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
    // A refused connection never enters sessions, so later frames or a close for its id find
    // nothing and are ignored.
    if (sessions.size() >= settings.maxConnections) {
        Log::warning("chat: " + std::to_string(sessions.size()) + " connections already; refusing session " + std::to_string(id));
        output.send(id, frameOf(ChatOp::Disconnecting, {RealtimeValue::ofInt(static_cast<int32_t>(DisconnectCause::MaxCcuReached))}));
        output.close(id, true);
        return;
    }
    Session& session = sessions[id];
    session.id = id;
    session.openedAt = now;
    // Both times must be set here, since tick() would otherwise measure from the clock's epoch and
    // could drop the session at once.
    session.lastHeard = now;
}

void ChatService::received(SessionId id, std::string_view frame, Clock::time_point now) {
    const auto it = sessions.find(id);
    // Frames can still arrive for a session that was already dropped.
    if (it == sessions.end()) return;
    // Set before decoding, so each frame counts as a sign of life, whatever it holds.
    it->second.lastHeard = now;
    std::string why;
    const std::optional<RealtimeMessage> message = RealtimeCodec::decode(frame, &why);
    // protocolError() erases the session, so its reference is dead afterwards and the method must
    // return at once. The same holds wherever it is called below.
    if (!message) return protocolError(it->second, why);
    handle(it->second, *message, now);
}

// The connection is already gone, so nothing is sent to it, and the cause goes unused.
void ChatService::closed(SessionId id, Clock::time_point) { disconnect(id, DisconnectCause::Exception, false); }

void ChatService::tick(Clock::time_point now) {
    // Ids are collected first because disconnect() erases from sessions, which would invalidate
    // the iterator of a running loop.
    std::vector<SessionId> silent;
    for (const auto& [id, session] : sessions)
        if (now - session.lastHeard > settings.clientTimeout) silent.push_back(id);
    for (const SessionId id : silent) {
        Log::warning("chat: session " + std::to_string(id) + " (" + sessions[id].playerId + ") stopped answering; dropping it");
        disconnect(id, DisconnectCause::ServerTimeout, true);
    }
    // Collected only after the silent sessions are gone, so none is dropped twice. The deadline
    // runs from openedAt, so pings keep a connection from timing out but do not extend its time to
    // sign in.
    std::vector<SessionId> late;
    for (const auto& [id, session] : sessions)
        if (!session.authenticated && now - session.openedAt > settings.signInDeadline) late.push_back(id);
    for (const SessionId id : late) {
        Log::warning("chat: session " + std::to_string(id) + " did not sign in in time; dropping it");
        disconnect(id, DisconnectCause::InvalidAuthentication, true);
    }
}

void ChatService::handle(Session& session, const RealtimeMessage& message, Clock::time_point now) {
    // Answered before the sign-in check, so a client may ping while still unauthenticated. The
    // stamp goes back unchanged.
    if (message.code == ChatOp::Ping) {
        if (!message.hasShape({Type::Int})) return protocolError(session, "ping without a stamp");
        output.send(session.id, frameOf(ChatOp::Pong, {message.items[0]}));
        return;
    }
    if (!session.authenticated) {
        if (message.code != ChatOp::Authenticate) return protocolError(session, "operation before authentication");
        return authenticate(session, message, now);
    }
    // In the cases below, break means the items have the wrong shape and leads to the error after
    // the switch. A second Authenticate lands in default, so a session cannot change its account.
    switch (message.code) {
        case ChatOp::AddFriends:
            if (!message.hasShape({Type::TextArray})) break;
            return addFriends(session, *message.items[0].asTexts());
        case ChatOp::RemoveFriends:
            if (!message.hasShape({Type::TextArray})) break;
            return removeFriends(session, *message.items[0].asTexts());
        case ChatOp::SetStatus:
            // The optional second item, the status message, may be of any type and is passed on as
            // it came.
            if (message.items.empty() || message.items.size() > 2 || message.items[0].type() != Type::Int) break;
            return setStatus(session, message);
        case ChatOp::SendPrivate:
            // The message body may be of any type too; only the target has to be text.
            if (message.items.size() != 2 || message.items[0].type() != Type::Text) break;
            return sendPrivate(session, message);
        default:
            return protocolError(session, "unknown or repeated operation " + std::to_string(message.code));
    }
    protocolError(session, "operation " + std::to_string(message.code) + " with items of the wrong types");
}

void ChatService::authenticate(Session& session, const RealtimeMessage& message, Clock::time_point) {
    // Items 0, 2 and 3 are the app id, the user name and the session ticket. Item 1 must be text,
    // but its content is not used.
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
        Log::warning("chat: refused session " + std::to_string(session.id) + " claiming user " + Log::quoted(user) +
                     ": the session ticket does not belong to that name");
        return disconnect(session.id, DisconnectCause::InvalidAuthentication, true);
    }
    // Only the same account's earlier connection gives way, never another account of the same name.
    if (const auto old = sessionByPlayer.find(identity->playerId); old != sessionByPlayer.end())
        disconnect(old->second, DisconnectCause::DisconnectByServerLogic, true);
    // The account's earlier session is removed before the new id is stored below, so its followers
    // are told it went offline. Erasing that other entry leaves this session reference valid, as
    // unordered_map keeps references to remaining elements. Followers hear nothing of the new
    // sign-in until setStatus() publishes a status.
    session.authenticated = true;
    session.playerId = identity->playerId;
    session.user = user;
    // A snapshot: private messages are checked against this list until addFriends() fetches it
    // again.
    session.backendFriends = sessionCheck.friendsOf(session.playerId);
    sessionByPlayer[session.playerId] = session.id;
    output.send(session.id, frameOf(ChatOp::Connected));
}

// Display names are not unique, so one name can yield several friends. A friend with an empty
// display name can be found only by player id.
std::vector<services::relay::RealtimeIdentity> ChatService::friendsNamed(const Session& session,
                                                                           const std::string& name) const {
    std::vector<services::relay::RealtimeIdentity> found;
    for (const auto& friendOf : session.backendFriends)
        if (friendOf.playerId == name || (!friendOf.displayName.empty() && friendOf.displayName == name)) found.push_back(friendOf);
    return found;
}

void ChatService::addFriends(Session& session, const std::vector<std::u16string>& names) {
    session.backendFriends = sessionCheck.friendsOf(session.playerId);  // friendships may have changed since
    for (const std::u16string& name16 : names) {
        // Names that are empty or too long are skipped without an answer. The length counts UTF-16
        // units, not characters or UTF-8 bytes.
        if (name16.empty() || name16.size() > settings.maxNameLength) continue;
        // Reaching the limit drops the rest of the list, but friends already added stay.
        if (session.following.size() >= settings.maxFriends) {
            Log::warning("chat: " + session.playerId + " asked for more than " + std::to_string(settings.maxFriends) + " friends");
            break;
        }
        const std::string name = toUtf8(name16);
        const auto friends = friendsNamed(session, name);
        // Someone who is no friend on the back end stays offline, whoever uses that name.
        if (friends.empty()) output.send(session.id, statusFrame(name, nullptr));
        for (const auto& friendOf : friends) {
            // Keyed by player id, with the client's own wording as the value, so later status
            // frames carry the name the client asked for. Adding the same friend under another
            // name replaces the wording rather than following twice.
            session.following[friendOf.playerId] = name;
            subscribers[friendOf.playerId].insert(session.id);
            const auto online = sessionByPlayer.find(friendOf.playerId);
            // The current status is sent straight away, because the next publish comes only when
            // the friend changes something.
            output.send(session.id, statusFrame(name, online == sessionByPlayer.end() ? nullptr : &sessions[online->second]));
        }
    }
}

void ChatService::removeFriends(Session& session, const std::vector<std::u16string>& names) {
    for (const std::u16string& name16 : names) {
        const std::string name = toUtf8(name16);
        // Searches the followed entries rather than the back end's list, so someone who is no
        // longer a friend can still be removed. A name matches either the player id or the wording
        // used when adding, and may remove several entries.
        for (auto it = session.following.begin(); it != session.following.end();) {
            if (it->first != name && it->second != name) {
                ++it;
                continue;
            }
            // Both directions are cleared together, and an empty follower set is dropped so that
            // the map does not grow with players nobody follows.
            if (const auto followers = subscribers.find(it->first); followers != subscribers.end()) {
                followers->second.erase(session.id);
                if (followers->second.empty()) subscribers.erase(followers);
            }
            it = session.following.erase(it);
        }
    }
}

void ChatService::setStatus(Session& session, const RealtimeMessage& message) {
    session.status = *message.items[0].asInt();
    // A status sent without a message clears the earlier message rather than keeping it.
    session.hasStatusMessage = message.items.size() == 2;
    session.statusMessage = session.hasStatusMessage ? message.items[1] : RealtimeValue();
    publishStatus(session);
}

// The second item joins sender and target as the client named it: user "Ann" writing to "Bob"
// gives "Ann:Bob".
void ChatService::sendPrivate(Session& session, const RealtimeMessage& message) {
    const std::string target = toUtf8(*message.items[0].asText());
    // The sender is always the name the session proved, whatever the message says.
    const std::string frame =
        frameOf(ChatOp::PrivateMessage, {RealtimeValue::ofText(fromUtf8(session.user)),
                                         RealtimeValue::ofText(fromUtf8(session.user + ":" + target)), message.items[1]});
    // Each online friend with that name gets the message; offline friends are skipped and nothing
    // is stored for later. The sender's own session is excluded because it gets its copy below.
    for (const auto& friendOf : friendsNamed(session, target))
        if (const auto to = sessionByPlayer.find(friendOf.playerId); to != sessionByPlayer.end() && to->second != session.id)
            output.send(to->second, frame);
    // Sent even if no friend matched or was online, so the copy does not prove delivery.
    output.send(session.id, frame);
}

void ChatService::publishStatus(const Session& session) {
    const auto it = subscribers.find(session.playerId);
    if (it == subscribers.end()) return;
    // The indexing relies on each follower id still being in sessions and still following this
    // player; operator[] would otherwise create an empty entry. disconnect() and removeFriends()
    // keep that true.
    for (const SessionId follower : it->second)
        output.send(follower, statusFrame(sessions[follower].following[session.playerId], &session));
}

// A null session means offline. The frame has four items in either case, with an empty value in
// place of a missing message, so the client sees one shape.
std::string ChatService::statusFrame(const std::string& shownName, const Session* online) const {
    const int status = online ? online->status : platform::services::ChatUserStatus::Offline;
    const bool gotMessage = online && online->hasStatusMessage;
    return frameOf(ChatOp::StatusUpdate, {RealtimeValue::ofText(fromUtf8(shownName)), RealtimeValue::ofInt(status),
                                          RealtimeValue::ofBool(gotMessage),
                                          gotMessage ? online->statusMessage : RealtimeValue()});
}

// An id that is already gone is ignored, so a close reported after a drop does no harm. The
// session is erased last because the steps before it still read its data.
void ChatService::disconnect(SessionId id, DisconnectCause cause, bool notify) {
    const auto it = sessions.find(id);
    if (it == sessions.end()) return;
    Session& session = it->second;
    // Withdraws this session as a follower first, so no later status is sent to an id that no
    // longer exists.
    for (const auto& [friendId, name] : session.following)
        if (const auto s = subscribers.find(friendId); s != subscribers.end()) {
            s->second.erase(id);
            if (s->second.empty()) subscribers.erase(s);
        }
    // Only the session registered for the player may announce it offline; a connection that never
    // signed in has no player and skips this.
    if (const auto own = sessionByPlayer.find(session.playerId);
        session.authenticated && own != sessionByPlayer.end() && own->second == id) {
        sessionByPlayer.erase(own);
        // The followers stay subscribed, so they hear of this player again after a new sign-in and
        // status.
        if (const auto followers = subscribers.find(session.playerId); followers != subscribers.end())
            for (const SessionId follower : followers->second)
                output.send(follower, statusFrame(sessions[follower].following[session.playerId], nullptr));
    }
    if (notify) {
        // The cause has to be sent before the connection is closed.
        output.send(id, frameOf(ChatOp::Disconnecting, {RealtimeValue::ofInt(static_cast<int32_t>(cause))}));
        output.close(id, true);
    }
    sessions.erase(it);
}

// The reason goes only to the log; the client gets just the general cause. The session no longer
// exists when this returns.
void ChatService::protocolError(Session& session, const std::string& why) {
    Log::warning("chat: malformed message from session " + std::to_string(session.id) +
                 (session.playerId.empty() ? "" : " (" + session.playerId + ")") + ": " + why + "; disconnecting it");
    disconnect(session.id, DisconnectCause::DisconnectByServerLogic, true);
}

}  // namespace services::chat
