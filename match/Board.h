#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "match/BoardCells.h"
#include "match/CharPos.h"
#include "match/GridPosition.h"
#include "match/PositionAndOrientationOfWordOnGrid.h"
#include "match/WordLetterCount.h"
#include "startup/WordTables.h"

namespace tallowmir {

// One player's 5 x 5 board with the word length credited to each row and column. Each line scores only its
// longest listed word, and the length credited to a line only grows during a match. No engine types: the
// match controller adds the labels and animations, the bot and the board rebuild score boards with it.
class Board {
public:
    using LineCredits = std::array<WordLetterCount, kBoardSize>;

    // The words credited in one detection pass and their points.
    struct ScorePass {
        std::vector<PositionAndOrientationOfWordOnGrid> words;
        int points = 0;
    };

    // Where a line's word starts and how long it is.
    struct LineWord {
        int start = 0;
        int length = 0;
        bool operator==(const LineWord&) const = default;
    };

    // The word to credit on a line that already holds `credited`, or nothing. Tries the whole line, then the
    // 4-letter windows at cells 0 and 1, then the 3-letter windows at cells 0, 1 and 2; the first listed
    // word wins, and only a word longer than the credited one counts.
    static std::optional<LineWord> findWordInLine(const BoardLine& line, WordLetterCount credited,
                                                  const WordTables& words);

    static int pointsFor(WordLetterCount credited);
    // 3, 5 or 10 points per word, the way the game values a word by its length.
    static int scoreOfWords(const std::vector<PositionAndOrientationOfWordOnGrid>& words);

    const BoardCells& cells() const { return board; }
    char16_t at(int row, int column) const { return board[row][column]; }
    int lettersCount() const { return letters; }

    // False for an occupied cell, one off the board or no letter; the letter is stored lower case.
    bool placeLetter(const CharPos& charPos);
    bool isFree(GridPosition position) const;
    // Every empty cell, row by row.
    std::vector<GridPosition> freePositions() const;

    BoardLine row(int row) const { return board[row]; }
    BoardLine column(int column) const;

    // Examines one line and credits it with at most one word, which is also returned.
    std::optional<PositionAndOrientationOfWordOnGrid> checkForWords(WordOrientation orientation, int lineNumber,
                                                                     const WordTables& words);
    // Column 0, row 0, column 1, row 1, ..., column 4, row 4; gives the words credited in this pass only.
    std::vector<PositionAndOrientationOfWordOnGrid> checkFullBoardForWords(const WordTables& words);
    // One detection pass and the points of what it credited: a player's gain, or the opponent's total when
    // run once on a freshly received board.
    ScorePass calculateScoreFromBoard(const WordTables& words);
    // The opponent's final board in its text form, scored from its letters alone. A malformed board is
    // refused (see setFromRowStrings) and scores nothing.
    ScorePass scoreReceivedBoard(const std::vector<std::u16string>& rowStrings, std::u16string_view alphabet,
                                 const WordTables& words);
    // The total of the credited lengths; at most 100.
    int getScore() const;

    const LineCredits& rowsWordFound() const { return rows; }
    const LineCredits& columnsWordFound() const { return columns; }
    // Every credited word under the key that was the map's size when it was added: the order of crediting.
    const std::map<int, PositionAndOrientationOfWordOnGrid>& creditedWords() const { return credited; }

    // Credits back to NONE and the credited words forgotten; the letters stay.
    void resetCredits();
    // Empty board, no letters, no credits.
    void clear();

    // Five strings, string i holding row i's five characters in column order.
    std::array<std::u16string, kBoardSize> toRowStrings() const;
    // Takes a board in its text form. Refused, with a log line and the board unchanged, unless it is five
    // strings of five characters each of which is a letter of the alphabet or the empty cell.
    bool setFromRowStrings(const std::vector<std::u16string>& rowStrings, std::u16string_view alphabet);

    // To the debug log, one line per row, upper case, "_" for an empty cell.
    static void printBoard(const BoardCells& cells);

private:
    BoardCells board{};
    LineCredits rows{};
    LineCredits columns{};
    std::map<int, PositionAndOrientationOfWordOnGrid> credited;
    int letters = 0;
};

}  // namespace tallowmir
