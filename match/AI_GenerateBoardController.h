#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "match/BotBoard.h"
#include "match/BotLetterWeights.h"
#include "match/BotPickList.h"
#include "match/BotWordTables.h"
#include "platform/engine/Random.h"

namespace tallowmir {

// Lays the bot's 25 letters out afresh at the end of a match, aiming at a score just above (or below) the
// player's: 5-letter words on a lattice of alternate lines first, then free 5-, 4- and 3-letter words, then
// the leftover letters. Every candidate is a rearrangement of exactly those letters.
class AI_GenerateBoardController {
public:
    static constexpr int kAttempts = 20;

    // What one attempt's board does to the search.
    enum class AttemptVerdict { RETURN_IT, MAKE_IT_BEST, KEEP_BEST };

    // randomNumber is the rebuild's own generator, kept for the whole run.
    AI_GenerateBoardController(const BotWordTables& words, std::u16string vowels, std::u16string consonants,
                               platform::engine::Random& randomNumber, bool indexedLists = true);

    // Missing letters (fewer than 25) are made up with weights; extra ones are cut.
    BotBoard generateBoardWithWordsWithMoreOrLessPointsInRange(std::vector<char16_t> letters, int playerScore,
                                                               bool wantMore, int level,
                                                               const BotLetterWeights& weights);

    // Each row, then each column, scores its longest listed word: all five letters, the first or the last
    // four, or letters 1-3, 2-4, 3-5, the first found counting.
    int calculateScorePointsFromBoard(const BotBoard& board) const;

    // The accepted scores of a rebuilt board, by level: (player, upper] when winning, [lower, player)
    // when losing.
    static int upperScoreBound(int playerScore, int level);
    static int lowerScoreBound(int playerScore, int level);
    // The verdict on an attempt scoring score, the best board so far scoring bestScore.
    static AttemptVerdict judgeAttempt(int score, int bestScore, int playerScore, bool wantMore, int level);

private:
    struct Word {
        const std::u16string* text = nullptr;
        std::array<std::uint8_t, 5> ids{};
    };
    struct Segment {
        bool vertical = false;
        int line = 0;
        int start = 0;
    };
    struct Attempt {
        BotBoard board{};
        std::vector<char16_t> lettersLeft;
        std::array<int, 25> countLeft{};
        int score = 0;
    };

    void prepareLetters(const std::vector<char16_t>& letters);
    std::vector<Word> createWordsDictionaryFromLetters(int length, const std::array<int, 25>& counts) const;
    bool isWordContainingLetters(const Word& word, int length, const std::array<int, 25>& counts) const;
    std::vector<int> filterByLetterType(const std::vector<Word>& words, const std::u16string& letterType) const;
    Attempt runAttempt(const std::vector<char16_t>& letters);
    void placeFromList(Attempt& attempt, const std::vector<Word>& words, const std::vector<int>& items, int length,
                       const std::vector<Segment>& segments);
    bool isItPossibleToPlaceTheWord(const Attempt& attempt, const Word& word, int length, const Segment& segment) const;
    void placeWordAndUpdateBoard(Attempt& attempt, const Word& word, int length, const Segment& segment) const;
    void fillBoardWithRemainingLetters(Attempt& attempt) const;

    const BotWordTables& words;
    const std::u16string vowels;
    const std::u16string consonants;
    platform::engine::Random& randomNumber;
    std::unique_ptr<BotPickList> pickList;

    // Per call: the distinct letters, their ids by character, their counts and the words they spell.
    std::vector<char16_t> symbols;
    std::vector<std::int8_t> idOfChar;
    std::array<int, 25> letterCounts{};
    std::vector<Word> words5, words4, words3;
    std::vector<int> all5, consonant5, vowel5;
};

}  // namespace tallowmir
