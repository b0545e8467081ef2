#pragma once

#include <chrono>
#include <deque>
#include <map>
#include <string>
#include <utility>

namespace services::relay {

// Faults armed by tests for the next event from one player to another (players by back-end id).
class RelayFaults {
public:
    struct Action {
        enum class Kind { Deliver, Drop, Delay } kind = Kind::Deliver;
        std::chrono::milliseconds delay{0};
    };

    void dropNextEvent(const std::string& fromPlayer, const std::string& toPlayer);
    void delayNextEvent(const std::string& fromPlayer, const std::string& toPlayer, std::chrono::milliseconds delay);

    // What to do with the event now going from one player to the other; uses up the fault armed first.
    Action takeFor(const std::string& fromPlayer, const std::string& toPlayer);

    bool empty() const { return armed.empty(); }

private:
    std::map<std::pair<std::string, std::string>, std::deque<Action>> armed;
};

}  // namespace services::relay
