#pragma once

#include "match/GridPosition.h"

namespace tallowmir {

// A letter and the cell it goes to (or came from).
struct CharPos {
    char16_t character = 0;
    GridPosition position;

    CharPos() = default;
    CharPos(char16_t character, GridPosition position) : character(character), position(position) {}
};

}  // namespace tallowmir
