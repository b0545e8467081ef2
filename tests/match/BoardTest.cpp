/*
 * Pins down how Board finds and scores words, from a single line up to a whole board received as
 * text. Each row and column holds one credit, worth 3, 5 or 10 points for a word of 3, 4 or 5
 * letters, and a credit can only grow. Placing a letter does not look for words, so the tests
 * place letters, call the detection, and then read the score, the credits and the words found. The
 * remaining tests cover refused placements and refused boards, clearing and the logged form.
 */
#include <gtest/gtest.h>

#include <random>

#include "match/Board.h"
#include "platform/engine/TextEncoding.h"
#include "startup/Alphabets.h"
#include "tests/support/LogCapture.h"

namespace tallowmir {
namespace {

using platform::engine::LogLevel;
using platform::engine::toUtf8;

// Ten words chosen so that windows overlap: "tea"+"art" share a cell, "sear" and "earn" are both inside
// "searn", "bath" starts "bathe".
struct TenWords {
    WordTable three, four, five;
    TenWords() {
        for (const char16_t* w : {u"cat", u"bat", u"tea", u"art"}) three.add(w);
        for (const char16_t* w : {u"cats", u"bath", u"sear", u"earn"}) four.add(w);
        for (const char16_t* w : {u"bathe", u"earth"}) five.add(w);
    }
    WordTables tables() const { return {three, four, five}; }
};

// A word square: every row and every column is a listed 5-letter word.
const char16_t* const kSquare[] = {u"heart", u"ember", u"abuse", u"resin", u"trend"};

// Leaves the 3- and 4-letter tables empty, so only full lines can score. The square is symmetric:
// row i and column i spell the same word.
struct SquareWords {
    WordTable three, four, five;
    SquareWords() {
        for (const char16_t* w : kSquare) five.add(w);
    }
    WordTables tables() const { return {three, four, five}; }
};

// "_" marks an empty cell.
BoardLine lineOf(std::u16string_view text) {
    // The text needs at least kBoardSize characters, because indexing a string_view is not
    // checked.
    BoardLine line{};
    for (int i = 0; i < kBoardSize; ++i) line[i] = text[i] == u'_' ? u'\0' : text[i];
    return line;
}

// The row goes into x and the column into y, the reverse of the usual screen reading. The casts
// are needed because braces refuse to narrow an int variable to float.
GridPosition cell(int row, int column) { return {static_cast<float>(row), static_cast<float>(column)}; }

// Only places letters and runs no detection, so the first check a test makes reports each word on
// the board as new.
Board boardOf(const std::vector<std::u16string>& rows) {
    Board board;
    for (int r = 0; r < kBoardSize; ++r)
        for (int c = 0; c < kBoardSize; ++c)
            if (rows[r][c] != u'_') board.placeLetter(CharPos(rows[r][c], cell(r, c)));
    return board;
}

TEST(Board, LineWordIsTheLongestListedWordLongerThanTheCredit) {
    using W = WordLetterCount;
    using LW = Board::LineWord;
    struct Case {
        std::u16string line;
        W credited;
        std::optional<LW> word;
        const char* what;
    };
    // A result is the start cell and the length. Longer words win over earlier ones: in "tearn",
    // "earn" at cell 1 beats "tea" at cell 0. Start order decides only between equal lengths, as
    // in "searn", where "sear" comes before "earn". With a credit, only longer words count, so
    // "_bat_" on a line already credited with 3 gives nothing.
    const Case cases[] = {
        {u"_____", W::NONE, std::nullopt, "empty line"},
        {u"ca_er", W::NONE, std::nullopt, "every word covers the middle cell"},
        {u"cat__", W::NONE, LW{0, 3}, "3 at cell 0"},
        {u"_cat_", W::NONE, LW{1, 3}, "3 at cell 1"},
        {u"__cat", W::NONE, LW{2, 3}, "3 at cell 2"},
        {u"teart", W::NONE, LW{0, 3}, "two 3-letter words: the earlier start"},
        {u"bathe", W::NONE, LW{0, 5}, "5 beats the 4 it starts with"},
        {u"searn", W::NONE, LW{0, 4}, "both 4-letter windows listed: cell 0 first"},
        {u"tearn", W::NONE, LW{1, 4}, "4 at cell 1 beats the 3 at cell 0"},
        {u"cats_", W::NONE, LW{0, 4}, "4 with an empty last cell"},
        {u"_cats", W::NONE, LW{1, 4}, "4 with an empty first cell"},
        {u"cats_", W::THREE, LW{0, 4}, "a credited 3 grows to 4"},
        {u"bathe", W::THREE, LW{0, 5}, "a credited 3 grows to 5"},
        {u"bathe", W::FOUR, LW{0, 5}, "a credited 4 grows to 5"},
        {u"_bat_", W::THREE, std::nullopt, "another 3 never re-credits"},
        {u"bath_", W::FOUR, std::nullopt, "another 4 never re-credits"},
        {u"earth", W::FIVE, std::nullopt, "a 5 is never examined again"},
        {u"xyzzy", W::NONE, std::nullopt, "no listed word"},
        {u"CAT__", W::NONE, std::nullopt, "compared as stored, no case folding"},
    };
    const TenWords words;
    for (const Case& c : cases)
        EXPECT_EQ(Board::findWordInLine(lineOf(c.line), c.credited, words.tables()), c.word) << c.what;
}

TEST(Board, ZeroCreditBehavesLikeNone) {
    // A row of a new board holds this zero value, as the W{} steps in the next test expect, so
    // detection has to read it as no credit.
    const TenWords words;
    EXPECT_EQ(Board::findWordInLine(lineOf(u"cat__"), static_cast<WordLetterCount>(0), words.tables()),
              (Board::LineWord{0, 3}));
}

// Letters placed one at a time in row 0, detecting after each, as the match does.
TEST(Board, RowCreditOnlyGrowsOverAHistoryOfPlacements) {
    // Credit and score are the totals expected after the step, not what the step adds.
    struct Step {
        int column;
        char16_t letter;
        WordLetterCount credit;
        int score;
    };
    struct History {
        const char* what;
        std::vector<Step> steps;
    };
    using W = WordLetterCount;
    // A longer word replaces the line's points instead of adding to them: "cat" gives 3 and "cats"
    // lifts the total to 5, not 8. Only row 0 has letters, so no column can score and the total is
    // that row's alone.
    const History histories[] = {
        {"cat, then cats: 3 becomes 5 points",
         {{0, u'c', W{}, 0}, {1, u'a', W{}, 0}, {2, u't', W::THREE, 3}, {3, u's', W::FOUR, 5}, {4, u'x', W::FOUR, 5}}},
        {"art, then tea in front of it: the second 3-letter word adds nothing",
         {{2, u'a', W{}, 0}, {3, u'r', W{}, 0}, {4, u't', W::THREE, 3}, {0, u't', W::THREE, 3}, {1, u'e', W::THREE, 3}}},
        {"tea at cells 0-2, then earn at cells 1-4",
         {{0, u't', W{}, 0}, {1, u'e', W{}, 0}, {2, u'a', W::THREE, 3}, {3, u'r', W::THREE, 3}, {4, u'n', W::FOUR, 5}}},
        {"bat at cells 0-2, then bath, then bathe",
         {{0, u'b', W{}, 0}, {1, u'a', W{}, 0}, {2, u't', W::THREE, 3}, {3, u'h', W::FOUR, 5}, {4, u'e', W::FIVE, 10}}},
    };
    const TenWords words;
    for (const History& history : histories) {
        Board board;
        for (const Step& step : history.steps) {
            ASSERT_TRUE(board.placeLetter(CharPos(step.letter, cell(0, step.column))));
            board.checkFullBoardForWords(words.tables());
            EXPECT_EQ(board.rowsWordFound()[0], step.credit) << history.what << ", column " << step.column;
            EXPECT_EQ(board.getScore(), step.score) << history.what << ", column " << step.column;
        }
    }
}

TEST(Board, EmptyBoardsAndEmptyMiddlesScoreNothing) {
    const TenWords words;
    const std::vector<std::vector<std::u16string>> boards = {
        {u"_____", u"_____", u"_____", u"_____", u"_____"},
        // every row and column has letters, but each line's middle cell is empty
        {u"ca_er", u"at_ea", u"_____", u"ca_er", u"at_ea"},
    };
    // The score, the returned list and the stored words are checked separately, since a word could
    // be recorded without earning points.
    for (const auto& rows : boards) {
        Board board = boardOf(rows);
        EXPECT_TRUE(board.checkFullBoardForWords(words.tables()).empty());
        EXPECT_EQ(board.getScore(), 0);
        EXPECT_TRUE(board.creditedWords().empty());
    }
}

TEST(Board, WordSquareScoresAHundredInDetectionOrder) {
    const SquareWords words;
    Board board = boardOf({kSquare[0], kSquare[1], kSquare[2], kSquare[3], kSquare[4]});
    const auto found = board.checkFullBoardForWords(words.tables());
    // Ten lines of 10 points each. Each letter is used twice, once in its row and once in its
    // column.
    EXPECT_EQ(board.getScore(), 100);
    EXPECT_EQ(Board::scoreOfWords(found), 100);

    // column 0, row 0, column 1, row 1, ...
    ASSERT_EQ(found.size(), 10u);
    // The flag is true for a vertical word. Column i starts at the top, in cell (0, i), and row i
    // starts at the left, in cell (i, 0), with the column reported first.
    for (int i = 0; i < kBoardSize; ++i) {
        EXPECT_EQ(found[2 * i], PositionAndOrientationOfWordOnGrid(cell(0, i), true, kSquare[i])) << i;
        EXPECT_EQ(found[2 * i + 1], PositionAndOrientationOfWordOnGrid(cell(i, 0), false, kSquare[i])) << i;
    }
    ASSERT_EQ(board.creditedWords().size(), 10u);
    // The stored words are keyed 0 to 9 in the order they were found, so the map and the returned
    // list must run in step.
    int key = 0;
    for (const auto& [k, word] : board.creditedWords()) {
        EXPECT_EQ(k, key);
        EXPECT_EQ(word, found[key]);
        ++key;
    }

    // Unchanged board: nothing new, the score stays.
    EXPECT_TRUE(board.checkFullBoardForWords(words.tables()).empty());
    EXPECT_EQ(board.getScore(), 100);
    EXPECT_EQ(board.creditedWords().size(), 10u);
}

TEST(Board, CrossingLetterCountsForItsRowAndItsColumn) {
    const TenWords words;
    Board board = boardOf({u"cat__", u"a____", u"t____", u"_____", u"_____"});
    const auto found = board.checkFullBoardForWords(words.tables());
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], PositionAndOrientationOfWordOnGrid(cell(0, 0), true, u"cat"));
    EXPECT_EQ(found[1], PositionAndOrientationOfWordOnGrid(cell(0, 0), false, u"cat"));
    // 3 for the column and 3 for the row: the shared "c" does not make the two words compete,
    // because each line has its own credit.
    EXPECT_EQ(board.getScore(), 6);
}

