/*
 * Speaks the room relay's protocol for the game: calls become messages on the session, and
 * messages from the relay become state changes and listener reports. clientState gates the
 * operations; a request moves it to an in-between state such as Joining, which blocks further
 * requests until the relay's answer or failure moves it on. service() drives everything by polling
 * the session, delivering queued reports, handling messages and finally looking for the
 * connection's end. The room copy is updated before listeners are told, and since a callback may
 * call back into the client, reports carry copies rather than references into the room.
 */
#include "platform/services/RelayWebSocketClient.h"

#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/TextEncoding.h"
#include "platform/services/RealtimeCodec.h"
#include "platform/services/RelayProtocol.h"

namespace platform::services {

namespace {

using Type = RealtimeValue::Type;
using engine::Log;

// A path given by the caller is kept; only an empty one is filled in.
RelayClientSettings withRelayPath(RelayClientSettings settings) {
    if (settings.address.path.empty()) settings.address.path = kRelayPath;
    return settings;
}

// A player as the relay sends it: [Int actor, Text userId, Text nickName, Bool active].
std::optional<RelayPlayer> playerFrom(const RealtimeValue& value) {
    const auto* items = value.asArray();
    // The exact count is checked first, because the items are then read by index.
    if (!items || items->size() != 4) return std::nullopt;
    const auto actor = (*items)[0].asInt();
    const auto* userId = (*items)[1].asText();
    const auto* nickName = (*items)[2].asText();
    const auto active = (*items)[3].asBool();
    // One item of the wrong type rejects the whole player.
    if (!actor || !userId || !nickName || !active) return std::nullopt;
    RelayPlayer player;
    player.actorNumber = *actor;
    player.userId = *userId;
    player.nickName = *nickName;
    // The wire says active, the struct says inactive, so the flag is inverted. isLocal and
    // isMasterClient stay false here; they depend on the room.
    player.isInactive = !*active;
    return player;
}

}  // namespace

// The parameter has been moved from by the time the session is built, hence this->settings. That
// needs the settings member to be declared before session, since members are initialised in
// declaration order.
RelayWebSocketClient::RelayWebSocketClient(RelayClientSettings settings)
    : settings(withRelayPath(std::move(settings))), session("relay", this->settings.timeouts) {}

RelayWebSocketClient::RelayWebSocketClient(RelayClientSettings settings, boost::asio::io_context& sharedIo)
    : settings(withRelayPath(std::move(settings))), session("relay", this->settings.timeouts, sharedIo) {}

RelayWebSocketClient::~RelayWebSocketClient() = default;

bool RelayWebSocketClient::connect() {
    if (!auth) {
        Log::warning("relay: connect without auth values");
        return false;
    }
    return open(*auth);
}

bool RelayWebSocketClient::reconnect() {
    // Empty until open() has stored the values of a first connection.
    if (!connectedAs) return false;
    return open(*connectedAs);
}

bool RelayWebSocketClient::reconnectAndRejoin() {
    if (!connectedAs || lastRoomName.empty()) return false;
    if (!open(*connectedAs)) return false;
    // Set only after open(), which clears this field. The name is used once Authenticated arrives.
    rejoinOnConnect = lastRoomName;
    return true;
}

// The common way into a connection. It is refused unless the client is new or disconnected, so a
// connection in progress is not opened over.
bool RelayWebSocketClient::open(const RelayAuthValues& values) {
    if (clientState != RelayClientState::Disconnected && clientState != RelayClientState::PeerCreated) return false;
    // On a reconnect, values refers to connectedAs itself; assigning it to itself leaves it
    // unchanged.
    connectedAs = values;
    // disconnect() does not reset these, so leftovers of an earlier connection are cleared before
    // a new one starts.
    rejoinOnConnect.clear();
    rejoiningAfterReconnect = false;
    inLobby = false;
    session.open(settings.address);
    clientState = RelayClientState::Authenticating;
    session.send(RelayOp::Authenticate, {RealtimeValue::ofText(values.userId), RealtimeValue::ofText(nick),
                                         RealtimeValue::ofText(engine::fromUtf8(values.sessionTicket)),
                                         RealtimeValue::ofText(appVersion)});
    return true;
}

void RelayWebSocketClient::disconnect() {
    if (clientState == RelayClientState::Disconnected || clientState == RelayClientState::PeerCreated) return;
    session.connection().close(true);
    room.reset();
    clientState = RelayClientState::Disconnected;
    // The state is already Disconnected here, but the report is queued so that listeners are
    // called from service() and not from inside this call.
    later([](RelayListener& l) { l.onDisconnected(DisconnectCause::DisconnectByClientLogic); });
}

// True only in the resting states. While a request such as a join is pending this is false, which
// keeps a second one from being sent.
bool RelayWebSocketClient::isConnectedAndReady() const {
    return clientState == RelayClientState::ConnectedToMaster || clientState == RelayClientState::JoinedLobby ||
           clientState == RelayClientState::Joined;
}

bool RelayWebSocketClient::joinLobby(const std::u16string& name) {
    // A client in a room also counts as ready when Joined, so the room is checked separately.
    if (!isConnectedAndReady() || room) return false;
    clientState = RelayClientState::JoiningLobby;
    session.send(RelayOp::JoinLobby, {RealtimeValue::ofText(name)});
    return true;
}

bool RelayWebSocketClient::joinRandomRoom() { return startJoin(RelayOp::JoinRandomRoom, {}); }

bool RelayWebSocketClient::createRoom(const std::u16string& name, const RelayRoomOptions& options) {
    return startJoin(RelayOp::CreateRoom,
                     {RealtimeValue::ofText(name), RealtimeValue::ofInt(options.maxPlayers),
                      RealtimeValue::ofInt(options.playerTtlMs), RealtimeValue::ofBool(options.isVisible),
                      RealtimeValue::ofBool(options.isOpen)});
}

bool RelayWebSocketClient::joinRoom(const std::u16string& name) {
    return startJoin(RelayOp::JoinRoom, {RealtimeValue::ofText(name)});
}

bool RelayWebSocketClient::rejoinRoom(const std::u16string& name) {
    return startJoin(RelayOp::RejoinRoom, {RealtimeValue::ofText(name)});
}

// Shared by the four requests that enter a room. The client stays in Joining until RoomJoined or
// OperationFailed arrives.
bool RelayWebSocketClient::startJoin(uint8_t op, std::vector<RealtimeValue> items) {
    if (!isConnectedAndReady() || room) return false;
    clientState = RelayClientState::Joining;
    session.send(op, std::move(items));
    return true;
}

bool RelayWebSocketClient::leaveRoom(bool becomeInactive) {
    if (!room || clientState != RelayClientState::Joined) return false;
    // The room is kept until the relay confirms with LeftRoom; if it refuses, handleFailure() goes
    // back to Joined.
    clientState = RelayClientState::Leaving;
    session.send(RelayOp::LeaveRoom, {RealtimeValue::ofBool(becomeInactive)});
    return true;
}

bool RelayWebSocketClient::raiseEvent(uint8_t code, const RealtimeValue& content) {
    if (!room || clientState != RelayClientState::Joined) return false;
    std::vector<RealtimeValue> items{RealtimeValue::ofByte(code)};
    // None is left out instead of being sent as an item: code 2 without content travels as one
    // item, with content as two.
    if (!content.isNone()) items.push_back(content);
    // Encoding happens here rather than in session.send() so that content beyond the limits makes
    // the call answer false with nothing sent.
    auto frame = RealtimeCodec::encodeWithinLimits(RealtimeMessage{RelayOp::RaiseEvent, std::move(items)});
    if (!frame) {
        Log::error("relay: event " + std::to_string(code) + " not sent: its content is too large or nested too deep");
        return false;
    }
    session.connection().send(std::move(*frame));
    return true;
}

bool RelayWebSocketClient::loadScene(const std::u16string& scene) {
    // Only the room's master may do this, so the local actor must be the master actor.
    if (!room || clientState != RelayClientState::Joined || room->masterActor != room->localActor) return false;
    // The local copy takes the new scene at once, without waiting for the relay.
    room->scene = scene;
    session.send(RelayOp::SetScene, {RealtimeValue::ofText(scene)});
    return true;
}

bool RelayWebSocketClient::setRoomOpen(bool open) {
    if (!room || clientState != RelayClientState::Joined || room->masterActor != room->localActor) return false;
    room->options.isOpen = open;
    session.send(RelayOp::SetRoomOpen, {RealtimeValue::ofBool(open)});
    return true;
}

void RelayWebSocketClient::service() {
    session.poll();
    // Reports caused by this client's own calls come first: they happened in an earlier frame.
    while (!pendingReports.empty()) {
        // The report leaves the queue before it is delivered, because a listener may queue
        // another, for instance through disconnect(). That one is then delivered by this same
        // loop.
        const auto report = std::move(pendingReports.front());
        pendingReports.pop_front();
        listeners.notify(report);
    }
    session.receive([this](const RealtimeMessage& message) { handle(message); });
    // The end comes last, so that messages received before it, including a Disconnecting notice
    // with its cause, are handled while the room still exists.
    if (const auto cause = session.takeEnding()) ended(*cause);
}

// A case that handled its message returns; one that finds it malformed or out of place breaks, and
// reaches the error log at the bottom.
void RelayWebSocketClient::handle(const RealtimeMessage& m) {
    const auto& items = m.items;
    switch (m.code) {
        case RelayOp::Authenticated:
            // After reconnectAndRejoin() the client goes straight on to the rejoin, and
            // onConnectedToMaster is held back unless that rejoin is refused.
            if (!rejoinOnConnect.empty()) {
                clientState = RelayClientState::Joining;
                rejoiningAfterReconnect = true;
                // The exchange empties the name as it is sent, so one reconnect asks for one
                // rejoin.
                session.send(RelayOp::RejoinRoom, {RealtimeValue::ofText(std::exchange(rejoinOnConnect, u""))});
                return;
            }
            clientState = RelayClientState::ConnectedToMaster;
            listeners.notify([](RelayListener& l) { l.onConnectedToMaster(); });
            return;
        case RelayOp::LobbyJoined:
            // Remembered apart from the state, so that readyState() can return to the lobby after
            // a failed join.
            inLobby = true;
            clientState = RelayClientState::JoinedLobby;
            listeners.notify([](RelayListener& l) { l.onJoinedLobby(); });
            return;
        case RelayOp::RoomJoined: return handleRoomJoined(m);
        case RelayOp::OperationFailed: return handleFailure(m);
        case RelayOp::PlayerEntered: {
            const auto entered = m.items.size() == 1 ? playerFrom(items[0]) : std::nullopt;
            if (!entered || !room) break;
            RelayPlayer* known = player(entered->actorNumber);
            if (known) {
                // A player who kept an inactive place comes back into the same entry; only the
                // activity and nickname are refreshed.
                known->isInactive = false;
                known->nickName = entered->nickName;
            } else {
                room->players.push_back(*entered);
                // Taken after push_back, which may move the vector's storage.
                known = &room->players.back();
            }
            // A listener may disconnect and thereby destroy the room, so known must not be used
            // during delivery.
            const RelayPlayer copy = *known;
            listeners.notify([&copy](RelayListener& l) { l.onPlayerEnteredRoom(copy); });
            return;
        }
        case RelayOp::PlayerLeft: {
            // The shape check is what allows the optionals below to be dereferenced.
            if (!m.hasShape({Type::Int, Type::Bool}) || !room) break;
            RelayPlayer* left = player(*items[0].asInt());
            if (!left) break;
            left->isInactive = *items[1].asBool();
            const RelayPlayer copy = *left;
            // With becameInactive true the player stays listed as inactive; with false the entry
            // goes. The copy supplies the actor number, since erasing invalidates left.
            if (!copy.isInactive) std::erase_if(room->players, [&](const RelayPlayer& p) { return p.actorNumber == copy.actorNumber; });
            listeners.notify([&copy](RelayListener& l) { l.onPlayerLeftRoom(copy); });
            return;
        }
        case RelayOp::MasterChanged: {
            if (!m.hasShape({Type::Int}) || !room) break;
            room->masterActor = *items[0].asInt();
            // Master actor and flags are updated even when the new master is not listed; only the
            // report is then left out.
            for (RelayPlayer& p : room->players) p.isMasterClient = p.actorNumber == room->masterActor;
            const RelayPlayer* master = player(room->masterActor);
            if (!master) break;
            const RelayPlayer copy = *master;
            listeners.notify([&copy](RelayListener& l) { l.onMasterClientSwitched(copy); });
            return;
        }
        case RelayOp::LeftRoom:
            room.reset();
            // Leaving a room does not lead back into the lobby.
            inLobby = false;
            clientState = RelayClientState::ConnectedToMaster;
            // A listener may act right here, for instance by joining a lobby. The state has then
            // moved on, and the check below holds back onConnectedToMaster.
            listeners.notify([](RelayListener& l) { l.onLeftRoom(); });
            // Back on the master server, as after connecting; the game joins its lobby again from here.
            if (clientState == RelayClientState::ConnectedToMaster)
                listeners.notify([](RelayListener& l) { l.onConnectedToMaster(); });
            return;
        case RelayOp::Event: {
            if (items.size() < 2 || items.size() > 3 || items[0].type() != Type::Byte || items[1].type() != Type::Int || !room)
                break;
            const uint8_t code = *items[0].asByte();
            const int sender = *items[1].asInt();
            // Two items mean an event without content, told to listeners as None.
            const RealtimeValue content = items.size() == 3 ? items[2] : RealtimeValue();
            listeners.notify([&](RelayListener& l) { l.onEvent(code, content, sender); });
            return;
        }
        case RelayOp::SceneChanged: {
            if (!m.hasShape({Type::Text}) || !room) break;
            // The room's scene is tracked even with synchronisation off; only the load request
            // depends on the flag.
            room->scene = *items[0].asText();
            const std::u16string scene = room->scene;
            if (syncScene) listeners.notify([&scene](RelayListener& l) { l.onSceneLoadRequested(scene); });
            return;
        }
        case RelayOp::Disconnecting:
            // This only notes the cause. The client's state changes when the connection actually
            // ends.
            session.noteDisconnecting(m);
            return;
        default: break;
    }
    Log::error("relay: ignored an unexpected message " + std::to_string(m.code) + " from the service");
}

void RelayWebSocketClient::handleRoomJoined(const RealtimeMessage& m) {
    if (!m.hasShape({Type::Text, Type::Int, Type::Int, Type::Int, Type::Int, Type::Bool, Type::Bool, Type::Array, Type::Text})) {
        Log::error("relay: ignored a malformed room report from the service");
        return;
    }
    // Filled on the side and moved into place when complete, so listeners do not see a half-built
    // room.
    RelayRoom joined;
    joined.name = *m.items[0].asText();
    joined.localActor = *m.items[1].asInt();
    joined.masterActor = *m.items[2].asInt();
    // Aggregate initialisation goes by position, so this must follow the field order of
    // RelayRoomOptions: items 2, 90000, true, false give two places, 90000 ms, visible and closed.
    joined.options = {*m.items[3].asInt(), *m.items[4].asInt(), *m.items[5].asBool(), *m.items[6].asBool()};
    for (const RealtimeValue& value : *m.items[7].asArray()) {
        auto p = playerFrom(value);
        // A malformed player is skipped and the rest of the room is still accepted.
        if (!p) continue;
        // With localActor 2 and masterActor 1, player 2 is marked local and player 1 master.
        p->isLocal = p->actorNumber == joined.localActor;
        p->isMasterClient = p->actorNumber == joined.masterActor;
        joined.players.push_back(*p);
    }
    joined.scene = *m.items[8].asText();
    // A rejoin into the same room is already in its scene; a new room's scene is loaded.
    const bool newRoom = joined.name != lastRoomName;
    // Overwritten only after the comparison above. Rejoining "r" when the last room was "r" makes
    // newRoom false, so no scene load is requested.
    lastRoomName = joined.name;
    rejoiningAfterReconnect = false;
    room = std::move(joined);
    clientState = RelayClientState::Joined;
    listeners.notify([](RelayListener& l) { l.onJoinedRoom(); });
    // The room is tested again because a listener may have disconnected during onJoinedRoom.
    if (syncScene && newRoom && room && !room->scene.empty()) {
        const std::u16string scene = room->scene;
        listeners.notify([&scene](RelayListener& l) { l.onSceneLoadRequested(scene); });
    }
}

void RelayWebSocketClient::handleFailure(const RealtimeMessage& m) {
    if (!m.hasShape({Type::Byte, Type::Int, Type::Text})) {
        Log::error("relay: ignored a malformed failure report from the service");
        return;
    }
    const uint8_t op = *m.items[0].asByte();
    const int code = *m.items[1].asInt();
    const std::u16string message = *m.items[2].asText();
    if (op == RelayOp::JoinRandomRoom || op == RelayOp::CreateRoom || op == RelayOp::JoinRoom || op == RelayOp::RejoinRoom) {
        // The state is restored before the report, so a listener can answer a failed random join
        // with createRoom() from inside its callback.
        if (clientState == RelayClientState::Joining) readyState();
        if (op == RelayOp::JoinRandomRoom) listeners.notify([&](RelayListener& l) { l.onJoinRandomFailed(code, message); });
        if (op == RelayOp::CreateRoom) listeners.notify([&](RelayListener& l) { l.onCreateRoomFailed(code, message); });
        // Join and rejoin share one callback. A listener that starts another operation in it moves
        // the state on, which keeps the extra report below from being sent.
        if (op == RelayOp::JoinRoom || op == RelayOp::RejoinRoom)
            listeners.notify([&](RelayListener& l) { l.onJoinRoomFailed(code, message); });
        // A refused reconnect-and-rejoin leaves the client connected outside any room, as after a connect.
        if (op == RelayOp::RejoinRoom && std::exchange(rejoiningAfterReconnect, false) &&
            clientState == RelayClientState::ConnectedToMaster)
            listeners.notify([](RelayListener& l) { l.onConnectedToMaster(); });
        return;
    }
    // A refused lobby join falls back to the earlier lobby if there was one, otherwise to the
    // master server.
    if (op == RelayOp::JoinLobby && clientState == RelayClientState::JoiningLobby) readyState();
    // The room was never dropped while leaving, so the client is simply in it again.
    if (op == RelayOp::LeaveRoom && clientState == RelayClientState::Leaving) clientState = RelayClientState::Joined;
    // Failures outside the four room-entering requests are logged and not reported to listeners.
    Log::warning("relay: operation " + std::to_string(op) + " refused (" + std::to_string(code) + "): " + engine::toUtf8(message));
}

void RelayWebSocketClient::readyState() {
    clientState = inLobby ? RelayClientState::JoinedLobby : RelayClientState::ConnectedToMaster;
}

// Handles an end the client did not ask for. connectedAs and lastRoomName are kept, and the state
// is Disconnected before the report, so a listener can call reconnectAndRejoin() from
// onDisconnected.
void RelayWebSocketClient::ended(DisconnectCause cause) {
    room.reset();
    inLobby = false;
    rejoinOnConnect.clear();
    clientState = RelayClientState::Disconnected;
    Log::info(std::string("relay: disconnected: ") + disconnectCauseName(cause));
    listeners.notify([cause](RelayListener& l) { l.onDisconnected(cause); });
}

// Null without a room or for an unknown actor. The pointer is lost once the player list or the
// room changes.
RelayPlayer* RelayWebSocketClient::player(int actor) {
    if (!room) return nullptr;
    for (RelayPlayer& p : room->players)
        if (p.actorNumber == actor) return &p;
    return nullptr;
}

// For reports caused by the client's own calls; service() delivers them before newly arrived
// messages.
void RelayWebSocketClient::later(std::function<void(RelayListener&)> report) { pendingReports.push_back(std::move(report)); }

}  // namespace platform::services
