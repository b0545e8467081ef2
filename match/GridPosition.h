#pragma once

namespace tallowmir {

// A cell of a board as two floats, the way the scene's vectors carry it: x is the row, y the column.
// x = -1 means no cell yet.
struct GridPosition {
    float x = -1;
    float y = -1;

    bool operator==(const GridPosition&) const = default;
};

}  // namespace tallowmir
