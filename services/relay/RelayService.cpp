/*
 * Turns client frames into changes of lobby, room and match state and sends the resulting frames
 * through the output. received() decodes a frame for handle(), which lets only pings and
 * authentication through before sign-in and then picks the operation by its code. Sessions, the
 * player index and rooms refer to each other by id, name and actor number, so enter(),
 * departFromRoom() and disconnect() must keep all three in step. Replies and room broadcasts go
 * through deliver(), which applies silence and delays. tick() must be called regularly, since
 * timeouts, kept places and held frames are worked off only there.
 */
#include "services/relay/RelayService.h"

#include <algorithm>
#include <cstdio>

#include "platform/engine/Log.h"
#include "platform/engine/TextEncoding.h"
#include "platform/services/RealtimeCodec.h"
#include "platform/services/RelayProtocol.h"

namespace services::relay {

namespace {

using platform::engine::fromUtf8;
using platform::engine::Log;
using platform::engine::toUtf8;
using platform::services::DisconnectCause;
using platform::services::RealtimeCodec;
using platform::services::RealtimeMessage;
using platform::services::RealtimeValue;
namespace RelayOp = platform::services::RelayOp;
namespace RelayError = platform::services::RelayError;
using Type = RealtimeValue::Type;

std::string frameOf(uint8_t code, std::vector<RealtimeValue> items = {}) {
    return RealtimeCodec::encode(RealtimeMessage{code, std::move(items)});
}

// The caller must have checked that the item exists and is a text, since the result of asText() is
// dereferenced unchecked.
std::string utf8Item(const RealtimeMessage& message, size_t index) { return toUtf8(*message.items[index].asText()); }

}  // namespace

RelayService::RelayService(RealtimeOutput& output, RealtimeSessionCheck& sessionCheck, RelaySettings settings)
    : output(output), sessionCheck(sessionCheck), settings(settings) {}

void RelayService::opened(SessionId id, Clock::time_point now) {
    // A refused connection never enters the map, so later calls to received() or closed() with its
    // id find nothing and do nothing.
    if (sessions.size() >= settings.maxConnections) {
        Log::warning("relay: " + std::to_string(sessions.size()) + " connections already; refusing session " + std::to_string(id));
        output.send(id, frameOf(RelayOp::Disconnecting, {RealtimeValue::ofInt(static_cast<int32_t>(DisconnectCause::MaxCcuReached))}));
        output.close(id, true);
        return;
    }
    Session& session = sessions[id];
    session.id = id;
    session.openedAt = now;
    session.lastHeard = now;
    // Starts with the full burst, so with the defaults 300 events may be raised at once after
    // connecting.
    session.eventAllowance = settings.eventBurst;
    session.allowanceAt = now;
}

void RelayService::received(SessionId id, std::string_view frame, Clock::time_point now) {
    const auto it = sessions.find(id);
    if (it == sessions.end()) return;
    Session& session = it->second;
    if (session.silentUntil > now) return;  // a stopped connection hears nothing, as after a network fault
    // Set only past the silence check, so a connection silenced for longer than clientTimeout is
    // dropped by tick() too. Handlers without a time parameter use lastHeard as the current time.
    session.lastHeard = now;
    std::string why;
    const std::optional<RealtimeMessage> message = RealtimeCodec::decode(frame, &why);
    if (!message) {
        // This erases the session, so the reference must not be used afterwards.
        protocolError(session, why, now);
        return;
    }
    handle(session, *message, now);
}

void RelayService::closed(SessionId id, Clock::time_point now) {
    // There is no transport left to write to, so no notice is sent. An id that disconnect()
    // already removed is ignored.
    if (sessions.count(id)) disconnect(id, DisconnectCause::Exception, false, now);
}

void RelayService::tick(Clock::time_point now) {
    // Ids are collected first because disconnect() erases from sessions, which would invalidate
    // the iterator of the loop over it.
    std::vector<SessionId> silent;
    for (auto& [id, session] : sessions) {
        // Release times never decrease along the queue, so looking at the front is enough.
        while (!session.held.empty() && session.held.front().releaseAt <= now) {
            // A frame that falls due while the connection is silenced is discarded, not postponed.
            if (session.silentUntil <= now) output.send(id, session.held.front().frame);
            session.held.pop_front();
        }
        if (now - session.lastHeard > settings.clientTimeout) silent.push_back(id);
    }
    for (const SessionId id : silent) {
        Log::warning("relay: session " + std::to_string(id) + " (" + sessions[id].playerId +
                     ") stopped answering; dropping it");
        disconnect(id, DisconnectCause::ServerTimeout, true, now);
    }
    // Gathered after the silent ones are gone, so each session is dropped for one cause. With both
    // limits at 10 s, a connection that never sent anything ends with ServerTimeout; one that only
    // pings ends here, as pings do not move openedAt.
    std::vector<SessionId> late;
    for (const auto& [id, session] : sessions)
        if (!session.authenticated && now - session.openedAt > settings.signInDeadline) late.push_back(id);
    for (const SessionId id : late) {
        Log::warning("relay: session " + std::to_string(id) + " did not sign in in time; dropping it");
        disconnect(id, DisconnectCause::InvalidAuthentication, true, now);
    }
    // This cannot leave a room empty: a room without active members is removed when the last of
    // them departs, so one found here still has somebody in it.
    for (auto& [name, room] : rooms) {
        std::erase_if(room.members,
                      [now](const Member& m) { return m.session == 0 && m.keptUntil <= now; });
    }
}

void RelayService::handle(Session& session, const RealtimeMessage& message, Clock::time_point now) {
    // Answered even before sign-in, with the client's own stamp sent back unchanged.
    if (message.code == RelayOp::Ping) {
        if (!message.hasShape({Type::Int})) return protocolError(session, "ping without a stamp", now);
        deliver(session, frameOf(RelayOp::Pong, {message.items[0]}), now);
        return;
    }
    if (!session.authenticated) {
        if (message.code != RelayOp::Authenticate) return protocolError(session, "operation before authentication", now);
        return authenticate(session, message, now);
    }
    // A break means the items have the wrong shape and leads to the protocol error below the
    // switch, which ends the connection. refuse() is for well-formed requests that cannot be met
    // now; it answers and keeps the connection.
    switch (message.code) {
        case RelayOp::JoinLobby:
            if (!message.hasShape({Type::Text})) break;
            return joinLobby(session, message);
        case RelayOp::JoinRandomRoom:
            if (!message.items.empty()) break;
            return joinRandomRoom(session, message.code);
        case RelayOp::CreateRoom:
            if (!message.hasShape({Type::Text, Type::Int, Type::Int, Type::Bool, Type::Bool})) break;
            return createRoom(session, message);
        case RelayOp::JoinRoom:
        case RelayOp::RejoinRoom:
            if (!message.hasShape({Type::Text})) break;
            if (!validName(*message.items[0].asText()))
                return refuse(session, message.code, RelayError::InvalidOperation, "bad room name");
            return joinRoom(session, utf8Item(message, 0), message.code == RelayOp::RejoinRoom, message.code);
        case RelayOp::LeaveRoom:
            if (!message.hasShape({Type::Bool})) break;
            if (session.roomName.empty())
                return refuse(session, message.code, RelayError::OperationNotAllowedInCurrentState, "not in a room");
            return leaveRoom(session, *message.items[0].asBool(), now);
        case RelayOp::RaiseEvent:
            // The event code must be a byte; the optional second item is the content and may have
            // any type, as it is passed on as it came.
            if (message.items.empty() || message.items.size() > 2 || message.items[0].type() != Type::Byte) break;
            return raiseEvent(session, message, now);
        case RelayOp::SetScene:
            if (!message.hasShape({Type::Text})) break;
            return setScene(session, message);
        case RelayOp::SetRoomOpen:
            if (!message.hasShape({Type::Bool})) break;
            return setRoomOpen(session, message);
        case RelayOp::Authenticate:
            return refuse(session, message.code, RelayError::OperationNotAllowedInCurrentState, "already authenticated");
        default:
            return protocolError(session, "unknown operation " + std::to_string(message.code), now);
    }
    protocolError(session, "operation " + std::to_string(message.code) + " with items of the wrong types", now);
}

void RelayService::authenticate(Session& session, const RealtimeMessage& message, Clock::time_point now) {
    // The items are player id, nickname, session ticket and app version, in that order.
    if (!message.hasShape({Type::Text, Type::Text, Type::Text, Type::Text}))
        return protocolError(session, "authentication with items of the wrong types", now);
    const std::string playerId = utf8Item(message, 0);
    const std::string nickName = utf8Item(message, 1);
    const std::optional<RealtimeIdentity> identity = sessionCheck.identify(utf8Item(message, 2));
    // An account without a display name accepts any valid nickname; otherwise the two must be
    // equal. An account named "Ann" is refused with the nickname "Bob".
    const bool nameMatches = identity && (identity->displayName.empty() || identity->displayName == nickName);
    if (!identity || identity->playerId != playerId || !nameMatches || !validName(*message.items[1].asText())) {
        Log::warning("relay: refused session " + std::to_string(session.id) + " claiming player " + Log::quoted(playerId) +
                     ": the session ticket does not belong to that player and name");
        return disconnect(session.id, DisconnectCause::InvalidAuthentication, true, now);
    }
    // A player connects once: a new connection (a reconnect after a network fault) replaces the old one,
    // whose room place becomes inactive and can be rejoined at once.
    if (const auto old = sessionByPlayer.find(playerId); old != sessionByPlayer.end())
        disconnect(old->second, DisconnectCause::DisconnectByServerLogic, true, now);
    // The reference to this session survives the erasing of the old one, since unordered_map
    // invalidates only references to the erased element.
    session.authenticated = true;
    session.playerId = playerId;
    // Others see the back end's display name, never a name the client made up.
    session.nickName = identity->displayName;
    session.appVersion = utf8Item(message, 3);
    // Must come after the old session's disconnect(), which removes the player's entry while that
    // still points to the old id.
    sessionByPlayer[playerId] = session.id;
    deliver(session, frameOf(RelayOp::Authenticated), now);
}

void RelayService::joinLobby(Session& session, const RealtimeMessage& message) {
    if (!validName(*message.items[0].asText()))
        return refuse(session, message.code, RelayError::InvalidOperation, "bad lobby name");
    // The lobby is stamped on rooms created from now on and limits random joins; a room the
    // session is already in stays where it is.
    session.lobby = utf8Item(message, 0);
    deliver(session, frameOf(RelayOp::LobbyJoined, {message.items[0]}), session.lastHeard);
}

void RelayService::joinRandomRoom(Session& session, uint8_t op) {
    if (!session.roomName.empty())
        return refuse(session, op, RelayError::OperationNotAllowedInCurrentState, "already in a room");
    Room* best = nullptr;
    // The map is ordered by name, so the oldest room has to be found by comparing createdOrder.
    // Filling the oldest first brings waiting players together.
    for (auto& [name, room] : rooms) {
        if (room.lobby != session.lobby || room.appVersion != session.appVersion || !room.visible || !room.open) continue;
        // Kept places count as taken: a room for two with one active and one inactive member is
        // full.
        if (static_cast<int>(room.members.size()) >= room.maxPlayers) continue;
        // A room that still keeps a place for this player is passed over; the way back into it is
        // joining or rejoining by name.
        const bool hasPlace = std::any_of(room.members.begin(), room.members.end(),
                                          [&](const Member& m) { return m.playerId == session.playerId; });
        if (hasPlace) continue;
        if (!best || room.createdOrder < best->createdOrder) best = &room;
    }
    if (!best) return refuse(session, op, RelayError::NoRandomMatchFound, "no open room with a free place");
    enter(session, *best, nullptr);
}

void RelayService::createRoom(Session& session, const RealtimeMessage& message) {
    const uint8_t op = message.code;
    if (!session.roomName.empty())
        return refuse(session, op, RelayError::OperationNotAllowedInCurrentState, "already in a room");
    const std::u16string& askedName = *message.items[0].asText();
    // The items are name, player count, time-to-live in milliseconds, visible and open.
    int maxPlayers = *message.items[1].asInt();
    const int ttlMs = *message.items[2].asInt();
    if (!askedName.empty() && !validName(askedName))
        return refuse(session, op, RelayError::InvalidOperation, "bad room name");
    // With the default limit of 16, a request for 0 players gets 16, while 17 and -1 are refused.
    if (maxPlayers == 0) maxPlayers = settings.maxPlayersPerRoom;
    if (maxPlayers < 1 || maxPlayers > settings.maxPlayersPerRoom)
        return refuse(session, op, RelayError::InvalidOperation, "bad player count");
    if (ttlMs < 0) return refuse(session, op, RelayError::InvalidOperation, "negative player time-to-live");
    const std::string name = askedName.empty() ? newRoomName() : toUtf8(askedName);
    if (rooms.count(name)) return refuse(session, op, RelayError::GameIdAlreadyExists, "a room of that name exists");
    // Indexing creates the room, so every refusal has to come before this line or a room without
    // members would stay behind.
    Room& room = rooms[name];
    room.name = name;
    room.lobby = session.lobby;
    room.appVersion = session.appVersion;
    room.maxPlayers = maxPlayers;
    // Capped, not refused: with the default limit of 600000 ms, a request for an hour gives ten
    // minutes. Zero means that leavers keep no place.
    room.playerTtl = std::min(std::chrono::milliseconds(ttlMs), settings.maxPlayerTtl);
    room.visible = *message.items[3].asBool();
    room.open = *message.items[4].asBool();
    room.createdOrder = ++roomsCreated;
    enter(session, room, nullptr);
}

void RelayService::joinRoom(Session& session, const std::string& name, bool rejoinOnly, uint8_t op) {
    if (!session.roomName.empty())
        return refuse(session, op, RelayError::OperationNotAllowedInCurrentState, "already in a room");
    const auto it = rooms.find(name);
    if (it == rooms.end()) return refuse(session, op, RelayError::GameDoesNotExist, "no room of that name");
    Room& room = it->second;
    // A kept place is looked for before the open and full checks, because it is already counted
    // among the members and its owner may return to a full room.
    for (Member& member : room.members) {
        if (member.playerId != session.playerId) continue;
        if (member.session != 0) return refuse(session, op, RelayError::AlreadyInRoom, "already active in that room");
        return enter(session, room, &member);  // into the kept place, even when the room is closed
    }
    // Without a kept place a rejoin is too late: the room is closed to this player.
    if (rejoinOnly) return refuse(session, op, RelayError::GameClosed, "no kept place in that room");
    // Joining by name looks at neither visibility, lobby nor app version; those only filter random
    // joins.
    if (!room.open) return refuse(session, op, RelayError::GameClosed, "the room is closed");
    if (static_cast<int>(room.members.size()) >= room.maxPlayers)
        return refuse(session, op, RelayError::GameFull, "the room is full");
    enter(session, room, nullptr);
}

// Puts the session into a room, either as a new member or, with keptPlace pointing into
// room.members, back into its old place under its old actor number. Callers have checked that the
// session is in no room.
void RelayService::enter(Session& session, Room& room, Member* keptPlace) {
    Member* member = keptPlace;
    if (!member) {
        // Actor numbers start at 1 and are not reused within a room, which leaves 0 free to mean
        // nobody. The address is taken after push_back, which may move the members.
        room.members.push_back(Member{room.nextActor++, session.playerId, session.nickName, 0, {}});
        member = &room.members.back();
    }
    member->session = session.id;
    member->nickName = session.nickName;
    session.roomName = room.name;
    session.actor = member->actor;
    if (room.masterActor == 0) room.masterActor = member->actor;
    // The match is fixed once, when a second, different player enters. If A and B come first, a
    // later C is no part of it, and matchId stays set when A or B leaves.
    if (room.matchId.empty() && room.members.size() == 2 && room.members[0].playerId != room.members[1].playerId) {
        room.matchId = randomId();
        room.matchPlayers = {room.members[0].playerId, room.members[1].playerId};
        if (matchReport) matchReport->matchStarted(room.matchId, room.matchPlayers[0], room.matchPlayers[1]);
    } else if (keptPlace) {
        // Only a return into a kept place ends an absence; reportAway() ignores members outside
        // the match.
        reportAway(room, member->playerId, false);
    }
    // Sent after the member, master and match fields are set, because the frame lists the whole
    // room, including the joiner.
    deliver(session, roomJoinedFrame(room, member->actor), session.lastHeard);
    // A returning player is announced in the same way, with the actor number the others already
    // know.
    deliverToOthers(room, member->actor, frameOf(RelayOp::PlayerEntered, {playerValue(*member)}), session.lastHeard);
}

void RelayService::leaveRoom(Session& session, bool becomeInactive, Clock::time_point now) {
    // Departing first clears the session's room, so the client can enter another one as soon as it
    // gets the answer.
    departFromRoom(session, becomeInactive, now);
    deliver(session, frameOf(RelayOp::LeftRoom), now);
}

// Shared by leaving and disconnecting. It clears the session's side first, then updates the
// member, tells the others, passes on the master role and removes the room if nobody active is
// left.
void RelayService::departFromRoom(Session& session, bool keepPlace, Clock::time_point now) {
    const auto it = rooms.find(session.roomName);
    session.roomName.clear();
    // The number is saved because both the session's copy and, perhaps, the member are gone by the
    // time it is needed below.
    const int actor = std::exchange(session.actor, 0);
    if (it == rooms.end()) return;
    Room& room = it->second;
    const auto member = std::find_if(room.members.begin(), room.members.end(),
                                     [actor](const Member& m) { return m.actor == actor; });
    if (member == room.members.end()) return;
    // A place is kept only if the room allows it: with a time-to-live of 0, even a lost connection
    // removes the member at once.
    const bool inactive = keepPlace && room.playerTtl.count() > 0;
    // Needs the member's player id, so it has to run before the member is erased.
    reportAway(room, member->playerId, true);
    if (inactive) {
        member->session = 0;
        member->keptUntil = now + room.playerTtl;
    } else {
        room.members.erase(member);
    }
    deliverToOthers(room, actor,
                    frameOf(RelayOp::PlayerLeft, {RealtimeValue::ofInt(actor), RealtimeValue::ofBool(inactive)}), now);
    if (room.masterActor == actor) {
        room.masterActor = 0;
        // Members stand in order of entry, so the longest-standing active one takes over. If actor
        // 1 leaves while 2 is inactive, 3 becomes master, and 1 does not get the role back on
        // rejoining.
        for (const Member& m : room.members)
            if (m.session != 0) {
                room.masterActor = m.actor;
                break;
            }
        // No member has actor number 0, so the new master is told as well.
        if (room.masterActor != 0)
            deliverToOthers(room, 0, frameOf(RelayOp::MasterChanged, {RealtimeValue::ofInt(room.masterActor)}), now);
    }
    // May destroy the room, so it has to be the last use of the reference.
    removeRoomIfDeserted(room.name);
}

void RelayService::removeRoomIfDeserted(const std::string& name) {
    const auto it = rooms.find(name);
    if (it == rooms.end()) return;
    // Kept places alone do not hold a room: once the last active member goes, they end with it,
    // whatever time they had left.
    const bool anyActive = std::any_of(it->second.members.begin(), it->second.members.end(),
                                       [](const Member& m) { return m.session != 0; });
    // The name may be the room's own string, as departFromRoom() passes it, so it must not be read
    // after this.
    if (!anyActive) rooms.erase(it);
}

void RelayService::raiseEvent(Session& session, const RealtimeMessage& message, Clock::time_point now) {
    const auto it = rooms.find(session.roomName);
    // Checked before the room is, so events raised outside a room use up allowance too.
    if (!takeEventAllowance(session, now)) {
        Log::warning("relay: session " + std::to_string(session.id) + " (" + Log::quoted(session.playerId) +
                     ") raises events faster than allowed; dropping it");
        return disconnect(session.id, DisconnectCause::DisconnectByServerLogic, true, now);
    }
    if (it == rooms.end())
        return refuse(session, message.code, RelayError::OperationNotAllowedInCurrentState, "not in a room");
    // Reported before any fault is applied, so the back end hears of an event that a test then
    // drops on its way to the opponent.
    reportEvent(it->second, session, message);
    // The relay adds the sender's actor number itself: code and content go out as code, actor and
    // content.
    std::vector<RealtimeValue> items{message.items[0], RealtimeValue::ofInt(session.actor)};
    if (message.items.size() == 2) items.push_back(message.items[1]);
    const std::string frame = frameOf(RelayOp::Event, std::move(items));
    for (const Member& member : it->second.members) {
        // Events are not stored for inactive members; what is raised while they are away does not
        // reach them.
        if (member.session == 0 || member.actor == session.actor) continue;
        Session& to = sessions[member.session];
        // Asked only for active receivers, so a fault armed for an absent player waits for the
        // next event that would really go to them.
        const RelayFaults::Action action = faults.takeFor(session.playerId, member.playerId);
        if (action.kind == RelayFaults::Action::Kind::Drop) {
            Log::info("relay: fault dropped an event from " + session.playerId + " to " + member.playerId);
            continue;
        }
        if (action.kind == RelayFaults::Action::Kind::Delay) {
            // Never earlier than the frame before it. If the last held frame is due at 500 ms and
            // this one would be at 300 ms, it waits until 500 ms.
            const Clock::time_point release =
                std::max(now + action.delay, to.held.empty() ? now : to.held.back().releaseAt);
            // Queued directly, since deliver() would send at once while nothing is held.
            to.held.push_back({release, frame});
            continue;
        }
        deliver(to, frame, now);
    }
}

bool RelayService::takeEventAllowance(Session& session, Clock::time_point now) {
    const double seconds = std::chrono::duration<double>(now - session.allowanceAt).count();
    session.allowanceAt = now;
    // Refills by the time passed, up to the burst. With the defaults, 100 ms after running out
    // gives 6 more events; 10 ms gives 0.6, which is not enough for one.
    session.eventAllowance = std::min(settings.eventBurst, session.eventAllowance + seconds * settings.eventsPerSecond);
    if (session.eventAllowance < 1) return false;
    session.eventAllowance -= 1;
    return true;
}

void RelayService::reportEvent(const Room& room, const Session& from, const RealtimeMessage& message) {
    constexpr uint8_t kBoardEvent = 6;
    constexpr uint8_t kForfeitEvent = 10;
    if (!matchReport || room.matchId.empty()) return;
    // Players who entered after the first two can raise the same events without any effect on the
    // match.
    if (std::find(room.matchPlayers.begin(), room.matchPlayers.end(), from.playerId) == room.matchPlayers.end()) return;
    const uint8_t code = *message.items[0].asByte();
    if (code == kForfeitEvent) return matchReport->forfeited(room.matchId, from.playerId);
    if (code != kBoardEvent || message.items.size() < 2) return;
    // The rows as a list of texts, alone or as the content's only item, or as five text items.
    std::vector<std::u16string> rows;
    const RealtimeValue& content = message.items[1];
    if (const auto* texts = content.asTexts()) {
        rows = *texts;
    } else if (const auto* array = content.asArray()) {
        // A single item that is a list of texts is unwrapped; otherwise each text item is one row
        // and items of other types are skipped.
        if (array->size() == 1 && (*array)[0].asTexts()) {
            rows = *(*array)[0].asTexts();
        } else {
            for (const RealtimeValue& item : *array)
                if (const auto* text = item.asText()) rows.push_back(*text);
        }
    }
    matchReport->boardSent(room.matchId, from.playerId, rows);
}

void RelayService::reportAway(const Room& room, const std::string& playerId, bool away) {
    // Departures before a second player came have no match to belong to and are not reported.
    if (!matchReport || room.matchId.empty()) return;
    if (std::find(room.matchPlayers.begin(), room.matchPlayers.end(), playerId) == room.matchPlayers.end()) return;
    matchReport->playerAway(room.matchId, playerId, away);
}

void RelayService::setScene(Session& session, const RealtimeMessage& message) {
    // Outside a room the name is empty, and no room can have an empty name, so the lookup fails
    // and the request is refused just as for a member who is not master.
    const auto it = rooms.find(session.roomName);
    if (it == rooms.end() || it->second.masterActor != session.actor)
        return refuse(session, message.code, RelayError::OperationNotAllowedInCurrentState, "only the room's master sets the scene");
    if (!validName(*message.items[0].asText()))
        return refuse(session, message.code, RelayError::InvalidOperation, "bad scene name");
    // Stored as well as sent, so that players who enter later find the scene in their RoomJoined
    // frame.
    it->second.scene = utf8Item(message, 0);
    deliverToOthers(it->second, session.actor, frameOf(RelayOp::SceneChanged, {message.items[0]}), session.lastHeard);
}

void RelayService::setRoomOpen(Session& session, const RealtimeMessage& message) {
    const auto it = rooms.find(session.roomName);
    if (it == rooms.end() || it->second.masterActor != session.actor)
        return refuse(session, message.code, RelayError::OperationNotAllowedInCurrentState, "only the room's master opens or closes it");
    // Success sends no frame. Closing stops new joins by name or at random, but owners of kept
    // places can still return.
    it->second.open = *message.items[0].asBool();
}

// The single place where a session ends. The room is left while the session is still in the map,
// then the client is told, and the index entry and the session go last. References to the session
// are invalid on return.
void RelayService::disconnect(SessionId id, DisconnectCause cause, bool notify, Clock::time_point now) {
    const auto it = sessions.find(id);
    if (it == sessions.end()) return;
    Session& session = it->second;
    // Asks for the place to be kept, so a player who lost the connection can rejoin within the
    // room's time-to-live.
    if (!session.roomName.empty()) departFromRoom(session, true, now);
    if (notify) {
        // Frames held back by a fault are lost with the connection.
        session.held.clear();
        // With the queue emptied this goes out at once rather than behind a delayed frame, unless
        // the connection is silenced.
        deliver(session, frameOf(RelayOp::Disconnecting, {RealtimeValue::ofInt(static_cast<int32_t>(cause))}), now);
        output.close(id, true);
    }
    // Erased only while it points to this session, so ending one connection cannot remove the
    // entry of another for the same player.
    if (const auto byPlayer = sessionByPlayer.find(session.playerId);
        byPlayer != sessionByPlayer.end() && byPlayer->second == id)
        sessionByPlayer.erase(byPlayer);
    sessions.erase(it);
}

void RelayService::refuse(Session& session, uint8_t op, int32_t code, const std::string& why) {
    // The operation code is sent back so the client can tell which request failed; session and
    // room stay as they were.
    deliver(session,
            frameOf(RelayOp::OperationFailed,
                    {RealtimeValue::ofByte(op), RealtimeValue::ofInt(code), RealtimeValue::ofText(fromUtf8(why))}),
            session.lastHeard);
}

void RelayService::protocolError(Session& session, const std::string& why, Clock::time_point now) {
    Log::warning("relay: malformed message from session " + std::to_string(session.id) +
                 (session.playerId.empty() ? "" : " (" + session.playerId + ")") + ": " + why + "; disconnecting it");
    // Ends the session, so callers return right after this and touch it no more.
    disconnect(session.id, DisconnectCause::DisconnectByServerLogic, true, now);
}

void RelayService::deliver(Session& to, const std::string& frame, Clock::time_point now) {
    // Frames for a silenced connection are lost, not kept for later.
    if (to.silentUntil > now) return;
    if (!to.held.empty()) {
        // Takes the release time of the last held frame, so it goes out right behind it in the
        // same tick and order is kept.
        to.held.push_back({to.held.back().releaseAt, frame});
        return;
    }
    output.send(to.id, frame);
}

void RelayService::deliverToOthers(const Room& room, int exceptActor, const std::string& frame, Clock::time_point now) {
    for (const Member& member : room.members)
        if (member.session != 0 && member.actor != exceptActor) deliver(sessions[member.session], frame, now);
}

void RelayService::dropNextEvent(const std::string& fromPlayer, const std::string& toPlayer) {
    faults.dropNextEvent(fromPlayer, toPlayer);
}

void RelayService::delayNextEvent(const std::string& fromPlayer, const std::string& toPlayer,
                                  std::chrono::milliseconds delay) {
    faults.delayNextEvent(fromPlayer, toPlayer, delay);
}

bool RelayService::cutConnection(const std::string& player, Clock::time_point now) {
    Session* session = sessionOfPlayer(player);
    if (!session) return false;
    // Copied because disconnect() destroys the session it is read from.
    const SessionId id = session->id;
    output.close(id, false);
    disconnect(id, DisconnectCause::Exception, false, now);
    return true;
}

bool RelayService::stopAnswering(const std::string& player, std::chrono::milliseconds duration, Clock::time_point now) {
    Session* session = sessionOfPlayer(player);
    if (!session) return false;
    // Mutes both directions until then. A later call replaces the end time, and a duration of zero
    // ends the silence.
    session->silentUntil = now + duration;
    return true;
}

std::optional<RelayService::RoomSummary> RelayService::room(const std::string& name) const {
    const auto it = rooms.find(name);
    if (it == rooms.end()) return std::nullopt;
    const Room& r = it->second;
    RoomSummary summary{r.name, r.lobby, r.maxPlayers, r.playerTtl, r.visible, r.open, r.masterActor, r.scene, {}};
    // A copy of the room's state, so it does not follow later changes; a member is active while it
    // has a session.
    for (const Member& m : r.members) summary.members.push_back({m.actor, m.playerId, m.nickName, m.session != 0});
    return summary;
}

RelayService::Session* RelayService::sessionOfPlayer(const std::string& playerId) {
    const auto it = sessionByPlayer.find(playerId);
    if (it == sessionByPlayer.end()) return nullptr;
    // Index entries are removed together with their sessions, so this finds an existing one. The
    // pointer holds until that session is disconnected.
    return &sessions[it->second];
}

std::string RelayService::newRoomName() {
    // Unguessable, since knowing an invite room's name is all it takes to join it.
    std::string name;
    do {
        name = randomId();
    } while (rooms.count(name));
    return name;
}

std::string RelayService::randomId() {
    // Two 64-bit values of 16 hexadecimal digits each make 32 characters, plus the terminator.
    char text[33];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(roomNames()),
                  static_cast<unsigned long long>(roomNames()));
    return text;
}

