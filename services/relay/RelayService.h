#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/services/RealtimeDisconnectCause.h"
#include "platform/services/RealtimeMessage.h"
#include "services/relay/RealtimeEndpoint.h"
#include "services/relay/RealtimeOutput.h"
#include "services/relay/RealtimeSessionCheck.h"
#include "services/relay/RelayFaults.h"
#include "services/relay/RelayMatchReport.h"

namespace services::relay {

struct RelaySettings {
    std::chrono::milliseconds clientTimeout{10000};  // a connection silent for this long is dropped
    int maxPlayersPerRoom = 16;                       // also what a room asked with 0 players gets
    std::chrono::milliseconds maxPlayerTtl{10 * 60 * 1000};
    size_t maxNameLength = 128;                       // lobby, room, scene, nickname
    std::chrono::milliseconds signInDeadline{10000};  // a connection not signed in by then is dropped
    size_t maxConnections = 2000;                     // connections beyond this are refused at once
    // Events a player may raise: a burst, refilled at a steady rate. A sender over it is dropped, not its room.
    double eventBurst = 300;
    double eventsPerSecond = 60;
};

// The room relay without any transport: lobbies, rooms with kept places for leavers, events to the other
// members, master switches and the faults tests arm. One thread drives it (the server's strand).
class RelayService : public RealtimeEndpoint {
public:

    struct MemberSummary {
        int actor;
        std::string playerId;
        std::string nickName;
        bool active;
    };
    struct RoomSummary {
        std::string name;
        std::string lobby;
        int maxPlayers;
        std::chrono::milliseconds playerTtl;
        bool visible;
        bool open;
        int masterActor;
        std::string scene;
        std::vector<MemberSummary> members;
    };

    RelayService(RealtimeOutput& output, RealtimeSessionCheck& sessionCheck, RelaySettings settings = {});
    // Where matches are reported; none: not reported.
    void setMatchReport(RelayMatchReport* report) { matchReport = report; }

    void opened(SessionId session, Clock::time_point now) override;
    void received(SessionId session, std::string_view frame, Clock::time_point now) override;
    // The transport is gone; the player's place is kept as inactive.
    void closed(SessionId session, Clock::time_point now) override;
    // Ends kept places whose time is up, drops silent connections and releases delayed frames.
    void tick(Clock::time_point now) override;

    // Faults for tests of reconnect and resynchronisation; players by back-end id.
    void dropNextEvent(const std::string& fromPlayer, const std::string& toPlayer);
    void delayNextEvent(const std::string& fromPlayer, const std::string& toPlayer, std::chrono::milliseconds delay);
    bool cutConnection(const std::string& player, Clock::time_point now);
    bool stopAnswering(const std::string& player, std::chrono::milliseconds duration, Clock::time_point now);

    size_t sessionCount() const { return sessions.size(); }
    size_t roomCount() const { return rooms.size(); }
    std::optional<RoomSummary> room(const std::string& name) const;

private:
    struct Held {
        Clock::time_point releaseAt;
        std::string frame;
    };
    struct Session {
        SessionId id = 0;
        bool authenticated = false;
        std::string playerId;
        std::string nickName;
        std::string appVersion;
        std::string lobby;
        std::string roomName;  // empty outside a room
        int actor = 0;
        Clock::time_point openedAt;
        Clock::time_point lastHeard;
        Clock::time_point silentUntil;
        double eventAllowance = 0;
        Clock::time_point allowanceAt;
        std::deque<Held> held;  // frames behind a delayed one wait too, so order is kept
    };
    struct Member {
        int actor = 0;
        std::string playerId;
        std::string nickName;
        SessionId session = 0;  // 0 while inactive
        Clock::time_point keptUntil;
    };
    struct Room {
        std::string name;
        std::string lobby;
        std::string appVersion;
        int maxPlayers = 2;
        std::chrono::milliseconds playerTtl{0};
        bool visible = true;
        bool open = true;
        int masterActor = 0;
        int nextActor = 1;
        std::uint64_t createdOrder = 0;
        std::string scene;
        std::vector<Member> members;
        std::string matchId;  // set when the second player enters
        std::vector<std::string> matchPlayers;
    };

    void handle(Session& session, const platform::services::RealtimeMessage& message, Clock::time_point now);
    void authenticate(Session& session, const platform::services::RealtimeMessage& message, Clock::time_point now);
    void joinLobby(Session& session, const platform::services::RealtimeMessage& message);
    void joinRandomRoom(Session& session, uint8_t op);
    void createRoom(Session& session, const platform::services::RealtimeMessage& message);
    void joinRoom(Session& session, const std::string& name, bool rejoinOnly, uint8_t op);
    void leaveRoom(Session& session, bool becomeInactive, Clock::time_point now);
    void raiseEvent(Session& session, const platform::services::RealtimeMessage& message, Clock::time_point now);
    bool takeEventAllowance(Session& session, Clock::time_point now);
    void reportEvent(const Room& room, const Session& from, const platform::services::RealtimeMessage& message);
    void reportAway(const Room& room, const std::string& playerId, bool away);
    void setScene(Session& session, const platform::services::RealtimeMessage& message);
    void setRoomOpen(Session& session, const platform::services::RealtimeMessage& message);

    void enter(Session& session, Room& room, Member* keptPlace);
    void departFromRoom(Session& session, bool keepPlace, Clock::time_point now);
    void removeRoomIfDeserted(const std::string& name);
    void disconnect(SessionId id, platform::services::DisconnectCause cause, bool notify, Clock::time_point now);
    void refuse(Session& session, uint8_t op, int32_t code, const std::string& why);
    void protocolError(Session& session, const std::string& why, Clock::time_point now);

    void deliver(Session& to, const std::string& frame, Clock::time_point now);
    void deliverToOthers(const Room& room, int exceptActor, const std::string& frame, Clock::time_point now);
    Session* sessionOfPlayer(const std::string& playerId);
    std::string newRoomName();
    std::string randomId();
    bool validName(const std::u16string& name) const;
    static platform::services::RealtimeValue playerValue(const Member& member);
    std::string roomJoinedFrame(const Room& room, int localActor) const;

    RealtimeOutput& output;
    RealtimeSessionCheck& sessionCheck;
    RelaySettings settings;
    RelayFaults faults;
    RelayMatchReport* matchReport = nullptr;
    std::unordered_map<SessionId, Session> sessions;
    std::unordered_map<std::string, SessionId> sessionByPlayer;
    std::map<std::string, Room> rooms;
    std::uint64_t roomsCreated = 0;
    std::mt19937_64 roomNames{std::random_device{}()};
};

}  // namespace services::relay
