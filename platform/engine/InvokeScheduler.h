/*
 * Declares the scheduler and its entry record; pending calls are matched by owner address and
 * method name, so one cancel can hit several entries.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::engine {

class Behaviour;
class Clock;

// Delayed calls by name (Behaviour::invoke), fired in the frame's routines stage on game time.
class InvokeScheduler {
public:
    explicit InvokeScheduler(const Clock& clock) : clockRef(clock) {}

    void add(Behaviour& owner, std::string method, std::function<void()> call, float seconds, float repeatRate);
    void cancel(const Behaviour& owner, std::string_view method);
    void cancelAll(const Behaviour& owner);
    bool isPending(const Behaviour& owner, std::string_view method) const;
    bool isPending(const Behaviour& owner) const;

    void runDue();

private:
    struct Entry {
        // Not owned. runDue() dereferences it for due entries, so cancel an owner's entries before
        // it is freed.
        Behaviour* owner = nullptr;
        std::string method;
        std::function<void()> call;
        double dueAt = 0;
        // 0 means the call fires once.
        double repeatRate = 0;
        int64_t frameAdded = 0;
        bool cancelled = false;
    };

    const Clock& clockRef;
    std::vector<Entry> entries;
    // Makes a runDue() made from inside a fired call return at once.
    bool running = false;
};

}  // namespace platform::engine
