#pragma once

#include "match/BoardCells.h"

namespace tallowmir {

using BotBoard = BoardCells;

struct BotCell {
    int row = -1;
    int column = -1;

    bool operator==(const BotCell&) const = default;
};

// A letter and the cell it goes to.
struct BotCharPos {
    char16_t character = 0;
    BotCell cell;
};

// Where a word lies: its first letter's cell and whether it runs down a column.
struct BotWordSlot {
    BotCell position;
    bool isVertical = false;
};

}  // namespace tallowmir
