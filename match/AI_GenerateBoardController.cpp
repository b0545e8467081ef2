/*
 * Arranges a set of letters on a 5 by 5 board so that its word score lands above or below a
 * player's score, as asked. The letters are brought to exactly 25, the words they can spell are
 * listed, and random attempts run until one is accepted or the limit is reached, when the best one
 * is returned. An attempt places words one by one, fills the gaps with leftover letters and scores
 * the board. Letter ids, counts and word lists are shared by the attempts, so prepareLetters has
 * to run before the lists are built.
 */
#include "match/AI_GenerateBoardController.h"

#include <utility>

namespace tallowmir {

namespace {
constexpr int kSize = 5;
constexpr int kLetters = kSize * kSize;

// Lengths other than 3 and 4 count as 10, which is right only because callers pass 3, 4 or 5.
int pointsOfLength(int length) { return length == 3 ? 3 : length == 4 ? 5 : 10; }

BotCell cellOf(bool vertical, int line, int index) { return vertical ? BotCell{index, line} : BotCell{line, index}; }

// Every segment of a length, rows 0 to 4 with each start in order, then the columns the same way.
std::vector<int> startsFor(int length) {
    std::vector<int> starts;
    // Length 5 gives start 0, length 4 gives 0 and 1, and length 3 gives 0, 1 and 2.
    for (int start = 0; start + length <= kSize; ++start) starts.push_back(start);
    return starts;
}
}  // namespace

// The id table has a place for every char16_t value, so any letter can index it without a range
// check; -1 marks a letter that is not in the current set.
AI_GenerateBoardController::AI_GenerateBoardController(const BotWordTables& words, std::u16string vowels,
                                                       std::u16string consonants,
                                                       platform::engine::Random& randomNumber, bool indexedLists)
    : words(words),
      vowels(std::move(vowels)),
      consonants(std::move(consonants)),
      randomNumber(randomNumber),
      idOfChar(0x10000, -1) {
    if (indexedLists) {
        pickList = std::make_unique<IndexedBotPickList>();
    } else {
        pickList = std::make_unique<PlainBotPickList>();
    }
}

// The last term is 0 for levels 0 to 2, so a player score of 40 gives 50. Level 3 adds 1 * 20 * 3
// and gives 110; level 4 adds 2 * 30 * 4 and gives 290.
int AI_GenerateBoardController::upperScoreBound(int playerScore, int level) {
    return playerScore + 10 + (level - 2) * (10 * level - 10) * level;
}

// The factors make the last term 0 for levels 0 to 3, so a player score of 40 gives 30. At level 4
// it is 2 * 30 * 1 * 4 = 240 and the bound falls to -210, which lets every lower score through.
int AI_GenerateBoardController::lowerScoreBound(int playerScore, int level) {
    return playerScore - 10 - (level - 2) * (10 * level - 10) * (level - 3) * level;
}

// Sorts a score into three cases without touching any state. With a player score of 40, level 2
// and more wanted, 45 is returned at once, while 60 is over the bound of 50 and only becomes the
// best. A score equal to the player's never ends the search in either direction.
AI_GenerateBoardController::AttemptVerdict AI_GenerateBoardController::judgeAttempt(int score, int bestScore,
                                                                                    int playerScore, bool wantMore,
                                                                                    int level) {
    if (wantMore) {
        if (playerScore < score && score <= upperScoreBound(playerScore, level)) return AttemptVerdict::RETURN_IT;
        // A board above the player always replaces the best; one at or below it only when higher.
        return score > bestScore || score > playerScore ? AttemptVerdict::MAKE_IT_BEST : AttemptVerdict::KEEP_BEST;
    }
    if (score >= playerScore) return AttemptVerdict::KEEP_BEST;
    if (score >= lowerScoreBound(playerScore, level)) return AttemptVerdict::RETURN_IT;
    // Too low, but on the wanted side: it beats a best at or above the player, else the lower one loses.
    return bestScore >= playerScore || score > bestScore ? AttemptVerdict::MAKE_IT_BEST : AttemptVerdict::KEEP_BEST;
}

// Gives each distinct letter a small id in order of first appearance: a, b, a makes a 0 and b 1,
// with counts 2 and 1. At most 25 letters may come in, because the ids index arrays of 25.
void AI_GenerateBoardController::prepareLetters(const std::vector<char16_t>& letters) {
    // Only the entries set by the last call are cleared, which spares a pass over all 65536.
    for (const char16_t symbol : symbols) idOfChar[symbol] = -1;
    symbols.clear();
    letterCounts.fill(0);
    for (const char16_t letter : letters) {
        if (idOfChar[letter] < 0) {
            idOfChar[letter] = static_cast<std::int8_t>(symbols.size());
            symbols.push_back(letter);
        }
        ++letterCounts[static_cast<std::size_t>(idOfChar[letter])];
    }
}

// Counts repeats: a word with the same letter twice needs a count of at least 2 for it.
bool AI_GenerateBoardController::isWordContainingLetters(const Word& word, int length,
                                                         const std::array<int, 25>& counts) const {
    std::array<int, 25> used{};
    for (int k = 0; k < length; ++k) {
        if (++used[word.ids[k]] > counts[word.ids[k]]) return false;
    }
    return true;
}

std::vector<AI_GenerateBoardController::Word> AI_GenerateBoardController::createWordsDictionaryFromLetters(
    int length, const std::array<int, 25>& counts) const {
    std::vector<Word> spelled;
    for (const auto& text : words.words(length)) {
        Word word;
        // The word keeps a pointer to the dictionary's string, not a copy, so that string must
        // outlive the lists.
        word.text = &text;
        bool known = true;
        for (int k = 0; k < length && known; ++k) {
            const int id = idOfChar[text[k]];
            known = id >= 0;
            // The 0 is only a filler: the loop ends on an unknown letter and the word is dropped
            // before its ids are used.
            word.ids[k] = static_cast<std::uint8_t>(known ? id : 0);
        }
        if (known && isWordContainingLetters(word, length, counts)) spelled.push_back(word);
    }
    return spelled;
}

// Keeps the indexes of words whose first, third and fifth letters are all of the given type. Those
// are the places where rows and columns 0, 2 and 4 cross, so words from one such list are likelier
// to agree there. It reads index 4 and so needs five-letter words.
std::vector<int> AI_GenerateBoardController::filterByLetterType(const std::vector<Word>& list,
                                                                const std::u16string& letterType) const {
    std::vector<int> items;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::u16string& text = *list[i].text;
        if (letterType.find(text[0]) != std::u16string::npos && letterType.find(text[2]) != std::u16string::npos &&
            letterType.find(text[4]) != std::u16string::npos) {
            items.push_back(static_cast<int>(i));
        }
    }
    return items;
}

