/*
 * Decides whether a sign-in may start hashing a password. enter looks at the account's failures,
 * then charges the address budget, then takes a slot or waits for one; failed and succeeded record
 * the outcome, and release gives the slot back. One mutex guards the slot counters and both window
 * maps.
 */
#include "services/backend/PasswordGate.h"

namespace services::backend {

namespace {
constexpr std::int64_t kAddressWindowSeconds = 60;
constexpr std::int64_t kAccountWindowSeconds = 15 * 60;
constexpr std::size_t kMaxTracked = 100000;  // windows kept before the stale ones are swept
constexpr auto kLongestWait = std::chrono::seconds(2);
}  // namespace

// Counts in windows that restart once length seconds have passed; the caller holds the mutex. With
// a limit of 10, ten counted calls pass and the eleventh in the same window returns true without
// being counted.
bool PasswordGate::overBudget(std::map<std::string, Window>& windows, const std::string& key, std::int64_t length,
                              int limit, bool count) {
    const std::int64_t now = clock.now();
    if (windows.size() > kMaxTracked)
        std::erase_if(windows, [&](const auto& entry) { return now - entry.second.start >= length; });
    Window& window = windows[key];
    if (now - window.start >= length) window = {now, 0};
    if (window.count >= limit) return true;
    if (count) ++window.count;
    return false;
}

std::optional<std::string> PasswordGate::enter(const std::string& address, const std::string& account) {
    std::unique_lock lock(mutex);
    // Only looked at here, because the outcome of this sign-in isn't known yet; failed does the
    // counting.
    if (!account.empty() && overBudget(failuresByAccount, account, kAccountWindowSeconds, limits.failuresPerAccount, false))
        return std::string("Too many failed sign-ins for this account; try again in a quarter of an hour.");
    if (overBudget(byAddress, address, kAddressWindowSeconds, limits.perAddressPerMinute, true))
        return std::string("Too many sign-ins from this address; try again in a minute.");
    if (busy >= limits.slots) {
        if (waiting >= limits.waiters) return std::string("The server is busy with other sign-ins; try again shortly.");
        ++waiting;
        // Waiting lets go of the mutex so that release can lower busy; once it succeeds the mutex
        // is held again, so the slot is taken before another request can see it free.
        const bool got = freed.wait_for(lock, kLongestWait, [this] { return busy < limits.slots; });
        --waiting;
        if (!got) return std::string("The server is busy with other sign-ins; try again shortly.");
    }
    ++busy;
    return std::nullopt;
}

void PasswordGate::release() {
    {
        std::lock_guard lock(mutex);
        --busy;
    }
    freed.notify_one();
}

void PasswordGate::failed(const std::string& account) {
    std::lock_guard lock(mutex);
    overBudget(failuresByAccount, account, kAccountWindowSeconds, limits.failuresPerAccount, true);
}

void PasswordGate::succeeded(const std::string& account) {
    std::lock_guard lock(mutex);
    failuresByAccount.erase(account);
}

}  // namespace services::backend
