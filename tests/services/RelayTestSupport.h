/*
 * Test doubles for what a relay service core needs around it: somewhere to send its frames and
 * someone to say whose ticket it was given. The output decodes frames as they come and files them
 * per session, so a test compares messages instead of bytes. The session check answers from
 * tickets the test added beforehand. A test adds its tickets, lets the core run, then takes and
 * checks what a session was sent.
 */
#pragma once

#include <algorithm>
#include <map>
#include <optional>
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
            // Kept raw and without its session, so a test can still see what failed to decode.
            undecodable.push_back(frame);
            return;
        }
        frames[session].push_back(*message);
    }
    // A session missing from the map was not closed; a second close overwrites the first one's
    // flag.
    void close(services::relay::SessionId session, bool graceful) override { closed[session] = graceful; }

    // The frames sent to the session since the last take.
    std::vector<platform::services::RealtimeMessage> take(services::relay::SessionId session) {
        // Indexing adds an empty list for an unknown session, so taking from it gives no messages.
        // The clear is needed because a moved-from vector has no guaranteed content.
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
    // Every player with a ticket is a friend of every other, unless the test says who is.
    void befriendOnly(std::map<std::string, std::vector<std::string>> list) { friendships = std::move(list); }
    std::vector<services::relay::RealtimeIdentity> friendsOf(const std::string& playerId) override {
        std::vector<services::relay::RealtimeIdentity> friends;
        for (const auto& [ticket, identity] : tickets) {
            // Compares ids, not tickets, so a player with two tickets is not their own friend.
            if (identity.playerId == playerId) continue;
            if (friendships) {
                // A player missing from the list gets an empty one, hence no friends. Friendship
                // runs one way: A listing B does not make A a friend of B.
                const auto& mine = (*friendships)[playerId];
                if (std::find(mine.begin(), mine.end(), identity.playerId) == mine.end()) continue;
            }
            friends.push_back(identity);
        }
        return friends;
    }

private:
    std::map<std::string, services::relay::RealtimeIdentity> tickets;
    // Unset means everyone is a friend; set to an empty map, nobody is.
    std::optional<std::map<std::string, std::vector<std::string>>> friendships;
};

}  // namespace tests
