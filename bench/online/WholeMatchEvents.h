#pragma once

#include <cstdint>
#include <vector>

#include "platform/services/RealtimeValue.h"

namespace tallowmir::bench {

struct ScriptedEvent {
    int sender;  // 0 or 1
    uint8_t code;
    platform::services::RealtimeValue content;
};

// What two clients send in one match: announcements, the turn, 24 shared letters chosen and placed in
// turn, the last-letter notices, a chronology check about every ten seconds, and both final boards.
std::vector<ScriptedEvent> wholeMatchEvents();

}  // namespace tallowmir::bench
