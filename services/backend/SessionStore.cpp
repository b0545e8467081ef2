/*
 * Keeps sessions by ticket and makes the requests of one session take turns. open stores a session
 * under a fresh random ticket; the lookups go through find, which treats an expired session as
 * missing even while it is still in the map. Sessions and lines have a mutex each, so a request
 * waiting for its turn doesn't hold up lookups.
 */
#include "services/backend/SessionStore.h"

#include "services/backend/Secrets.h"

namespace services::backend {

SessionStore::SessionStore(const ServerClock& clock, std::int64_t lifetimeSeconds)
    : clock(clock), lifetime(lifetimeSeconds) {}

std::string SessionStore::open(const std::string& playerId, const std::string& provenGuestId) {
    const std::string ticket = Secrets::randomHex(32);
    std::lock_guard lock(mutex);
    // Expired sessions are cleared out on every 1024th open; pruneExpired relies on the mutex
    // already held here.
    if (++opensSincePrune >= 1024) pruneExpired();
    sessions[ticket] = Session{playerId, clock.now() + lifetime, provenGuestId};
    return ticket;
}

std::optional<SessionStore::Session> SessionStore::find(const std::string& ticket) const {
    if (ticket.empty()) return std::nullopt;
    std::lock_guard lock(mutex);
    const auto found = sessions.find(ticket);
    // A session opened at 1000 with a lifetime of 60 is found up to 1059 and gone at 1060.
    if (found == sessions.end() || found->second.expiresAt <= clock.now()) return std::nullopt;
    return found->second;
}

std::optional<std::string> SessionStore::playerForTicket(const std::string& ticket) const {
    const auto session = find(ticket);
    if (!session) return std::nullopt;
    return session->playerId;
}

bool SessionStore::ticketBelongsTo(const std::string& ticket, const std::string& playerId) const {
    const auto player = playerForTicket(ticket);
    return player && !playerId.empty() && *player == playerId;
}

void SessionStore::forgetProvenGuest(const std::string& ticket) {
    std::lock_guard lock(mutex);
    const auto found = sessions.find(ticket);
    if (found != sessions.end()) found->second.provenGuestId.clear();
}

SessionStore::Turn SessionStore::waitForTurn(const std::string& ticket) {
    std::unique_lock lock(linesMutex);
    Line& line = lines[ticket];
    const std::uint64_t number = line.next++;
    // The first request gets number 0 and goes at once; the next gets 1 and sleeps until the first
    // one's Turn is destroyed, which sets serving to 1.
    turnDone.wait(lock, [&] { return lines[ticket].serving == number; });
    return Turn(this, ticket, number);
}

std::size_t SessionStore::requestsInLine(const std::string& ticket) {
    std::lock_guard lock(linesMutex);
    const auto found = lines.find(ticket);
    return found == lines.end() ? 0 : static_cast<std::size_t>(found->second.next - found->second.serving);
}

SessionStore::Turn::~Turn() {
    // A moved-from Turn has no store and must not advance the line a second time.
    if (!store) return;
    {
        std::lock_guard lock(store->linesMutex);
        Line& line = store->lines[ticket];
        line.serving = number + 1;
        // Equal numbers mean that no one is running or waiting, so the line can go; a later
        // request starts again from 0.
        if (line.serving == line.next) store->lines.erase(ticket);
    }
    // All tickets share this condition variable, so everyone is woken and checks their own number;
    // waking just one could pick a request that isn't next.
    store->turnDone.notify_all();
}

void SessionStore::pruneExpired() {
    opensSincePrune = 0;
    const auto now = clock.now();
    for (auto it = sessions.begin(); it != sessions.end();)
        it = it->second.expiresAt <= now ? sessions.erase(it) : std::next(it);
}

}  // namespace services::backend
