#pragma once

#include <functional>
#include <vector>

#include "platform/services/RelayListener.h"

namespace platform::services {

// The listeners of one relay client; a listener removed (or added) while a report is delivered is
// respected by the rest of that delivery.
class RelayListenerSet {
public:
    void add(RelayListener& listener);
    void remove(RelayListener& listener);
    void notify(const std::function<void(RelayListener&)>& report) const;

private:
    std::vector<RelayListener*> listeners;
};

}  // namespace platform::services
