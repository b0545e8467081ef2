#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "services/backend/ServerClock.h"

namespace services::backend {

// Session tickets of signed-in players: random, expiring, kept in memory (a restart signs everyone out).
// Other services (the relay, the chat) check a player with playerForTicket or ticketBelongsTo.
class SessionStore {
public:
    struct Session {
        std::string playerId;
        std::int64_t expiresAt = 0;
        // The guest account whose valid ticket came with the sign-in that opened this session, if any:
        // the proof that this caller may merge that guest into its account.
        std::string provenGuestId;
    };

    // Held while one request of a session is handled; the next request of that session waits for it.
    class Turn {
    public:
        Turn(SessionStore* store, std::string ticket, std::uint64_t number) : store(store), ticket(std::move(ticket)), number(number) {}
        Turn(Turn&& other) noexcept : store(other.store), ticket(std::move(other.ticket)), number(other.number) { other.store = nullptr; }
        Turn(const Turn&) = delete;
        ~Turn();

    private:
        SessionStore* store;
        std::string ticket;
        std::uint64_t number;
    };

    SessionStore(const ServerClock& clock, std::int64_t lifetimeSeconds);

    // Requests of one session are handled one at a time, in the order they got here.
    Turn waitForTurn(const std::string& ticket);
    // Requests of the session running or waiting for their turn.
    std::size_t requestsInLine(const std::string& ticket);

    std::string open(const std::string& playerId, const std::string& provenGuestId = {});
    std::optional<Session> find(const std::string& ticket) const;
    std::optional<std::string> playerForTicket(const std::string& ticket) const;
    bool ticketBelongsTo(const std::string& ticket, const std::string& playerId) const;
    void forgetProvenGuest(const std::string& ticket);

private:
    void pruneExpired();

    const ServerClock& clock;
    const std::int64_t lifetime;
    mutable std::mutex mutex;
    std::map<std::string, Session> sessions;
    std::size_t opensSincePrune = 0;

    struct Line {
        std::uint64_t next = 0;
        std::uint64_t serving = 0;
    };
    std::mutex linesMutex;
    std::condition_variable turnDone;
    std::map<std::string, Line> lines;
};

}  // namespace services::backend
