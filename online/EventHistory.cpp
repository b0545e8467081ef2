/*
 * Appends each move to the match history and logs the new length, which already includes that
 * entry.
 */
#include "online/EventHistory.h"

#include <string>

#include "platform/engine/Log.h"

namespace tallowmir {

void EventHistory::addEventToChronology(bool isLocal, uint8_t eventCode, char16_t c) {
    eventChrono.push_back({eventCode, c, isLocal});
    platform::engine::Log::info("event history count " + std::to_string(eventChrono.size()));
}

}  // namespace tallowmir