// A word fits when it agrees with each letter already in the segment, and the letters still left
// can fill the gaps. It changes nothing; placeWordAndUpdateBoard relies on this check having
// passed.
bool AI_GenerateBoardController::isItPossibleToPlaceTheWord(const Attempt& attempt, const Word& word, int length,
                                                            const Segment& segment) const {
    std::array<int, 5> emptyAt{};
    int empties = 0;
    for (int k = 0; k < length; ++k) {
        const BotCell cell = cellOf(segment.vertical, segment.line, segment.start + k);
        const char16_t there = attempt.board[cell.row][cell.column];
        if (there == 0) {
            emptyAt[empties++] = k;
        } else if (there != (*word.text)[k]) {
            return false;
        }
    }
    // Every placement has to use up a letter, or the loop that draws words could place the same
    // one forever.
    if (empties == 0) return false;
    // Each empty cell's letter must be left, counting the same letter needed by earlier empty cells.
    for (int e = 0; e < empties; ++e) {
        const std::uint8_t id = word.ids[emptyAt[e]];
        // If a word needs the same letter in two empty cells and one is left, the second cell asks
        // for 2 and the word is refused.
        int needed = 1;
        for (int before = 0; before < e; ++before) needed += word.ids[emptyAt[before]] == id;
        if (needed > attempt.countLeft[id]) return false;
    }
    return true;
}