TEST(Board, VerticalWordRecordsItsFirstLettersCell) {
    const TenWords words;
    // Column 3 reads "_earn", so the word starts at row 1, not at the top of the column.
    Board board = boardOf({u"_____", u"___e_", u"___a_", u"___r_", u"___n_"});
    const auto found = board.checkFullBoardForWords(words.tables());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], PositionAndOrientationOfWordOnGrid(cell(1, 3), true, u"earn"));
    EXPECT_EQ(board.columnsWordFound()[3], WordLetterCount::FOUR);
    EXPECT_EQ(board.getScore(), 5);
}

TEST(Board, ResetCreditsThenOneDetectionRecordsEachLinesWordOnce) {
    // What the end of a match does: forget the credits and detect the finished board again.
    const TenWords words;
    const std::vector<std::u16string> rows = {u"tearn", u"e____", u"a____", u"_____", u"bathe"};
    Board board;
    // Detecting after each letter credits words that are later outgrown: row 4 passes through
    // "bat" and "bath" before "bathe". Those earlier entries stay among the credited words, though
    // the score counts only the last one of each line.
    for (int r = 0; r < kBoardSize; ++r)
        for (int c = 0; c < kBoardSize; ++c)
            if (rows[r][c] != u'_' && board.placeLetter(CharPos(rows[r][c], cell(r, c))))
                board.checkFullBoardForWords(words.tables());
    const int score = board.getScore();
    const std::size_t creditedDuringPlay = board.creditedWords().size();

    // Forgets credits and score but keeps the letters, so the next detection can find 5 + 3 + 10 =
    // 18 points again.
    board.resetCredits();
    EXPECT_EQ(board.getScore(), 0);
    const auto found = board.checkFullBoardForWords(words.tables());
    EXPECT_EQ(board.getScore(), score);
    EXPECT_EQ(board.creditedWords().size(), found.size());
    EXPECT_LT(found.size(), creditedDuringPlay);  // row 0 was credited twice during play (tea, then earn)
    EXPECT_EQ(found.size(), 3u);                  // column 0 tea, row 0 earn, row 4 bathe
}

