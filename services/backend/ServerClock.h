#pragma once

#include <atomic>
#include <cstdint>

namespace services::backend {

// The back end's idea of now, in whole seconds since 1970 UTC. Tests move it to cross week and month ends.
class ServerClock {
public:
    virtual ~ServerClock() = default;
    virtual std::int64_t now() const = 0;
};

class SystemServerClock : public ServerClock {
public:
    std::int64_t now() const override;
};

// A clock that stands still until it is moved.
class ManualServerClock : public ServerClock {
public:
    explicit ManualServerClock(std::int64_t start) : current(start) {}
    std::int64_t now() const override { return current.load(); }
    void set(std::int64_t seconds) { current = seconds; }
    void advance(std::int64_t seconds) { current += seconds; }

private:
    std::atomic<std::int64_t> current;
};

}  // namespace services::backend
