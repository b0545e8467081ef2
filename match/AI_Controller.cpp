/*
 * Plays a bot on a 5 by 5 letter board, one letter per turn. Each AI_Turn overload refreshes the
 * list of planned cells still empty, picks one or plans a new word, falls back to a random free
 * cell, then places the letter and tells the listener. Word searches read the virtual board, which
 * holds real and planned letters together, while free cells are judged on the real one. A cell
 * value of 0 means empty on both boards.
 */
#include "match/AI_Controller.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/TextEncoding.h"

namespace tallowmir {

namespace {
constexpr int kSize = 5;
constexpr int kBothOrientations = -1;
constexpr int kRowsOnly = 0;
constexpr int kColumnsOnly = 1;
// While fewer words than this have been planned, each new word crosses the one before it.
constexpr int kCrossingWords = 8;

BotCell cellOf(const BotWordSlot& slot, int index) {
    return slot.isVertical ? BotCell{slot.position.row + index, slot.position.column}
                           : BotCell{slot.position.row, slot.position.column + index};
}

char16_t& at(BotBoard& board, const BotCell& cell) { return board[cell.row][cell.column]; }
char16_t at(const BotBoard& board, const BotCell& cell) { return board[cell.row][cell.column]; }
}  // namespace

AI_Controller::AI_Controller(const BotWordSearch& words, const BotLetterWeights& weights,
                             platform::engine::Random& random, int level)
    : words(words), weights(weights), random(random), difficulty(level) {}

// The five-letter budget is set only here: until the first call it is 0 and no five-letter word is
// planned. Each call refills it, whatever was spent before. Level 2 gets 4 such words, or 100 when
// the bot wants to win; a level outside 0 to 4 leaves the budget as it was.
void AI_Controller::wantToWin(bool value) {
    _wantToWin = value;
    if (difficulty >= 0 && difficulty < kLevels) {
        _5_letterWordsLeft = value ? kFiveLetterBudgetToWin : kFiveLetterBudget[difficulty];
    }
    platform::engine::Log::warning(std::string("wantToWin is <color=red>") + (value ? "True" : "False") +
                                   "</color> & AI difficulty is <color=green>" + std::to_string(difficulty) +
                                   "</color>");
}

std::vector<char16_t> AI_Controller::getAllCharsOnboard() const {
    std::vector<char16_t> letters;
    letters.reserve(kSize * kSize);
    for (const auto& row : AI_gameBoard) letters.insert(letters.end(), row.begin(), row.end());
    return letters;
}

// Rebuilds the list from scratch. An empty cell where two planned words cross is listed once for
// each, so it counts twice in later draws. A cell filled with some other letter drops out, as
// nothing can be placed there any more.
void AI_Controller::updateNeededCharPoses() {
    charPosesNeeded.clear();
    for (const auto& word : virtualWords) {
        for (std::size_t i = 0; i < word.characterPositions.size(); ++i) {
            const BotCell& cell = word.characterPositions[i];
            if (!word.isCharacterDone[i] && at(AI_gameBoard, cell) == 0) {
                charPosesNeeded.push_back({word.wordToBuild[i], cell});
            }
        }
    }
}

std::optional<BotCharPos> AI_Controller::chooseLetterToUseInRemainingWordsByLevel() const {
    std::vector<int> pool;
    pool.reserve(charPosesNeeded.size());
    // The weights stand in the same order as the needed cells, so the drawn index leads straight
    // back to a cell.
    for (const auto& needed : charPosesNeeded) pool.push_back(weights.weight(needed.character));
    const int index = BotLetterWeights::weightedDraw(pool, random);
    if (index < 0) return std::nullopt;
    return charPosesNeeded[static_cast<std::size_t>(index)];
}

std::vector<BotWordSlot> AI_Controller::findAllPossiblePlacesForAWord(int length, int orientation) const {
    std::vector<BotWordSlot> slots;
    // Length 5 can start only at 0, length 4 at 0 or 1, and length 3 at 0 to 2.
    const int lastStart = std::min(kSize - length, 2);
    for (int vertical = 0; vertical < 2; ++vertical) {
        if (orientation != kBothOrientations && orientation != vertical) continue;
        for (int line = 0; line < kSize; ++line) {
            for (int start = 0; start <= lastStart; ++start) {
                const BotWordSlot slot{vertical ? BotCell{start, line} : BotCell{line, start}, vertical == 1};
                for (int i = 0; i < length; ++i) {
                    // One cell empty in the plan is enough to offer the segment, and the break
                    // keeps it from being added twice. A full segment is left out because a word
                    // there would add no letter.
                    if (at(AI_virtualBoard, cellOf(slot, i)) == 0) {
                        slots.push_back(slot);
                        break;
                    }
                }
            }
        }
    }
    return slots;
}

std::optional<std::u16string> AI_Controller::findAWordByLenghtAndCharsAtThePosition(int length, const BotWordSlot& slot,
                                                                                    char16_t forced) const {
    // Cells empty in the plan stay 0 in the pattern; the others carry the letter a new word meets
    // there.
    std::u16string pattern(static_cast<std::size_t>(length), u'\0');
    for (int i = 0; i < length; ++i) pattern[i] = at(AI_virtualBoard, cellOf(slot, i));
    return words.findWord(pattern, forced, random);
}

// Plans one word and records it on the virtual board. If no segment yields a word of this length,
// it calls itself with one letter less, down to 3, and returns false when that fails too. A spent
// budget turns a request for 5 into one for 4.
bool AI_Controller::findAWordByLenghtAndCharsAtPositionsAvailable(int length, char16_t forced) {
    if (length == 5 && _5_letterWordsLeft <= 0) length = 4;

    int orientation = kBothOrientations;
    if (lastWordPosition && wordsFoundNum <= kCrossingWords) {
        // After a vertical word only rows are searched, and after a horizontal one only columns.
        // The first word has no predecessor and may run either way.
        orientation = lastWordPosition->isVertical ? kRowsOnly : kColumnsOnly;
    }

    struct Found {
        BotWordSlot slot;
        std::u16string word;
    };
    std::vector<Found> found;
    for (const auto& slot : findAllPossiblePlacesForAWord(length, orientation)) {
        char16_t letter = forced;
        // The first words grow around a letter of the level's taste; later ones must cross the plan.
        if (letter == 0 && (!lastWordPosition || wordsFoundNum < 2)) letter = chooseRandomLetterByLevel();
        auto word = findAWordByLenghtAndCharsAtThePosition(length, slot, letter);
        if (word) found.push_back({slot, std::move(*word)});
    }
    if (found.empty()) {
        return length > 3 ? findAWordByLenghtAndCharsAtPositionsAvailable(length - 1, forced) : false;
    }

    // Each segment gives at most one word, so the draw is even over segments, not over all words
    // that would fit.
    const Found& chosen = found[static_cast<std::size_t>(random.range(0, static_cast<int>(found.size())))];
    lastWordPosition = chosen.slot;
    ++wordsFoundNum;
    CharacterDataInAI_Board planned;
    planned.wordToBuild = chosen.word;
    planned.isVertical = chosen.slot.isVertical;
    for (int i = 0; i < length; ++i) {
        const BotCell cell = cellOf(chosen.slot, i);
        at(AI_virtualBoard, cell) = chosen.word[i];
        planned.characterPositions.push_back(cell);
        // A crossed cell may already hold the right letter on the real board and then counts as
        // done at once. The segment had an empty cell, so at least one letter is still open.
        planned.isCharacterDone.push_back(at(AI_gameBoard, cell) == chosen.word[i]);
    }
    virtualWords.push_back(std::move(planned));
    // Callers pick from this list right after a successful plan, so it must already include the
    // new word.
    updateNeededCharPoses();
    if (length == 5) --_5_letterWordsLeft;
    return true;
}

// Writes both boards, even over a different planned letter, so that later patterns match what
// really lies there. A planned word that wanted another letter in this cell keeps that letter
// marked as not done.
void AI_Controller::placeCharacterInPosition(const BotCharPos& charPos) {
    at(AI_gameBoard, charPos.cell) = charPos.character;
    at(AI_virtualBoard, charPos.cell) = charPos.character;
    for (auto& word : virtualWords) {
        for (std::size_t i = 0; i < word.characterPositions.size(); ++i) {
            if (word.characterPositions[i] != charPos.cell) continue;
            if (word.wordToBuild[i] == charPos.character) {
                word.isCharacterDone[i] = true;
                bool all = true;
                for (const bool done : word.isCharacterDone) all = all && done;
                if (all && !word.isDone) {
                    word.isDone = true;
                    platform::engine::Log::info(platform::engine::toUtf8(word.wordToBuild) + " was finished on the board");
                }
            }
            // A word covers a cell only once, so the rest of its positions need no check.
            break;
        }
    }
}

std::optional<BotCharPos> AI_Controller::getRandomFreePositionWithChar(char16_t letter) const {
    std::vector<BotCell> free;
    for (int row = 0; row < kSize; ++row) {
        for (int column = 0; column < kSize; ++column) {
            if (AI_gameBoard[row][column] == 0) free.push_back({row, column});
        }
    }
    if (free.empty()) return std::nullopt;
    return BotCharPos{letter, free[static_cast<std::size_t>(random.range(0, static_cast<int>(free.size())))]};
}

// Gives one of the planned cells waiting for this letter, drawn evenly, or nothing when the plan
// has no use for it.
std::optional<BotCharPos> AI_Controller::getCharPosFromNeededWithLetter(char16_t letter) const {
    std::vector<const BotCharPos*> matching;
    for (const auto& needed : charPosesNeeded) {
        if (needed.character == letter) matching.push_back(&needed);
    }
    if (matching.empty()) return std::nullopt;
    return *matching[static_cast<std::size_t>(random.range(0, static_cast<int>(matching.size())))];
}

void AI_Controller::AI_Turn(std::u16string_view opponentLetter) {
    if (opponentLetter.empty() || opponentLetter[0] == 0) {
        AI_Turn();
        return;
    }
    const char16_t letter = platform::engine::toLowerChar(opponentLetter[0]);
    updateNeededCharPoses();
    std::optional<BotCharPos> target;
    if (charPosesNeeded.empty()) {
        if (findAWordByLenghtAndCharsAtPositionsAvailable(5, letter)) target = getCharPosFromNeededWithLetter(letter);
    } else {
        target = getCharPosFromNeededWithLetter(letter);
        // The plan has open cells but none for this letter, so another word is planned with the
        // letter as a demand on the search.
        if (!target && findAWordByLenghtAndCharsAtPositionsAvailable(5, letter)) {
            updateNeededCharPoses();
            target = getCharPosFromNeededWithLetter(letter);
        }
    }
    // The player's letter has to go somewhere, so without a planned cell it takes any free one.
    if (!target) target = getRandomFreePositionWithChar(letter);
    if (!target) {
        platform::engine::Log::error("bot asked to place a letter on a full board");
        return;
    }
    placeCharacterInPosition(*target);
    // Called after the placement, so a listener that reads the board finds the letter on it.
    if (listener != nullptr) listener->opponentPlacedLocalLetter();
}

void AI_Controller::AI_Turn() {
    updateNeededCharPoses();
    std::optional<BotCharPos> target;
    // A new word is planned only when no planned cell is open; success refills the list that the
    // draw uses.
    if (!charPosesNeeded.empty() || findAWordByLenghtAndCharsAtPositionsAvailable(5, 0)) {
        target = chooseLetterToUseInRemainingWordsByLevel();
    }
    // Reached when no word could be planned and also when the weighted draw picks nothing.
    if (!target) {
        target = getRandomFreePositionWithChar(chooseRandomLetterByLevel());
    }
    if (!target) {
        platform::engine::Log::error("bot asked to choose a letter on a full board");
        return;
    }
    placeCharacterInPosition(*target);
    if (listener != nullptr) listener->opponentChosedLetter(platform::engine::toUpperChar(target->character));
}

}  // namespace tallowmir
