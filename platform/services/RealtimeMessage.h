#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/services/RealtimeValue.h"

namespace platform::services {

// One frame between a client and the room relay or the chat service: what it is, then its items.
struct RealtimeMessage {
    uint8_t code = 0;
    std::vector<RealtimeValue> items;

    // True when the items are exactly of these types, in this order.
    bool hasShape(std::initializer_list<RealtimeValue::Type> types) const {
        if (items.size() != types.size()) return false;
        size_t i = 0;
        for (const RealtimeValue::Type t : types)
            if (items[i++].type() != t) return false;
        return true;
    }
};

}  // namespace platform::services
