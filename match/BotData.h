#pragma once

#include <string>

namespace tallowmir {

// One bot account of the back end, under whose name and statistics a fake match's bot plays.
struct BotData {
    std::u16string displayName;
    std::u16string playfabID;
};

}  // namespace tallowmir
