#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/RelayClient.h"
#include "platform/services/RelayListenerSet.h"

namespace platform::services {

// A scripted room relay for game tests. It records what the game asks; the reports a test scripts are
// delivered in order by the next service(), never inside a call, and each one moves the fake's state
// and room first, as the real client does.
class RelayFake : public RelayClient {
public:
    struct SentEvent {
        uint8_t code;
        RealtimeValue content;
    };

    // What was asked, one line per call: "connect id-1 Ivan", "joinLobby English", "createRoom  2 90000 visible open",
    // "joinRandomRoom", "joinRoom r", "rejoinRoom r", "leaveRoom inactive", "raiseEvent 2", "loadScene InGame", ...
    const std::vector<std::string>& calls() const { return asked; }
    const std::vector<SentEvent>& sentEvents() const { return events; }
    void clearCalls();
    // Every request answers false (the relay refused to send it) while set.
    void refuseRequests(bool refuse) { refusing = refuse; }
    void setRoundTripTime(int ms) { rtt = ms; }

    void scriptConnectedToMaster();
    void scriptJoinedLobby();
    void scriptJoinedRoom(RelayRoom room);
    void scriptJoinRandomFailed(int code);
    void scriptJoinRoomFailed(int code);
    void scriptCreateRoomFailed(int code);
    void scriptPlayerEntered(RelayPlayer player);
    void scriptPlayerLeft(int actor, bool becameInactive);
    void scriptMasterSwitched(int actor);
    void scriptLeftRoom();
    void scriptDisconnected(DisconnectCause cause);
    void scriptEvent(uint8_t code, RealtimeValue content, int senderActor);
    void scriptSceneLoad(std::u16string scene);
    size_t pendingReports() const { return reports.size(); }

    void addListener(RelayListener& listener) override { listeners.add(listener); }
    void removeListener(RelayListener& listener) override { listeners.remove(listener); }
    void setNickName(const std::u16string& name) override { nick = name; }
    const std::u16string& nickName() const override { return nick; }
    void setAppVersion(const std::u16string& version) override { appVersion = version; }
    void setAuthValues(std::optional<RelayAuthValues> values) override { auth = std::move(values); }
    const std::optional<RelayAuthValues>& authValues() const override { return auth; }
    void setAutomaticallySyncScene(bool on) override { syncScene = on; }
    bool automaticallySyncScene() const { return syncScene; }
    const std::u16string& appVersionSet() const { return appVersion; }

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
    // Tests set the state directly too, e.g. a client that is still connecting.
    void setState(RelayClientState state) { clientState = state; }
    bool isConnectedAndReady() const override;
    bool inRoom() const override { return room.has_value(); }
    const RelayRoom* currentRoom() const override { return room ? &*room : nullptr; }
    int roundTripTime() const override { return rtt; }

    void service() override;

private:
    bool ask(const std::string& call);
    void script(std::function<void()> change, std::function<void(RelayListener&)> report);
    RelayPlayer* player(int actor);

    RelayListenerSet listeners;
    std::deque<std::pair<std::function<void()>, std::function<void(RelayListener&)>>> reports;
    std::vector<std::string> asked;
    std::vector<SentEvent> events;
    RelayClientState clientState = RelayClientState::PeerCreated;
    std::u16string nick;
    std::u16string appVersion;
    std::optional<RelayAuthValues> auth;
    std::optional<RelayRoom> room;
    bool syncScene = false;
    bool refusing = false;
    int rtt = 0;
};

}  // namespace platform::services
