#pragma once

#include <array>

namespace tallowmir {

constexpr int kBoardSize = 5;

// One line of a board, cell 0 first: a row read left to right or a column read top to bottom.
using BoardLine = std::array<char16_t, kBoardSize>;

// The letters of a board indexed [row][column], row 0 at the top; character 0 is an empty cell.
using BoardCells = std::array<BoardLine, kBoardSize>;

}  // namespace tallowmir
