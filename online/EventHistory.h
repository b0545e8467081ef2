#pragma once

#include <cstdint>
#include <vector>

namespace tallowmir {

// The move events of one match in the order this client sent or applied them. Entries are never removed.
class EventHistory {
public:
    struct EventHistoryEntry {
        uint8_t _eventCode = 0;
        char16_t _charSent = 0;  // the letter of an event 2, else 0
        bool _isLocal = false;   // this client sent the event

        uint8_t getEventCode() const { return _eventCode; }
        char16_t getCharSent() const { return _charSent; }
    };

    std::vector<EventHistoryEntry> eventChrono;

    void addEventToChronology(bool isLocal, uint8_t eventCode, char16_t c);
    int getEventsLenght() const { return static_cast<int>(eventChrono.size()); }
};

}  // namespace tallowmir
