/*
 * Stands in for the relay in tests by recording requests as text lines and playing back scripted
 * reports. A request goes through ask(), which logs it and decides whether it is refused;
 * disconnect() logs itself and cannot be refused. Each script method queues a pair: a change to
 * the fake's state or room, and a report for the listeners. service() drains that queue, running
 * each change before its report, so a listener that looks at the client sees the new state.
 */
#include "platform/services/RelayFake.h"

#include <algorithm>
#include <memory>

#include "platform/engine/TextEncoding.h"

namespace platform::services {

namespace {
std::string utf8(const std::u16string& text) { return engine::toUtf8(text); }
}  // namespace

// Only the records go; scripted reports, the client state and the room stay as they are.
void RelayFake::clearCalls() {
    asked.clear();
    events.clear();
}

// The call is recorded before the refusal is applied, so refused requests show up in calls() too.
bool RelayFake::ask(const std::string& call) {
    asked.push_back(call);
    return !refusing;
}

bool RelayFake::connect() {
    // ask() runs before the check for auth values, so an attempt without them is recorded as well:
    // nickname Ivan and no auth gives "connect  Ivan" with two spaces, and the answer is false.
    if (!ask("connect " + (auth ? utf8(auth->userId) : std::string()) + " " + utf8(nick)) || !auth) return false;
    clientState = RelayClientState::Authenticating;
    return true;
}

// Unlike connect(), this needs no auth values, since they may have been dropped by then.
bool RelayFake::reconnect() {
    if (!ask("reconnect")) return false;
    clientState = RelayClientState::Authenticating;
    return true;
}

bool RelayFake::reconnectAndRejoin() {
    if (!ask("reconnectAndRejoin")) return false;
    clientState = RelayClientState::Authenticating;
    return true;
}

void RelayFake::disconnect() {
    asked.push_back("disconnect");
    // State and room change at once, while onDisconnected waits in the queue for service().
    clientState = RelayClientState::Disconnected;
    room.reset();
    script({}, [](RelayListener& l) { l.onDisconnected(DisconnectCause::DisconnectByClientLogic); });
}

bool RelayFake::joinLobby(const std::u16string& name) { return ask("joinLobby " + utf8(name)); }
bool RelayFake::joinRandomRoom() { return ask("joinRandomRoom"); }

bool RelayFake::createRoom(const std::u16string& name, const RelayRoomOptions& o) {
    return ask("createRoom " + utf8(name) + " " + std::to_string(o.maxPlayers) + " " + std::to_string(o.playerTtlMs) +
               (o.isVisible ? " visible" : " hidden") + (o.isOpen ? " open" : " closed"));
}

bool RelayFake::joinRoom(const std::u16string& name) { return ask("joinRoom " + utf8(name)); }
bool RelayFake::rejoinRoom(const std::u16string& name) { return ask("rejoinRoom " + utf8(name)); }
bool RelayFake::leaveRoom(bool becomeInactive) { return ask(becomeInactive ? "leaveRoom inactive" : "leaveRoom"); }

bool RelayFake::raiseEvent(uint8_t code, const RealtimeValue& content) {
    if (!ask("raiseEvent " + std::to_string(code))) return false;
    // Reached only when the request was accepted, so a refused event is in calls() but not in
    // sentEvents().
    events.push_back({code, content});
    return true;
}

bool RelayFake::loadScene(const std::u16string& scene) { return ask("loadScene " + utf8(scene)); }
bool RelayFake::setRoomOpen(bool open) { return ask(open ? "setRoomOpen true" : "setRoomOpen false"); }

bool RelayFake::isConnectedAndReady() const {
    return clientState == RelayClientState::ConnectedToMaster || clientState == RelayClientState::JoinedLobby ||
           clientState == RelayClientState::Joined;
}

// An empty change means the report leaves the state and room alone; service() tests for that
// before calling it.
void RelayFake::script(std::function<void()> change, std::function<void(RelayListener&)> report) {
    reports.emplace_back(std::move(change), std::move(report));
}

void RelayFake::scriptConnectedToMaster() {
    script([this] { clientState = RelayClientState::ConnectedToMaster; },
           [](RelayListener& l) { l.onConnectedToMaster(); });
}

void RelayFake::scriptJoinedLobby() {
    script([this] { clientState = RelayClientState::JoinedLobby; }, [](RelayListener& l) { l.onJoinedLobby(); });
}

void RelayFake::scriptJoinedRoom(RelayRoom joined) {
    script([this, joined] {
        room = joined;
        clientState = RelayClientState::Joined;
    }, [](RelayListener& l) { l.onJoinedRoom(); });
}

void RelayFake::scriptJoinRandomFailed(int code) {
    script({}, [code](RelayListener& l) { l.onJoinRandomFailed(code, u"scripted"); });
}

void RelayFake::scriptJoinRoomFailed(int code) {
    script({}, [code](RelayListener& l) { l.onJoinRoomFailed(code, u"scripted"); });
}

void RelayFake::scriptCreateRoomFailed(int code) {
    script({}, [code](RelayListener& l) { l.onCreateRoomFailed(code, u"scripted"); });
}

void RelayFake::scriptPlayerEntered(RelayPlayer entered) {
    // Without a room nothing is stored, yet the report is still delivered.
    script([this, entered] {
        if (!room) return;
        // A known actor number is overwritten in place, so a returning player is not listed twice.
        if (RelayPlayer* known = player(entered.actorNumber))
            *known = entered;
        else
            room->players.push_back(entered);
    }, [entered](RelayListener& l) { l.onPlayerEnteredRoom(entered); });
}

void RelayFake::scriptPlayerLeft(int actor, bool becameInactive) {
    // The player is looked up when the report falls due, not when it is scripted, so both lambdas
    // share this slot: the change fills it and the report reads it. If the actor is not in the
    // room, listeners get a default player with actor number 0.
    auto left = std::make_shared<RelayPlayer>();
    script([this, actor, becameInactive, left] {
        RelayPlayer* p = player(actor);
        if (!p) return;
        p->isInactive = becameInactive;
        *left = *p;
        // The copy above has to come first, because erasing makes p invalid.
        if (!becameInactive) std::erase_if(room->players, [actor](const RelayPlayer& q) { return q.actorNumber == actor; });
    }, [left](RelayListener& l) { l.onPlayerLeftRoom(*left); });
}

void RelayFake::scriptMasterSwitched(int actor) {
    auto master = std::make_shared<RelayPlayer>();
    script([this, actor, master] {
        if (!room) return;
        // The actor becomes master even if no such player is listed; the report then carries a
        // default player.
        room->masterActor = actor;
        for (RelayPlayer& p : room->players) p.isMasterClient = p.actorNumber == actor;
        if (const RelayPlayer* p = player(actor)) *master = *p;
    }, [master](RelayListener& l) { l.onMasterClientSwitched(*master); });
}

void RelayFake::scriptLeftRoom() {
    script([this] {
        room.reset();
        clientState = RelayClientState::ConnectedToMaster;
    }, [](RelayListener& l) {
        // Both calls form one report, so a listener gets them back to back before the next
        // listener gets either.
        l.onLeftRoom();
        l.onConnectedToMaster();
    });
}

void RelayFake::scriptDisconnected(DisconnectCause cause) {
    script([this] {
        room.reset();
        clientState = RelayClientState::Disconnected;
    }, [cause](RelayListener& l) { l.onDisconnected(cause); });
}

void RelayFake::scriptEvent(uint8_t code, RealtimeValue content, int senderActor) {
    script({}, [code, content, senderActor](RelayListener& l) { l.onEvent(code, content, senderActor); });
}

void RelayFake::scriptSceneLoad(std::u16string scene) {
    script([this, scene] {
        if (room) room->scene = scene;
    }, [this, scene](RelayListener& l) {
        // The flag is read at delivery, so switching synchronisation on after scripting still
        // counts. The room's scene changes either way.
        if (syncScene) l.onSceneLoadRequested(scene);
    });
}

void RelayFake::service() {
    // Reports scripted while these are delivered wait for the next frame.
    auto due = std::move(reports);
    // A moved-from deque is valid but its content is unspecified, so it is emptied explicitly
    // before callbacks add to it.
    reports.clear();
    for (auto& [change, report] : due) {
        if (change) change();
        listeners.notify(report);
    }
}

// The pointer aims into room->players and is lost once that vector or the room changes.
RelayPlayer* RelayFake::player(int actor) {
    if (!room) return nullptr;
    for (RelayPlayer& p : room->players)
        if (p.actorNumber == actor) return &p;
    return nullptr;
}

}  // namespace platform::services