// Fills only the empty cells and takes each letter from both lettersLeft and countLeft, which must
// stay in step. Letters met on the board were paid for by an earlier word.
void AI_GenerateBoardController::placeWordAndUpdateBoard(Attempt& attempt, const Word& word, int length,
                                                         const Segment& segment) const {
    for (int k = 0; k < length; ++k) {
        const BotCell cell = cellOf(segment.vertical, segment.line, segment.start + k);
        char16_t& there = attempt.board[cell.row][cell.column];
        if (there != 0) continue;
        const char16_t letter = (*word.text)[k];
        there = letter;
        for (auto it = attempt.lettersLeft.begin(); it != attempt.lettersLeft.end(); ++it) {
            if (*it == letter) {
                attempt.lettersLeft.erase(it);
                break;
            }
        }
        --attempt.countLeft[word.ids[k]];
    }
}

// Draws words at random and puts each in the first open segment that takes it. Every round either
// uses up at least one letter or removes a word from the pick list, so the loop ends. The items
// are indexes into the list.
void AI_GenerateBoardController::placeFromList(Attempt& attempt, const std::vector<Word>& list,
                                               const std::vector<int>& items, int length,
                                               const std::vector<Segment>& segments) {
    // Only segments with an empty cell can take a word; they change only when a word is placed.
    std::vector<const Segment*> open;
    auto findOpen = [&] {
        open.clear();
        for (const auto& segment : segments) {
            for (int k = 0; k < length; ++k) {
                const BotCell cell = cellOf(segment.vertical, segment.line, segment.start + k);
                if (attempt.board[cell.row][cell.column] == 0) {
                    open.push_back(&segment);
                    break;
                }
            }
        }
    };
    findOpen();
    pickList->reset(items);
    while (!attempt.lettersLeft.empty() && pickList->size() > 0) {
        const int slot = pickList->slotAt(randomNumber.range(0, pickList->size()));
        const Word& word = list[static_cast<std::size_t>(pickList->item(slot))];
        // Every placement uses a letter left, so a word with none of them fits nowhere.
        bool usesALetterLeft = false;
        for (int k = 0; k < length && !usesALetterLeft; ++k) usesALetterLeft = attempt.countLeft[word.ids[k]] > 0;
        bool placed = false;
        for (std::size_t i = 0; usesALetterLeft && i < open.size(); ++i) {
            if (isItPossibleToPlaceTheWord(attempt, word, length, *open[i])) {
                placeWordAndUpdateBoard(attempt, word, length, *open[i]);
                // The new word may have filled its own segment and the last gap of crossing ones,
                // so the open list is built again.
                findOpen();
                placed = true;
                break;
            }
        }
        // A placed word may still fit another line later, so only words that fit nowhere are dropped.
        if (!placed) pickList->removeSlot(slot);
    }
}

// Fills the gaps row by row, in the order the letters were given. Letters and cells both number
// 25, so the board ends up full.
void AI_GenerateBoardController::fillBoardWithRemainingLetters(Attempt& attempt) const {
    std::size_t next = 0;
    for (auto& row : attempt.board) {
        for (char16_t& cell : row) {
            if (cell == 0 && next < attempt.lettersLeft.size()) cell = attempt.lettersLeft[next++];
        }
    }
    attempt.lettersLeft.clear();
}

