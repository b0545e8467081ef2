#pragma once

#include <chrono>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/services/RealtimeDisconnectCause.h"
#include "platform/services/RealtimeMessage.h"
#include "services/relay/RealtimeEndpoint.h"
#include "services/relay/RealtimeOutput.h"
#include "services/relay/RealtimeSessionCheck.h"

namespace services::chat {

struct ChatSettings {
    std::string appId;  // empty: any app id is accepted
    std::chrono::milliseconds clientTimeout{10000};
    size_t maxFriends = 500;
    size_t maxNameLength = 128;
    std::chrono::milliseconds signInDeadline{10000};  // a connection not signed in by then is dropped
    size_t maxConnections = 2000;                     // connections beyond this are refused at once
};

// The chat and presence service without any transport. A user signs in under the display name of the
// ticket's account, but is known by the account's player id: names are not unique. Presence and private
// messages go only between friends on the back end; a name a client gives (or a player id) is looked up
// among the sender's friends, and others are shown the display name. Private messages reach the target with
// a copy to the sender.
class ChatService : public services::relay::RealtimeEndpoint {
public:
    using SessionId = services::relay::SessionId;

    ChatService(services::relay::RealtimeOutput& output, services::relay::RealtimeSessionCheck& sessionCheck,
                ChatSettings settings = {});

    void opened(SessionId session, Clock::time_point now) override;
    void received(SessionId session, std::string_view frame, Clock::time_point now) override;
    void closed(SessionId session, Clock::time_point now) override;
    void tick(Clock::time_point now) override;

    size_t sessionCount() const { return sessions.size(); }

private:
    struct Session {
        SessionId id = 0;
        bool authenticated = false;
        std::string playerId;
        std::string user;  // display name
        int status = 0;
        platform::services::RealtimeValue statusMessage;
        bool hasStatusMessage = false;
        std::map<std::string, std::string> following;  // friend's player id -> the name this user knows them by
        std::vector<services::relay::RealtimeIdentity> backendFriends;
        Clock::time_point openedAt;
        Clock::time_point lastHeard;
    };

    void handle(Session& session, const platform::services::RealtimeMessage& message, Clock::time_point now);
    void authenticate(Session& session, const platform::services::RealtimeMessage& message, Clock::time_point now);
    void addFriends(Session& session, const std::vector<std::u16string>& names);
    void removeFriends(Session& session, const std::vector<std::u16string>& names);
    void setStatus(Session& session, const platform::services::RealtimeMessage& message);
    void sendPrivate(Session& session, const platform::services::RealtimeMessage& message);
    void publishStatus(const Session& session);
    // The friends a name or player id stands for.
    std::vector<services::relay::RealtimeIdentity> friendsNamed(const Session& session, const std::string& name) const;
    std::string statusFrame(const std::string& shownName, const Session* online) const;
    void disconnect(SessionId id, platform::services::DisconnectCause cause, bool notify);
    void protocolError(Session& session, const std::string& why);

    services::relay::RealtimeOutput& output;
    services::relay::RealtimeSessionCheck& sessionCheck;
    ChatSettings settings;
    std::unordered_map<SessionId, Session> sessions;
    std::unordered_map<std::string, SessionId> sessionByPlayer;
    std::map<std::string, std::set<SessionId>> subscribers;  // player id -> sessions that follow them
};

}  // namespace services::chat
