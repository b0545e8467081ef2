/*
 * Queues one-shot faults per ordered pair of sender and receiver: arming appends to the pair's
 * queue, and each event taken for that pair uses up one entry from the front.
 */
#include "services/relay/RelayFaults.h"

namespace services::relay {

void RelayFaults::dropNextEvent(const std::string& fromPlayer, const std::string& toPlayer) {
    armed[{fromPlayer, toPlayer}].push_back({Action::Kind::Drop, std::chrono::milliseconds(0)});
}

void RelayFaults::delayNextEvent(const std::string& fromPlayer, const std::string& toPlayer,
                                 std::chrono::milliseconds delay) {
    armed[{fromPlayer, toPlayer}].push_back({Action::Kind::Delay, delay});
}

RelayFaults::Action RelayFaults::takeFor(const std::string& fromPlayer, const std::string& toPlayer) {
    if (armed.empty()) return {};
    const auto it = armed.find({fromPlayer, toPlayer});
    if (it == armed.end()) return {};
    const Action action = it->second.front();
    it->second.pop_front();
    // Empty queues never stay in the map, so front() above has an entry and empty() means nothing
    // is armed.
    if (it->second.empty()) armed.erase(it);
    return action;
}

}  // namespace services::relay
