#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/services/RealtimeCodec.h"
#include "services/relay/RealtimeOutput.h"
#include "services/relay/RealtimeSessionCheck.h"

namespace tests {

// Keeps every frame a service core sends, decoded, per session.
class RecordingOutput : public services::relay::RealtimeOutput {
public:
    void send(services::relay::SessionId session, const std::string& frame) override {
        auto message = platform::services::RealtimeCodec::decode(frame);
        if (!message) {
            undecodable.push_back(frame);
            return;
        }
        frames[session].push_back(*message);
    }
    void close(services::relay::SessionId session, bool graceful) override { closed[session] = graceful; }

    // The frames sent to the session since the last take.
    std::vector<platform::services::RealtimeMessage> take(services::relay::SessionId session) {
        auto taken = std::move(frames[session]);
        frames[session].clear();
        return taken;
    }

    std::map<services::relay::SessionId, std::vector<platform::services::RealtimeMessage>> frames;
    std::map<services::relay::SessionId, bool> closed;
    std::vector<std::string> undecodable;
};

// Tickets a test has handed out.
class FakeSessionCheck : public services::relay::RealtimeSessionCheck {
public:
    void add(const std::string& ticket, const std::string& playerId, const std::string& displayName) {
        tickets[ticket] = {playerId, displayName};
    }
    std::optional<services::relay::RealtimeIdentity> identify(std::string_view ticket) override {
        const auto it = tickets.find(std::string(ticket));
        if (it == tickets.end()) return std::nullopt;
        return it->second;
    }

private:
    std::map<std::string, services::relay::RealtimeIdentity> tickets;
};

}  // namespace tests
