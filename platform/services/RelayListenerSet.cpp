/*
 * Keeps listeners by address, each once and in the order added, without owning them.
 */
#include "platform/services/RelayListenerSet.h"

#include <algorithm>

namespace platform::services {

void RelayListenerSet::add(RelayListener& listener) {
    if (std::find(listeners.begin(), listeners.end(), &listener) == listeners.end()) listeners.push_back(&listener);
}

void RelayListenerSet::remove(RelayListener& listener) { std::erase(listeners, &listener); }

void RelayListenerSet::notify(const std::function<void(RelayListener&)>& report) const {
    // Callbacks may change the live list, so the loop walks a copy: removed listeners are skipped,
    // and added ones wait for the next report.
    const std::vector<RelayListener*> snapshot = listeners;
    for (RelayListener* listener : snapshot)
        if (std::find(listeners.begin(), listeners.end(), listener) != listeners.end()) report(*listener);
}

}  // namespace platform::services
