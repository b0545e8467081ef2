/*
 * Checks how AI_GenerateBoardController rearranges a bot's letters into a board that scores above
 * or below a given player score. The score bounds and the verdict on a single attempt are static
 * functions, so plain tables cover them. The other tests feed the generator final boards played by
 * AI_Controller, or hand-made letter lists, and look at the board that comes back: its letters,
 * its score and the random draws it used. Random sources are seeded or scripted, so a failing case
 * can be repeated.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "match/AI_Controller.h"
#include "match/AI_GenerateBoardController.h"
#include "match/Board.h"
#include "match/IndexedBotWordSearch.h"
#include "platform/engine/SeededRandom.h"
#include "tests/match/BotTestSupport.h"

using namespace tallowmir;
using namespace tallowmir::bottest;
using Verdict = AI_GenerateBoardController::AttemptVerdict;

namespace {

// Takes its argument by value, so the caller's list keeps its order. After sorting, two lists are
// equal exactly when they hold the same letters the same number of times.
std::vector<char16_t> sorted(std::vector<char16_t> letters) {
    std::sort(letters.begin(), letters.end());
    return letters;
}

// Flattens row by row, so on a five-wide board the cell at row r, column c lands at index 5 * r +
// c. Tests that compare without sorting depend on this order.
std::vector<char16_t> lettersOf(const BotBoard& board) {
    std::vector<char16_t> letters;
    for (const auto& row : board) letters.insert(letters.end(), row.begin(), row.end());
    return letters;
}

// The bot's final boards from real matches on the small list.
std::vector<BotBoard> finalBoards(const BotWordTables& tables, int count) {
    // Bot and player draw from separate generators, seeded for example with 3 and 21, so the
    // player's letters do not shift the bot's own draws. Even seeds play to win and odd seeds do
    // not, which mixes both kinds of board.
    const IndexedBotWordSearch search(tables);
    const BotLetterWeights weights(kEnglish, sharesOf(tables, kEnglish), kMultipliers[2]);
    std::vector<BotBoard> boards;
    for (int seed = 1; seed <= count; ++seed) {
        platform::engine::SeededRandom random(static_cast<std::uint32_t>(seed));
        platform::engine::SeededRandom player(static_cast<std::uint32_t>(seed) * 7);
        AI_Controller bot(search, weights, random, 2);
        bot.wantToWin(seed % 2 == 0);
        // One move per cell. Moves 0, 2, ... 22 pass the bot a letter, and the odd moves and move
        // 24 call it without one: 12 turns with a letter and 13 without.
        for (int move = 0; move < 25; ++move) {
            if (move < 24 && move % 2 == 0) {
                bot.AI_Turn(std::u16string(1, kEnglish[static_cast<std::size_t>(player.range(0, 26))]));
            } else {
                bot.AI_Turn();
            }
        }
        boards.push_back(bot.getPlayBoard());
    }
    return boards;
}

class RebuildFixture : public ::testing::Test {
protected:
    // Must stay declared before weights: members are initialised in declaration order, and the
    // initialiser of weights reads this one.
    BotWordTables tables = smallEnglishTables();
    BotLetterWeights weights{kEnglish, sharesOf(tables, kEnglish), kMultipliers[1]};
};

}  // namespace

TEST(AI_GenerateBoardController, ToleranceByLevel) {
    struct Case {
        int level;
        int upper;
        int lower;
    };
    // For a player at 40, levels 0 to 2 allow 10 points either way. Level 3 raises only the upper
    // bound, to 40 + 70 = 110, and level 4 allows 250 both ways, so its lower bound goes negative.
    const Case cases[] = {{0, 50, 30}, {1, 50, 30}, {2, 50, 30}, {3, 110, 30}, {4, 290, -210}};
    for (const auto& c : cases) {
        EXPECT_EQ(AI_GenerateBoardController::upperScoreBound(40, c.level), c.upper) << c.level;
        EXPECT_EQ(AI_GenerateBoardController::lowerScoreBound(40, c.level), c.lower) << c.level;
    }
}

TEST(AI_GenerateBoardController, AttemptVerdicts) {
    struct Case {
        bool wantMore;
        int level;
        int player;
        int best;
        int score;
        Verdict verdict;
        const char* why;
    };
    // Wanting more, a score must be strictly above the player and within the upper bound to be
    // returned: at level 1 against 40, 51 misses the limit of 50 and can only become the best.
    // Wanting less, it must be strictly below the player and not under the lower bound: against
    // 30, 20 is returned but 15 is only compared with the best.
    const Case cases[] = {
        {true, 4, 40, 0, 41, Verdict::RETURN_IT, "just above the player"},
        {true, 4, 40, 0, 290, Verdict::RETURN_IT, "top of the level 4 range"},
        {true, 1, 40, 0, 51, Verdict::MAKE_IT_BEST, "above the range still beats a best below the player"},
        {true, 1, 40, 60, 55, Verdict::MAKE_IT_BEST, "any board above the player replaces the best"},
        {true, 1, 40, 20, 30, Verdict::MAKE_IT_BEST, "below the player but higher than the best"},
        {true, 1, 40, 30, 30, Verdict::KEEP_BEST, "a tie below the player keeps the earlier"},
        {true, 1, 40, 30, 40, Verdict::MAKE_IT_BEST, "equal to the player, higher than the best"},
        {true, 1, 40, 45, 40, Verdict::KEEP_BEST, "equal to the player never beats a best above it"},
        {false, 1, 30, 50, 25, Verdict::RETURN_IT, "just below the player"},
        {false, 1, 30, 50, 20, Verdict::RETURN_IT, "bottom of the range"},
        {false, 1, 30, 10, 30, Verdict::KEEP_BEST, "equal to the player is never taken"},
        {false, 1, 30, 10, 45, Verdict::KEEP_BEST, "above the player is never taken"},
        {false, 1, 30, 10, 15, Verdict::MAKE_IT_BEST, "too low: the higher of two too-low boards"},
        {false, 1, 30, 15, 10, Verdict::KEEP_BEST, "too low and lower than the best"},
        {false, 1, 30, 15, 15, Verdict::KEEP_BEST, "a tie keeps the earlier"},
        {false, 1, 30, 50, 5, Verdict::MAKE_IT_BEST, "below the player always beats a best above it"},
        {false, 1, 30, 30, 0, Verdict::MAKE_IT_BEST, "below the player always beats a best equal to it"},
        {false, 4, 40, 60, -300, Verdict::MAKE_IT_BEST, "level 4 range"},
        {false, 4, 40, 60, 0, Verdict::RETURN_IT, "level 4 accepts far below"},
    };
    for (const auto& c : cases) {
        // The arguments go in as score, best, player, the reverse of the row order above. All
        // three are ints, so a swap would still compile.
        EXPECT_EQ(AI_GenerateBoardController::judgeAttempt(c.score, c.best, c.player, c.wantMore, c.level), c.verdict)
            << c.why;
    }
}

TEST_F(RebuildFixture, CandidateIsAlwaysARearrangementOfTheBotsLetters) {
    int changed = 0;
    for (const BotBoard& real : finalBoards(tables, 12)) {
        for (const bool wantMore : {true, false}) {
            for (const int player : {0, 20, 45, 100}) {
                platform::engine::SeededRandom own(static_cast<std::uint32_t>(player + wantMore));
                AI_GenerateBoardController generator(tables, u"aeiouy", u"bcdfghjklmnpqrstvwxz", own);
                const BotBoard candidate = generator.generateBoardWithWordsWithMoreOrLessPointsInRange(
                    lettersOf(real), player, wantMore, 1, weights);
                ASSERT_EQ(sorted(lettersOf(candidate)), sorted(lettersOf(real)));
                changed += candidate != real;
            }
        }
    }
    // A generator that handed its input straight back would pass the letter comparison, so at
    // least one candidate has to differ from the real board.
    EXPECT_GT(changed, 0);
}

TEST_F(RebuildFixture, PlainAndIndexedListsBuildTheSameBoardsForASeed) {
    for (const BotBoard& real : finalBoards(tables, 15)) {
        for (const bool wantMore : {true, false}) {
            for (int level = 0; level < 5; ++level) {
                platform::engine::SeededRandom ownA(99), ownB(99);
                AI_GenerateBoardController plain(tables, u"aeiouy", u"bcdfghjklmnpqrstvwxz", ownA, false);
                AI_GenerateBoardController indexed(tables, u"aeiouy", u"bcdfghjklmnpqrstvwxz", ownB, true);
                // Twice in a row, so that state left over from one call cannot hide.
                for (const int player : {25, 60}) {
                    const BotBoard a = plain.generateBoardWithWordsWithMoreOrLessPointsInRange(
                        lettersOf(real), player, wantMore, level, weights);
                    const BotBoard b = indexed.generateBoardWithWordsWithMoreOrLessPointsInRange(
                        lettersOf(real), player, wantMore, level, weights);
                    ASSERT_EQ(a, b) << "level " << level << " wantMore " << wantMore;
                }
                // Equal next draws show that both generators left their random source in the same
                // state. An extra draw in one of them would be caught here even if the boards
                // matched.
                EXPECT_EQ(ownA.range(0, 1 << 30), ownB.range(0, 1 << 30));
            }
        }
    }
}

TEST_F(RebuildFixture, LetterListIsCutOrPaddedToTwentyFive) {
    platform::engine::SeededRandom own(3);
    AI_GenerateBoardController generator(tables, u"aeiouy", u"bcdfghjklmnpqrstvwxz", own);
    // Five letters leave twenty cells to pad. The padding letters are not fixed here, only that no
    // cell stays empty and each given letter survives.
    const std::vector<char16_t> few = {u's', u't', u'a', u'r', u'e'};
    const auto padded =
        lettersOf(generator.generateBoardWithWordsWithMoreOrLessPointsInRange(few, 10, true, 0, weights));
    EXPECT_EQ(std::count(padded.begin(), padded.end(), u'\0'), 0);
    for (const char16_t letter : few) EXPECT_GE(std::count(padded.begin(), padded.end(), letter), 1);

    // The five extra letters come last, so a cut that keeps the first 25 leaves no z at all.
    std::vector<char16_t> many(25, u'q');
    many.insert(many.end(), 5, u'z');
    const auto cut = lettersOf(generator.generateBoardWithWordsWithMoreOrLessPointsInRange(many, 10, true, 0, weights));
    EXPECT_EQ(cut, std::vector<char16_t>(25, u'q'));
}

TEST_F(RebuildFixture, LettersThatSpellNothingAreLaidOutRowByRowAfterTwentyAttempts) {
    std::vector<char16_t> letters;
    for (int i = 0; i < 25; ++i) letters.push_back(i % 2 == 0 ? u'q' : u'z');
    for (const bool wantMore : {true, false}) {
        // A new source for each direction, because the recorded calls must be those of a single
        // run.
        ScriptedRandom own;
        AI_GenerateBoardController generator(tables, u"aeiouy", u"bcdfghjklmnpqrstvwxz", own);
        // Every attempt scores 0, which no range around a player at 30 (or 0, when losing) accepts.
        const BotBoard board = generator.generateBoardWithWordsWithMoreOrLessPointsInRange(letters, wantMore ? 30 : 0,
                                                                                           wantMore, 2, weights);
        // Compared without sorting: the letters must lie in the order given, index 7 at row 1,
        // column 2.
        EXPECT_EQ(lettersOf(board), letters);
        // With no word to draw, each attempt draws only which lattice list comes first.
        EXPECT_EQ(own.calls, (std::vector<std::pair<int, int>>(20, {0, 3})));
    }
}

TEST_F(RebuildFixture, OwnScoringAgreesWithTheMatchOnFullBoards) {
    WordTable three, four, five;
    for (const auto& w : tables.words(3)) three.add(w);
    for (const auto& w : tables.words(4)) four.add(w);
    for (const auto& w : tables.words(5)) five.add(w);
    const WordTables matchTables{three, four, five};
    platform::engine::SeededRandom own(5);
    AI_GenerateBoardController generator(tables, u"aeiouy", u"bcdfghjklmnpqrstvwxz", own);
    int scored = 0;
    for (const BotBoard& real : finalBoards(tables, 10)) {
        for (const int player : {10, 70}) {
            const BotBoard candidate =
                generator.generateBoardWithWordsWithMoreOrLessPointsInRange(lettersOf(real), player, true, 4, weights);
            for (const BotBoard& board : {real, candidate}) {
                Board fresh;
                for (int r = 0; r < 5; ++r)
                    for (int c = 0; c < 5; ++c)
                        fresh.placeLetter(CharPos(board[r][c], GridPosition{float(r), float(c)}));
                fresh.checkFullBoardForWords(matchTables);
                EXPECT_EQ(generator.calculateScorePointsFromBoard(board), fresh.getScore());
                // Counts boards with a positive score, so that agreement on zeros alone cannot
                // pass. Ten boards, two player scores and two boards each make 40 comparisons.
                scored += fresh.getScore() > 0;
            }
        }
    }
    EXPECT_GT(scored, 10);
}
