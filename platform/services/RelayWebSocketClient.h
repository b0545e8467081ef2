/*
 * Declares a RelayClient that keeps its session, listeners, identity and current room as its own
 * members. The setters here only store their value, so changing the nickname, version or auth
 * values sends nothing by itself. The room queries read stored members, while roundTripTime() and
 * setMuted() go through to the session's connection. Calls to listeners can be queued as functions
 * that take the listener they are to run on.
 */
#pragma once

#include <boost/asio/io_context.hpp>

#include <deque>
#include <functional>
#include <optional>

#include "platform/services/RealtimeConnection.h"
#include "platform/services/RealtimeMessage.h"
#include "platform/services/RealtimeSession.h"
#include "platform/services/RelayClient.h"
#include "platform/services/RelayListenerSet.h"

namespace platform::services {

struct RelayClientSettings {
    RealtimeAddress address;  // the path defaults to the relay's
    RealtimeTimeouts timeouts;
};

// The room relay over a WebSocket to the stand-in services.
class RelayWebSocketClient : public RelayClient {
public:
    // Polls an io_context of its own in service().
    explicit RelayWebSocketClient(RelayClientSettings settings);
    // Shares the caller's io_context, which the caller polls before service() (many clients in one loop).
    RelayWebSocketClient(RelayClientSettings settings, boost::asio::io_context& sharedIo);
    ~RelayWebSocketClient() override;

    void addListener(RelayListener& listener) override { listeners.add(listener); }
    void removeListener(RelayListener& listener) override { listeners.remove(listener); }
    void setNickName(const std::u16string& name) override { nick = name; }
    const std::u16string& nickName() const override { return nick; }
    void setAppVersion(const std::u16string& version) override { appVersion = version; }
    // Passing nullopt clears the stored values. connectedAs is a separate copy and is not touched
    // here.
    void setAuthValues(std::optional<RelayAuthValues> values) override { auth = std::move(values); }
    // Refers to the member itself, so a later setAuthValues() changes what a kept reference shows.
    const std::optional<RelayAuthValues>& authValues() const override { return auth; }
    void setAutomaticallySyncScene(bool on) override { syncScene = on; }

    bool connect() override;
    bool reconnect() override;
    bool reconnectAndRejoin() override;
    void disconnect() override;

    bool joinLobby(const std::u16string& name) override;
    bool joinRandomRoom() override;
    bool createRoom(const std::u16string& name, const RelayRoomOptions& options) override;
    bool joinRoom(const std::u16string& name) override;
    bool rejoinRoom(const std::u16string& name) override;
    bool leaveRoom(bool becomeInactive) override;
    bool raiseEvent(uint8_t code, const RealtimeValue& content) override;
    bool loadScene(const std::u16string& scene) override;
    bool setRoomOpen(bool open) override;

    RelayClientState state() const override { return clientState; }
    bool isConnectedAndReady() const override;
    // Being in a room means that the optional holds a value, whatever clientState says; code that
    // leaves a room has to reset it or this stays true.
    bool inRoom() const override { return room.has_value(); }
    // Points into the room member, so don't keep the pointer past a point where the room may be
    // reset.
    const RelayRoom* currentRoom() const override { return room ? &*room : nullptr; }
    int roundTripTime() const override { return session.connection().roundTripMs(); }

    void service() override;

    // Tests of a client that stops answering: nothing leaves while muted.
    void setMuted(bool muted) { session.connection().setMuted(muted); }

private:
    bool open(const RelayAuthValues& values);
    bool startJoin(uint8_t op, std::vector<RealtimeValue> items);
    void handle(const RealtimeMessage& message);
    void handleRoomJoined(const RealtimeMessage& message);
    void handleFailure(const RealtimeMessage& message);
    void ended(DisconnectCause cause);
    void readyState();
    RelayPlayer* player(int actor);
    void later(std::function<void(RelayListener&)> report);

    // Declared before session, so it is already built when the session is constructed; keep this
    // order if the session is built from it.
    RelayClientSettings settings;
    // Members are destroyed in reverse order, so the listeners, the queued reports and the room
    // are gone before the session is.
    RealtimeSession session;
    RelayListenerSet listeners;
    // A report may run well after it was queued, so it should capture by value whatever could
    // change or disappear in between.
    std::deque<std::function<void(RelayListener&)>> pendingReports;
    RelayClientState clientState = RelayClientState::PeerCreated;
    std::u16string nick;
    std::u16string appVersion;
    std::optional<RelayAuthValues> auth;
    std::optional<RelayAuthValues> connectedAs;
    std::optional<RelayRoom> room;
    std::u16string lastRoomName;
    std::u16string rejoinOnConnect;
    bool rejoiningAfterReconnect = false;
    bool inLobby = false;
    bool syncScene = false;
};

}  // namespace platform::services