TEST(Board, IncrementalScoringAgreesWithOneFreshDetection) {
    // Letters drawn from the fixture words' letters so that lines often hold words.
    const TenWords words;
    const std::u16string letters = u"catbeshrn";
    for (unsigned seed = 1; seed <= 200; ++seed) {
        // The seed fixes the order of cells and the letters, so a failing board can be rebuilt
        // from the seed in the message. Another standard library may shuffle differently and give
        // other boards.
        std::mt19937 random(seed);
        Board incremental;
        std::vector<GridPosition> cells = incremental.freePositions();
        std::shuffle(cells.begin(), cells.end(), random);
        for (const GridPosition& position : cells) {
            const char16_t letter = letters[std::uniform_int_distribution<std::size_t>(0, letters.size() - 1)(random)];
            ASSERT_TRUE(incremental.placeLetter(CharPos(letter, position)));
            incremental.checkFullBoardForWords(words.tables());
        }
        // Holds the same letters but is detected only once, when full. Both ways must agree
        // because a filled cell never changes: a word once found stays on its line, and only a
        // longer one can replace its credit.
        Board fresh;
        for (const GridPosition& position : cells)
            fresh.placeLetter(CharPos(incremental.at(int(position.x), int(position.y)), position));
        fresh.checkFullBoardForWords(words.tables());

        EXPECT_EQ(incremental.getScore(), fresh.getScore()) << "seed " << seed;
        // Credits are compared line by line, since two wrong lines could still add up to the right
        // total. The stored words are left out because the incremental board may also hold
        // outgrown ones.
        EXPECT_EQ(incremental.rowsWordFound(), fresh.rowsWordFound()) << "seed " << seed;
        EXPECT_EQ(incremental.columnsWordFound(), fresh.columnsWordFound()) << "seed " << seed;
    }
}