AI_GenerateBoardController::Attempt AI_GenerateBoardController::runAttempt(const std::vector<char16_t>& letters) {
    Attempt attempt;
    attempt.lettersLeft = letters;
    // Each attempt works on its own copy of the counts, leaving the shared ones intact for the
    // next.
    attempt.countLeft = letterCounts;

    // One attempt in three starts with the words that have vowels at the crossings, which varies
    // the boards.
    const bool vowelsFirst = randomNumber.range(0, 3) == 0;
    const std::vector<int>& first = vowelsFirst ? vowel5 : consonant5;
    const std::vector<int>& second = vowelsFirst ? consonant5 : vowel5;
    placeFromList(attempt, words5, first, 5,
                  {{false, 0, 0}, {false, 2, 0}, {false, 4, 0}, {true, 0, 0}, {true, 2, 0}, {true, 4, 0}});
    // The lines in between come second and take words of the other type around the letters already
    // placed.
    placeFromList(attempt, words5, second, 5, {{false, 1, 0}, {false, 3, 0}, {true, 1, 0}, {true, 3, 0}});

    // The general passes go from long to short, since longer words score more. All lines and
    // starts are open here: 10 segments for length 5, 20 for length 4 and 30 for length 3.
    for (const int length : {5, 4, 3}) {
        std::vector<Segment> segments;
        for (const bool vertical : {false, true}) {
            for (int line = 0; line < kSize; ++line) {
                for (const int start : startsFor(length)) segments.push_back({vertical, line, start});
            }
        }
        if (length == 5) {
            placeFromList(attempt, words5, all5, 5, segments);
            continue;
        }
        const std::vector<Word>& list = length == 4 ? words4 : words3;
        std::vector<int> spelledFromLeft;
        for (std::size_t i = 0; i < list.size(); ++i) {
            // Checked against what the longer words left over, so a word that would need to borrow
            // a letter already on the board is not tried.
            if (isWordContainingLetters(list[i], length, attempt.countLeft)) {
                spelledFromLeft.push_back(static_cast<int>(i));
            }
        }
        placeFromList(attempt, list, spelledFromLeft, length, segments);
    }

    fillBoardWithRemainingLetters(attempt);
    attempt.score = calculateScorePointsFromBoard(attempt.board);
    return attempt;
}

BotBoard AI_GenerateBoardController::generateBoardWithWordsWithMoreOrLessPointsInRange(
    std::vector<char16_t> letters, int playerScore, bool wantMore, int level, const BotLetterWeights& weights) {
    // Extra letters are cut from the end and missing ones drawn by level, because an attempt needs
    // exactly one letter per cell.
    if (letters.size() > kLetters) letters.resize(kLetters);
    while (letters.size() < kLetters) letters.push_back(weights.chooseRandomLetterByLevel(randomNumber));

    prepareLetters(letters);
    words5 = createWordsDictionaryFromLetters(5, letterCounts);
    words4 = createWordsDictionaryFromLetters(4, letterCounts);
    words3 = createWordsDictionaryFromLetters(3, letterCounts);
    all5.clear();
    for (std::size_t i = 0; i < words5.size(); ++i) all5.push_back(static_cast<int>(i));
    consonant5 = filterByLetterType(words5, consonants);
    vowel5 = filterByLetterType(words5, vowels);

    BotBoard best{};
    int bestScore = 0;
    for (int number = 0; number < kAttempts; ++number) {
        Attempt attempt = runAttempt(letters);
        const int score = attempt.score;
        // The first board becomes the best whatever its score, so there is a filled board to
        // return even if every verdict is to keep the best.
        if (number == 0) {
            best = attempt.board;
            bestScore = score;
        }
        switch (judgeAttempt(score, bestScore, playerScore, wantMore, level)) {
            case AttemptVerdict::RETURN_IT:
                return attempt.board;
            case AttemptVerdict::MAKE_IT_BEST:
                best = attempt.board;
                bestScore = score;
                break;
            case AttemptVerdict::KEEP_BEST:
                break;
        }
    }
    return best;
}

// Scores 5 rows and 5 columns, each by its longest word alone: a row that is a five-letter word
// gives 10 and nothing more for shorter words inside it. Ten such lines make the highest total,
// 100.
int AI_GenerateBoardController::calculateScorePointsFromBoard(const BotBoard& board) const {
    int total = 0;
    for (const bool vertical : {false, true}) {
        for (int line = 0; line < kSize; ++line) {
            std::u16string letters(kSize, u'\0');
            for (int k = 0; k < kSize; ++k) {
                const BotCell cell = cellOf(vertical, line, k);
                letters[k] = board[cell.row][cell.column];
            }
            const std::u16string_view view(letters);
            if (words.contains(view)) {
                // Longer words are tested first, and the else chain stops at the first length that
                // matches.
                total += pointsOfLength(5);
            } else if (words.contains(view.substr(0, 4)) || words.contains(view.substr(1, 4))) {
                total += pointsOfLength(4);
            } else if (words.contains(view.substr(0, 3)) || words.contains(view.substr(1, 3)) ||
                       words.contains(view.substr(2, 3))) {
                total += pointsOfLength(3);
            }
        }
    }
    return total;
}

}  // namespace tallowmir
