#pragma once

#include <string>
#include <utility>

#include "match/GridPosition.h"

namespace tallowmir {

// One credited word: its letters (lower case, as on the board), the cell of its first letter and whether it
// reads down a column.
class PositionAndOrientationOfWordOnGrid {
public:
    PositionAndOrientationOfWordOnGrid(GridPosition position, bool isVertical)
        : position(position), isVertical(isVertical) {}
    PositionAndOrientationOfWordOnGrid(GridPosition position, bool isVertical, std::u16string word)
        : word(std::move(word)), position(position), isVertical(isVertical) {}

    GridPosition getPosition() const { return position; }
    bool getIsVertical() const { return isVertical; }
    const std::u16string& getWord() const { return word; }

    bool operator==(const PositionAndOrientationOfWordOnGrid&) const = default;

    std::u16string word;
    GridPosition position;
    bool isVertical = false;
};

}  // namespace tallowmir