TEST(Board, PlacingALetterNeedsAFreeCellOnTheBoard) {
    Board board;
    EXPECT_TRUE(board.placeLetter(CharPos(u'C', cell(2, 3))));
    EXPECT_EQ(board.at(2, 3), u'c');  // stored lower case
    EXPECT_TRUE(board.placeLetter(CharPos(u'Я', cell(0, 0))));
    EXPECT_EQ(board.at(0, 0), u'я');
    EXPECT_EQ(board.lettersCount(), 2);

    // A position must be whole numbers from 0 to 4 in both directions. A default GridPosition
    // counts as no cell, and a zero character is refused even though cell (4, 4) is free.
    const CharPos refused[] = {
        CharPos(u'x', cell(2, 3)),           // occupied
        CharPos(u'x', GridPosition{}),       // no cell yet
        CharPos(u'x', cell(5, 0)),           // off the board
        CharPos(u'x', cell(0, -1)),
        CharPos(u'x', GridPosition{1.5f, 2}),
        CharPos(u'\0', cell(4, 4)),          // no letter
    };
    for (const CharPos& charPos : refused) {
        EXPECT_FALSE(board.placeLetter(charPos)) << charPos.position.x << "," << charPos.position.y;
    }
    // A refusal must change nothing: the first letter is still there and the count has not moved.
    EXPECT_EQ(board.at(2, 3), u'c');
    EXPECT_EQ(board.lettersCount(), 2);
    EXPECT_TRUE(board.isFree(cell(4, 4)));
    EXPECT_FALSE(board.isFree(cell(2, 3)));
}

TEST(Board, FreeCellsAreListedRowByRow) {
    Board board = boardOf({u"ab_cd", u"efghi", u"jklmn", u"opqrs", u"t_uv_"});
    // Callers can rely on this order: rows from the top, and columns from the left within a row.
    EXPECT_EQ(board.freePositions(), (std::vector<GridPosition>{cell(0, 2), cell(4, 1), cell(4, 4)}));
    EXPECT_EQ(board.row(0), lineOf(u"ab_cd"));
    // Read from the top down, one letter from each row, with the empty cell kept as a zero
    // character.
    EXPECT_EQ(board.column(1), lineOf(u"bfkp_"));
}

