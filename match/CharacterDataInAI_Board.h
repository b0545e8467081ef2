#pragma once

#include <string>
#include <vector>

#include "match/BotBoard.h"

namespace tallowmir {

// One word the bot plans to build, and which of its letters already stand on the real board.
struct CharacterDataInAI_Board {
    std::u16string wordToBuild;
    std::vector<BotCell> characterPositions;
    std::vector<bool> isCharacterDone;
    bool isDone = false;
    bool isVertical = false;
};

}  // namespace tallowmir
