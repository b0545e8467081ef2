/*
 * Keeps a grid of letters together with the word length credited to each of its ten lines, and
 * turns those credits into points. Letters arrive singly through placeLetter or all at once
 * through setFromRowStrings. A detection pass then hands each line and its present credit to
 * findWordInLine, and checkForWords records a longer word in both the line's entry and the
 * credited map. Credits persist between passes, so a pass reports only what is new; resetCredits
 * or clear must come first if lines are to be judged afresh.
 */
#include "match/Board.h"

#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/TextEncoding.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

using platform::engine::Log;

namespace {
constexpr char16_t kEmpty = GlobalVars::DEFAULT_CHAR;

// A window with an empty cell is never a word, whatever the lists hold.
bool isComplete(const BoardLine& line, int start, int length) {
    for (int i = start; i < start + length; ++i)
        if (line[i] == kEmpty) return false;
    return true;
}

bool isListed(const BoardLine& line, int start, int length, const WordTable& table) {
    return isComplete(line, start, length) &&
           table.contains(std::u16string_view(line.data() + start, static_cast<std::size_t>(length)));
}

// Whole cell numbers only; anything else is off the board.
std::optional<int> cellIndex(float coordinate) {
    // The comparison is negated so that NaN, which fails both bounds, is refused too. Checking the
    // range first also keeps the cast below defined: 4.0 gives 4, while 2.5 and 5.0 give nothing.
    if (!(coordinate >= 0 && coordinate < kBoardSize) || std::floor(coordinate) != coordinate) return std::nullopt;
    return static_cast<int>(coordinate);
}

// The rows as one short line for the log; a hostile board may be huge, so only its start is shown.
std::string describeRows(const std::vector<std::u16string>& rowStrings) {
    constexpr std::size_t kShown = 40;
    std::u16string text;
    for (const std::u16string& row : rowStrings) {
        if (!text.empty()) text += u'|';
        for (const char16_t c : row) text += c == kEmpty ? u'_' : c;
        if (text.size() > kShown) break;
    }
    const std::string shown = text.size() > kShown ? platform::engine::toUtf8(text.substr(0, kShown)) + "..."
                                                   : platform::engine::toUtf8(text);
    return std::to_string(rowStrings.size()) + " rows: " + shown;
}
}  // namespace

std::optional<Board::LineWord> Board::findWordInLine(const BoardLine& line, WordLetterCount credited,
                                                     const WordTables& words) {
    // Every word of 3 to 5 letters covers the middle cell.
    if (line[2] == kEmpty || credited == WordLetterCount::FIVE) return std::nullopt;
    // The longest window goes first, and each shorter length is reached only when the line holds
    // something shorter still: with THREE credited, the four-letter windows are tried but the
    // search stops before the three-letter ones.
    if (isListed(line, 0, 5, words.words5)) return LineWord{0, 5};
    if (credited == WordLetterCount::FOUR) return std::nullopt;
    for (int start = 0; start <= 1; ++start)
        if (isListed(line, start, 4, words.words4)) return LineWord{start, 4};
    if (credited == WordLetterCount::THREE) return std::nullopt;
    for (int start = 0; start <= 2; ++start)
        if (isListed(line, start, 3, words.words3)) return LineWord{start, 3};
    return std::nullopt;
}

int Board::pointsFor(WordLetterCount credited) {
    switch (credited) {
        case WordLetterCount::THREE: return GlobalVars::word_3_letter_Points;
        case WordLetterCount::FOUR: return GlobalVars::word_4_letter_Points;
        case WordLetterCount::FIVE: return GlobalVars::word_5_letter_Points;
        default: return 0;
    }
}

int Board::scoreOfWords(const std::vector<PositionAndOrientationOfWordOnGrid>& words) {
    int sum = 0;
    for (const auto& word : words) sum += GlobalVars::calculateScoreFromWord(word.word);
    return sum;
}

bool Board::placeLetter(const CharPos& charPos) {
    if (charPos.character == kEmpty || !isFree(charPos.position)) return false;
    // isFree has already turned both coordinates into cell numbers, so neither optional is empty
    // here; x is the row and y the column.
    const int r = *cellIndex(charPos.position.x);
    const int c = *cellIndex(charPos.position.y);
    board[r][c] = platform::engine::toLowerChar(charPos.character);
    ++letters;
    return true;
}

bool Board::isFree(GridPosition position) const {
    const std::optional<int> r = cellIndex(position.x);
    const std::optional<int> c = cellIndex(position.y);
    return r && c && board[*r][*c] == kEmpty;
}

std::vector<GridPosition> Board::freePositions() const {
    std::vector<GridPosition> free;
    for (int r = 0; r < kBoardSize; ++r)
        for (int c = 0; c < kBoardSize; ++c)
            if (board[r][c] == kEmpty) free.push_back({static_cast<float>(r), static_cast<float>(c)});
    return free;
}

BoardLine Board::column(int column) const {
    BoardLine line{};
    for (int r = 0; r < kBoardSize; ++r) line[r] = board[r][column];
    return line;
}

