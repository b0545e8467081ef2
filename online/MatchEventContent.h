#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/services/RealtimeValue.h"

namespace tallowmir {

// The contents of the in-match events as they travel: an array of typed items, or none. Move events carry
// the sender's move number after their own items; the check and resynchronisation events carry the
// per-sender counts after the history count.
class MatchEventContent {
public:
    using Value = platform::services::RealtimeValue;

    static Value announcement(const std::u16string& playerId, const std::u16string& heroItems, const std::u16string& boardItems);
    static Value turnChosen(bool receiverChoosesFirst);
    // letter only for event 2 (the sender's own letter); 0 for events 3 and 5.
    static Value move(char16_t letter, int number);
    static Value board(const std::vector<std::u16string>& rows);
    static Value text(const std::u16string& value);
    static Value number(int value);
    static Value chronologyCheck(int historyCount, int sent, int received);
    static Value chronologyAnswer(bool needToSync, int historyCount);
    static Value syncInitial(int historyCount, int secondsLeft, int received, int sent);
    static Value syncAnswer(int historyCount, int received);
    static Value syncDone();
};

}  // namespace tallowmir