TEST(Board, TextFormIsFiveRowStringsThatScoreTheSameOnTheOtherSide) {
    const TenWords words;
    Board sender = boardOf({u"tearn", u"e__a_", u"a__r_", u"_x_t_", u"bathe"});
    sender.checkFullBoardForWords(words.tables());
    const auto rowStrings = sender.toRowStrings();
    EXPECT_EQ(rowStrings[0], u"tearn");
    // The length is given explicitly because the literal contains zero characters, and without it
    // the string would stop after "e".
    EXPECT_EQ(rowStrings[1], std::u16string(u"e\0\0a\0", 5));

    // Only letters travel, so the receiver starts without credits and works out the points itself:
    // "tea" 3, "earn" 5, "art" 3 and "bathe" 10, 21 in all.
    Board receiver;
    const Board::ScorePass pass =
        receiver.scoreReceivedBoard({rowStrings.begin(), rowStrings.end()}, Alphabets::english, words.tables());
    EXPECT_EQ(receiver.cells(), sender.cells());
    EXPECT_EQ(pass.points, sender.getScore());
    EXPECT_EQ(pass.words.size(), 4u);  // column 0 tea, row 0 earn, column 3 art, row 4 bathe
    EXPECT_EQ(receiver.getScore(), sender.getScore());
    // Scoring the same board again adds nothing.
    EXPECT_EQ(receiver.calculateScoreFromBoard(words.tables()).points, 0);
}

TEST(Board, MalformedReceivedBoardIsRefusedAndScoresNothing) {
    const std::u16string row = u"bathe";
    const std::u16string empty(5, u'\0');
    struct Case {
        const char* what;
        std::vector<std::u16string> rows;
    };
    // Several cases have good rows ahead of the bad one, so nothing may be written before the
    // whole board has been checked. Capitals are refused here, although placeLetter would lower
    // them, and only a zero character stands for an empty cell.
    const Case cases[] = {
        {"no rows", {}},
        {"four rows", {row, row, row, row}},
        {"six rows", {row, row, row, row, row, row}},
        {"a short row", {row, row, u"bath", row, row}},
        {"an empty row string", {row, row, u"", row, row}},
        {"a long row", {row, row, u"bathes", row, row}},
        {"a capital letter", {row, row, u"Bathe", row, row}},
        {"a digit", {row, row, u"bat1e", row, row}},
        {"a letter of another alphabet", {row, row, u"batхe", row, row}},  // Cyrillic х
        {"a space for an empty cell", {row, row, u"bat e", row, row}},
    };
    const TenWords words;
    for (const Case& c : cases) {
        Board receiver;
        // A new capture for each case, so that an error logged by an earlier case cannot satisfy
        // the check.
        tests::LogCapture log;
        const Board::ScorePass pass = receiver.scoreReceivedBoard(c.rows, Alphabets::english, words.tables());
        EXPECT_TRUE(log.contains(LogLevel::Error, "received board refused")) << c.what;
        EXPECT_EQ(pass.points, 0) << c.what;
        EXPECT_TRUE(pass.words.empty()) << c.what;
        EXPECT_EQ(receiver.cells(), BoardCells{}) << c.what;
        EXPECT_EQ(receiver.getScore(), 0) << c.what;
        EXPECT_FALSE(receiver.setFromRowStrings(c.rows, Alphabets::english)) << c.what;
    }

    Board receiver;
    // The counterpart to the refusals: rows of five zero characters are valid, and only the five
    // real letters are counted.
    EXPECT_TRUE(receiver.setFromRowStrings({row, empty, empty, empty, empty}, Alphabets::english));
    EXPECT_EQ(receiver.lettersCount(), 5);
}

TEST(Board, ClearEmptiesLettersAndCredits) {
    const TenWords words;
    Board board = boardOf({u"bathe", u"_____", u"_____", u"_____", u"_____"});
    board.checkFullBoardForWords(words.tables());
    // Unlike resetCredits, this also removes the letters, so a later detection has nothing to
    // find. Row 0 held a credit of five before it.
    board.clear();
    EXPECT_EQ(board.cells(), BoardCells{});
    EXPECT_EQ(board.lettersCount(), 0);
    EXPECT_EQ(board.getScore(), 0);
    EXPECT_TRUE(board.creditedWords().empty());
    EXPECT_EQ(board.rowsWordFound()[0], WordLetterCount::NONE);
}

TEST(Board, PrintBoardLogsUpperCaseRowsWithEmptyCellsMarked) {
    tests::LogCapture log;
    Board::printBoard(boardOf({u"bathe", u"_____", u"__я__", u"_____", u"_____"}).cells());
    // Stops the test here if rows are missing, because the lines below index into the log.
    ASSERT_EQ(log.lines().size(), 5u);
    EXPECT_EQ(log.lines()[0].text, "BATHE");
    EXPECT_EQ(log.lines()[1].text, "_____");
    // Upper-casing must work beyond ASCII, and the expected text is converted because the log
    // holds UTF-8.
    EXPECT_EQ(log.lines()[2].text, toUtf8(u"__Я__"));
}

}  // namespace
}  // namespace tallowmir