bool RelayService::validName(const std::u16string& name) const {
    // The length is counted in UTF-16 units, so a character outside the basic plane counts as two.
    return !name.empty() && name.size() <= settings.maxNameLength;
}

RealtimeValue RelayService::playerValue(const Member& member) {
    // RoomJoined and PlayerEntered both use this layout, so a change of the order affects both
    // frames.
    return RealtimeValue::ofArray({RealtimeValue::ofInt(member.actor), RealtimeValue::ofText(fromUtf8(member.playerId)),
                                   RealtimeValue::ofText(fromUtf8(member.nickName)),
                                   RealtimeValue::ofBool(member.session != 0)});
}

std::string RelayService::roomJoinedFrame(const Room& room, int localActor) const {
    std::vector<RealtimeValue> players;
    // Inactive members are listed too, marked by their last item, so the joiner knows whose places
    // are kept.
    for (const Member& m : room.members) players.push_back(playerValue(m));
    return frameOf(RelayOp::RoomJoined,
                   {RealtimeValue::ofText(fromUtf8(room.name)), RealtimeValue::ofInt(localActor),
                    RealtimeValue::ofInt(room.masterActor), RealtimeValue::ofInt(room.maxPlayers),
                    RealtimeValue::ofInt(static_cast<int32_t>(room.playerTtl.count())),
                    RealtimeValue::ofBool(room.visible), RealtimeValue::ofBool(room.open),
                    RealtimeValue::ofArray(std::move(players)), RealtimeValue::ofText(fromUtf8(room.scene))});
}

}  // namespace services::relay