std::optional<PositionAndOrientationOfWordOnGrid> Board::checkForWords(WordOrientation orientation, int lineNumber,
                                                                        const WordTables& words) {
    const bool isVertical = orientation == WordOrientation::VERTICAL;
    WordLetterCount& entry = isVertical ? columns[lineNumber] : rows[lineNumber];
    const BoardLine line = isVertical ? column(lineNumber) : row(lineNumber);
    const std::optional<LineWord> found = findWordInLine(line, entry, words);
    if (!found) return std::nullopt;

    // x stays the row for both orientations: a word starting at cell 1 of column 3 lies at (1, 3),
    // one starting at cell 1 of row 3 at (3, 1).
    const GridPosition position = isVertical
                                      ? GridPosition{static_cast<float>(found->start), static_cast<float>(lineNumber)}
                                      : GridPosition{static_cast<float>(lineNumber), static_cast<float>(found->start)};
    PositionAndOrientationOfWordOnGrid word(
        position, isVertical,
        std::u16string(line.data() + found->start, static_cast<std::size_t>(found->length)));
    // The cast relies on the enumerators having the word lengths 3, 4 and 5 as their values.
    entry = static_cast<WordLetterCount>(found->length);
    // Entries are never removed singly, so the size is always an unused key. A line that grows
    // from three to four letters leaves both words in the map, while getScore counts just the
    // four.
    credited.emplace(static_cast<int>(credited.size()), word);
    return word;
}

std::vector<PositionAndOrientationOfWordOnGrid> Board::checkFullBoardForWords(const WordTables& words) {
    std::vector<PositionAndOrientationOfWordOnGrid> found;
    found.reserve(2 * kBoardSize);
    // Crossing lines are credited independently, so this order affects the sequence of results and
    // map keys but not which words are found.
    for (int i = 0; i < kBoardSize; ++i) {
        if (auto word = checkForWords(WordOrientation::VERTICAL, i, words)) found.push_back(std::move(*word));
        if (auto word = checkForWords(WordOrientation::HORIZONTAL, i, words)) found.push_back(std::move(*word));
    }
    return found;
}

Board::ScorePass Board::calculateScoreFromBoard(const WordTables& words) {
    ScorePass pass;
    pass.words = checkFullBoardForWords(words);
    pass.points = scoreOfWords(pass.words);
    return pass;
}

Board::ScorePass Board::scoreReceivedBoard(const std::vector<std::u16string>& rowStrings,
                                           std::u16string_view alphabet, const WordTables& words) {
    // A refusal returns before any detection, leaving the credits as they were. An accepted board
    // does not reset them either, so the result is a full total only when no line has been
    // credited yet.
    if (!setFromRowStrings(rowStrings, alphabet)) return {};
    return calculateScoreFromBoard(words);
}

int Board::getScore() const {
    // Read from the credits, not the letters, so words formed since the last pass are absent until
    // a pass credits them.
    int score = 0;
    for (int i = 0; i < kBoardSize; ++i) score += pointsFor(columns[i]) + pointsFor(rows[i]);
    return score;
}

void Board::resetCredits() {
    rows.fill(WordLetterCount::NONE);
    columns.fill(WordLetterCount::NONE);
    credited.clear();
}

void Board::clear() {
    board = BoardCells{};
    letters = 0;
    resetCredits();
}

std::array<std::u16string, kBoardSize> Board::toRowStrings() const {
    std::array<std::u16string, kBoardSize> rowStrings;
    // The explicit length keeps empty cells, which would otherwise end the string at the first
    // character 0.
    for (int r = 0; r < kBoardSize; ++r) rowStrings[r] = std::u16string(board[r].data(), kBoardSize);
    return rowStrings;
}

bool Board::setFromRowStrings(const std::vector<std::u16string>& rowStrings, std::u16string_view alphabet) {
    bool wellFormed = rowStrings.size() == kBoardSize;
    // Everything is checked before the first cell is written, which is what leaves the board
    // untouched on refusal. The alphabet is matched exactly, without the lower-casing that
    // placeLetter does.
    for (std::size_t r = 0; wellFormed && r < rowStrings.size(); ++r) {
        wellFormed = rowStrings[r].size() == kBoardSize;
        for (const char16_t c : rowStrings[r])
            if (c != kEmpty && alphabet.find(c) == std::u16string_view::npos) wellFormed = false;
    }
    if (!wellFormed) {
        Log::error("received board refused, not five rows of five letters: " + describeRows(rowStrings));
        return false;
    }
    int count = 0;
    for (int r = 0; r < kBoardSize; ++r) {
        for (int c = 0; c < kBoardSize; ++c) {
            board[r][c] = rowStrings[r][c];
            if (board[r][c] != kEmpty) ++count;
        }
    }
    letters = count;
    return true;
}

void Board::printBoard(const BoardCells& cells) {
    for (const BoardLine& line : cells) {
        std::u16string text;
        for (const char16_t c : line) text += c == kEmpty ? u'_' : platform::engine::toUpperChar(c);
        Log::info(platform::engine::toUtf8(text));
    }
}

}  // namespace tallowmir
