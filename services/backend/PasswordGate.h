#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "services/backend/ServerClock.h"

namespace services::backend {

struct PasswordGateLimits {
    int slots = 1;    // password hashes computed at once, each on an I/O thread
    int waiters = 0;  // requests that may wait for a slot (each holds an I/O thread); more are refused at once
    int perAddressPerMinute = 60;  // hashes one remote address may cost a minute
    int failuresPerAccount = 10;   // failed sign-ins of one e-mail address per quarter of an hour
};

// Keeps the slow password hashes from taking the I/O threads every other request needs: a few at once, a
// few waiting, a budget per remote address, and a limit of failed sign-ins per account. Thread-safe.
class PasswordGate {
public:
    PasswordGate(const ServerClock& clock, PasswordGateLimits limits) : clock(clock), limits(limits) {}

    // Why the request may not hash now, or nothing when it holds a slot until release().
    std::optional<std::string> enter(const std::string& address, const std::string& account);
    void release();
    void failed(const std::string& account);
    void succeeded(const std::string& account);

    // Holds a slot for a scope.
    class Slot {
    public:
        Slot(PasswordGate& gate, const std::string& address, const std::string& account)
            : gate(gate), refusal(gate.enter(address, account)) {}
        ~Slot() {
            if (!refusal) gate.release();
        }
        Slot(const Slot&) = delete;
        Slot& operator=(const Slot&) = delete;
        const std::optional<std::string>& refused() const { return refusal; }

    private:
        PasswordGate& gate;
        std::optional<std::string> refusal;
    };

private:
    struct Window {
        std::int64_t start = 0;
        int count = 0;
    };
    bool overBudget(std::map<std::string, Window>& windows, const std::string& key, std::int64_t length, int limit,
                    bool count);

    const ServerClock& clock;
    PasswordGateLimits limits;
    std::mutex mutex;
    std::condition_variable freed;
    int busy = 0;
    int waiting = 0;
    std::map<std::string, Window> byAddress;
    std::map<std::string, Window> failuresByAccount;
};

}  // namespace services::backend
