/*
 * Plays the bot through whole matches on a 5 by 5 board and checks what it places, which words it
 * plans and how it uses random numbers. AI_Turn() with a letter places the opponent's letter;
 * without one the bot chooses its own and reports it to the listener. The real board holds placed
 * letters, while the virtual words describe what the bot is aiming for. Fixed seeds make each
 * match repeatable, and a scripted generator exposes the exact sequence of draws. Word tables,
 * search and weights are shared between bots, but each bot has its own random source.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>

#include "match/AI_Controller.h"
#include "match/IndexedBotWordSearch.h"
#include "match/PlainBotWordSearch.h"
#include "platform/engine/SeededRandom.h"
#include "platform/engine/TextEncoding.h"
#include "tests/match/BotTestSupport.h"
#include "tests/support/LogCapture.h"

using namespace tallowmir;
using namespace tallowmir::bottest;

namespace {

// A cell that holds 0 is empty.
int lettersOn(const BotBoard& board) {
    int count = 0;
    for (const auto& row : board)
        count += static_cast<int>(std::count_if(row.begin(), row.end(), [](char16_t c) { return c != 0; }));
    return count;
}

// Counts planned words whether finished or not, because the budget is charged when a word is
// planned.
int fiveLetterWords(const AI_Controller& bot) {
    const auto& words = bot.getVirtualWords();
    return static_cast<int>(
        std::count_if(words.begin(), words.end(), [](const auto& w) { return w.wordToBuild.size() == 5; }));
}

// A whole practice match from the bot's side: 12 letters of the player's, 12 of its own, then its last one.
struct MatchLog {
    // Entry i is the state after move i, so neighbouring entries differ by exactly one turn.
    std::vector<BotBoard> boards;
    // Only the texts of the planned words are kept, in planning order.
    std::vector<std::vector<std::u16string>> plans;
};

MatchLog playMatch(AI_Controller& bot, std::uint32_t playerSeed, RecordingListener* listener = nullptr,
                   const std::u16string& alphabet = kEnglish) {
    platform::engine::SeededRandom player(playerSeed);
    MatchLog log;
    for (int move = 0; move < 25; ++move) {
        // Even moves below 24 give the bot a player's letter, 12 in all. The 12 odd moves and move
        // 24 are the bot's own, which makes 13 choices and 25 letters.
        if (move < 24 && move % 2 == 0) {
            const char16_t letter =
                alphabet[static_cast<std::size_t>(player.range(0, static_cast<int>(alphabet.size())))];
            // The letter is handed over in upper case although the boards hold lower case, so each
            // match also covers the conversion.
            bot.AI_Turn(std::u16string(1, platform::engine::toUpperChar(letter)));
        } else {
            bot.AI_Turn();
        }
        log.boards.push_back(bot.getPlayBoard());
        std::vector<std::u16string> plan;
        for (const auto& word : bot.getVirtualWords()) plan.push_back(word.wordToBuild);
        log.plans.push_back(plan);
        if (listener != nullptr) {
            // Each turn must report exactly once, either as placed or as chosen, so the two counts
            // together equal the moves played.
            EXPECT_EQ(listener->placed + static_cast<int>(listener->chosen.size()), move + 1);
        }
    }
    return log;
}

class BotFixture : public ::testing::Test {
protected:
    // Members are built in the order they are declared, and both the search and the shares are
    // made from these tables, so the tables have to stay first.
    BotWordTables tables = smallEnglishTables();
    IndexedBotWordSearch search{tables};
    std::vector<float> shares = sharesOf(tables, kEnglish);

    // The level indexes kMultipliers directly; callers pass 0 to 4.
    BotLetterWeights weightsFor(int level) const { return BotLetterWeights(kEnglish, shares, kMultipliers[level]); }
};

}  // namespace

TEST_F(BotFixture, WholeMatchFillsEveryCellOnceAtEveryLevelAndWish) {
    for (int level = 0; level < 5; ++level) {
        for (const bool wish : {false, true}) {
            for (std::uint32_t seed = 1; seed <= 20; ++seed) {
                const BotLetterWeights weights = weightsFor(level);
                platform::engine::SeededRandom random(seed);
                AI_Controller bot(search, weights, random, level);
                bot.wantToWin(wish);
                // Read after wantToWin(), which sets the budget, and before the first move, which
                // may already spend some of it.
                const int budget = bot.fiveLetterWordsLeft();
                RecordingListener listener;
                bot.setListener(&listener);
                // The player's letters come from a different seed than the bot's own draws, so the
                // two sequences are not copies of each other.
                const MatchLog log = playMatch(bot, seed * 31, &listener);

                const std::string where = "level " + std::to_string(level) + " wish " + std::to_string(wish) +
                                          " seed " + std::to_string(seed);
                // One new letter per move and none ever moved: each board extends the one before.
                for (std::size_t move = 0; move < log.boards.size(); ++move) {
                    // Stops on the first wrong count, since comparing with the previous board
                    // makes little sense after that.
                    ASSERT_EQ(lettersOn(log.boards[move]), static_cast<int>(move) + 1) << where;
                    if (move == 0) continue;
                    for (int r = 0; r < 5; ++r)
                        for (int c = 0; c < 5; ++c)
                            if (log.boards[move - 1][r][c] != 0) {
                                ASSERT_EQ(log.boards[move][r][c], log.boards[move - 1][r][c]) << where;
                            }
                }
                EXPECT_EQ(listener.placed, 12) << where;
                // An assertion, unlike the line above, but for the same split: 12 letters from the
                // player, 13 from the bot.
                ASSERT_EQ(listener.chosen.size(), 13u) << where;
                // The plan holds every real letter; each planned word lies on the plan along its cells.
                const BotBoard& real = bot.getPlayBoard();
                const BotBoard& plan = bot.getVirtualBoard();
                // All 25 cells are filled by now, so this also proves that no planned letter
                // remains on the virtual board where another letter was really placed.
                for (int r = 0; r < 5; ++r)
                    for (int c = 0; c < 5; ++c) EXPECT_EQ(plan[r][c], real[r][c]) << where;
                EXPECT_LE(fiveLetterWords(bot), budget) << where;
                // The budget falls by one for each five-letter word planned and is not given back
                // if the word is never finished.
                EXPECT_EQ(bot.fiveLetterWordsLeft(), budget - fiveLetterWords(bot)) << where;
                for (const auto& word : bot.getVirtualWords()) {
                    EXPECT_TRUE(tables.contains(word.wordToBuild)) << where;
                    bool allDone = true;
                    for (std::size_t i = 0; i < word.characterPositions.size(); ++i) {
                        const BotCell cell = word.characterPositions[i];
                        const bool there = real[cell.row][cell.column] == word.wordToBuild[i];
                        // The flag must agree with the real board in both directions: set when the
                        // letter is there, and clear when the cell holds some other letter.
                        EXPECT_EQ(word.isCharacterDone[i], there) << where;
                        allDone = allDone && there;
                    }
                    // A word counts as done only when each of its letters is in place; a single
                    // cell lost to another letter leaves it unfinished.
                    EXPECT_EQ(word.isDone, allDone) << where;
                }
            }
        }
    }
}

TEST_F(BotFixture, TwoBotsShareTheTwentyFourCommonLetters) {
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        // The offset of 3 always gives the two bots different levels, for example 1 and 4 for seed
        // 1.
        const BotLetterWeights weightsA = weightsFor(seed % 5), weightsB = weightsFor((seed + 3) % 5);
        platform::engine::SeededRandom randomA(seed), randomB(seed + 100);
        AI_Controller a(search, weightsA, randomA, static_cast<int>(seed % 5));
        AI_Controller b(search, weightsB, randomB, static_cast<int>((seed + 3) % 5));
        a.wantToWin(seed % 2 == 0);
        b.wantToWin(seed % 3 == 0);
        RecordingListener listenerA, listenerB;
        a.setListener(&listenerA);
        b.setListener(&listenerB);
        std::u16string common;
        for (int round = 0; round < 24; ++round) {
            // The bots take turns choosing, and the seed decides who begins: with seed 1, b
            // chooses in round 0 and a in round 1. Over 24 rounds each chooses 12 times.
            const bool aChooses = (round + static_cast<int>(seed)) % 2 == 0;
            AI_Controller& chooser = aChooses ? a : b;
            AI_Controller& placer = aChooses ? b : a;
            chooser.AI_Turn();
            // The letter is read after the chooser's turn, because the listener only learns it
            // then. It arrives in upper case and is passed on like that.
            const char16_t letter = (aChooses ? listenerA : listenerB).chosen.back();
            placer.AI_Turn(std::u16string(1, letter));
            common.push_back(platform::engine::toLowerChar(letter));
        }
        // The last letter is private: each bot chooses its own for its 25th cell, and the other
        // never receives it.
        a.AI_Turn();
        b.AI_Turn();
        auto withoutLast = [](const AI_Controller& bot, char16_t last) {
            std::vector<char16_t> letters = bot.getAllCharsOnboard();
            // Removes one occurrence only, as the same letter may also be among the common ones.
            // The bot has just placed it, so the search must find it; erasing at end() would be
            // undefined.
            letters.erase(std::find(letters.begin(), letters.end(), platform::engine::toLowerChar(last)));
            std::sort(letters.begin(), letters.end());
            return letters;
        };
        std::vector<char16_t> expected(common.begin(), common.end());
        // Both sides are sorted because the bots put the same letters on different cells, so only
        // the collection can match and not its order.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(lettersOn(a.getPlayBoard()), 25);
        EXPECT_EQ(lettersOn(b.getPlayBoard()), 25);
        EXPECT_EQ(withoutLast(a, listenerA.chosen.back()), expected) << seed;
        EXPECT_EQ(withoutLast(b, listenerB.chosen.back()), expected) << seed;
    }
}

TEST_F(BotFixture, PlainAndIndexedSearchPlayTheSameMatchForASeed) {
    const PlainBotWordSearch plain(tables);
    for (int level = 0; level < 5; ++level) {
        for (std::uint32_t seed = 100; seed < 130; ++seed) {
            const BotLetterWeights weights = weightsFor(level);
            // Equal seeds give both bots the same numbers. The matches agree only if both searches
            // offer the same candidates in the same order, since one extra or missing draw would
            // shift all the later ones.
            platform::engine::SeededRandom randomA(seed), randomB(seed);
            AI_Controller a(plain, weights, randomA, level);
            AI_Controller b(search, weights, randomB, level);
            a.wantToWin(seed % 2 == 0);
            b.wantToWin(seed % 2 == 0);
            const MatchLog logA = playMatch(a, seed);
            const MatchLog logB = playMatch(b, seed);
            ASSERT_EQ(logA.boards, logB.boards) << "level " << level << " seed " << seed;
            // The plans are compared as well, because a different plan need not show on the board
            // straight away.
            ASSERT_EQ(logA.plans, logB.plans) << "level " << level << " seed " << seed;
        }
    }
}

TEST_F(BotFixture, PlayerLettersServeThePlannedWordBeforeAnythingElse) {
    // One 5-letter word only: the first letter plans it, the others then land on its cells.
    const BotWordTables only({}, {}, {u"heart"});
    const IndexedBotWordSearch onlySearch(only);
    const BotLetterWeights weights = weightsFor(2);
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        platform::engine::SeededRandom random(seed);
        AI_Controller bot(onlySearch, weights, random, 2);
        // Needed before the first move: a bot whose wish is never set has no budget for
        // five-letter words and could not plan the only word there is.
        bot.wantToWin(true);
        bot.AI_Turn(u"a");
        ASSERT_EQ(bot.getVirtualWords().size(), 1u);
        const CharacterDataInAI_Board& word = bot.getVirtualWords()[0];
        EXPECT_EQ(word.wordToBuild, u"heart");
        // The mixed case shows that upper and lower case letters both serve the plan. The order
        // differs from the word's too, so each letter must be matched to its own cell.
        for (const char16_t letter : std::u16string(u"THer")) bot.AI_Turn(std::u16string(1, letter));
        const BotBoard& board = bot.getPlayBoard();
        for (std::size_t i = 0; i < 5; ++i) {
            // The word is fetched again instead of using the reference above, which may no longer
            // be valid after further turns.
            const BotCell cell = bot.getVirtualWords()[0].characterPositions[i];
            EXPECT_EQ(board[cell.row][cell.column], u"heart"[i]) << seed;
        }
        EXPECT_TRUE(bot.getVirtualWords()[0].isDone);
        // Winning gives a budget of 100, and the one planned word has used 1 of it.
        EXPECT_EQ(bot.fiveLetterWordsLeft(), 99);
        // No word can take a 'z': it goes to a free cell off the word.
        bot.AI_Turn(u"z");
        // Five letters of the word and the z make six. The plan still has one word, so the z
        // started nothing new.
        EXPECT_EQ(lettersOn(bot.getPlayBoard()), 6);
        EXPECT_EQ(bot.getVirtualWords().size(), 1u);
    }
}

TEST_F(BotFixture, PlayerLetterGoesToANeededCellThenToANewWordThenAnywhere) {
    // Counts how often each of the three outcomes occurs, so the test cannot pass without having
    // seen them all.
    int needed = 0, newWord = 0, anywhere = 0;
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        const BotLetterWeights weights = weightsFor(seed % 5);
        platform::engine::SeededRandom random(seed);
        platform::engine::SeededRandom player(seed + 77);
        AI_Controller bot(search, weights, random, static_cast<int>(seed % 5));
        bot.wantToWin(seed % 2 == 0);
        for (int move = 0; move < 24; ++move) {
            if (move % 2 == 1) {
                bot.AI_Turn();
                continue;
            }
            const char16_t letter = kEnglish[static_cast<std::size_t>(player.range(0, 26))];
            // Collects the empty cells where a planned word still waits for this letter. The
            // lambda reads the bot's current state, so it has to be called before the turn to tell
            // what was needed then.
            auto cellsNeeding = [&](std::size_t fromWord) {
                std::vector<BotCell> cells;
                const auto& words = bot.getVirtualWords();
                for (std::size_t w = fromWord; w < words.size(); ++w) {
                    for (std::size_t i = 0; i < words[w].characterPositions.size(); ++i) {
                        const BotCell cell = words[w].characterPositions[i];
                        if (words[w].wordToBuild[i] == letter && !words[w].isCharacterDone[i] &&
                            bot.getPlayBoard()[cell.row][cell.column] == 0) {
                            cells.push_back(cell);
                        }
                    }
                }
                return cells;
            };
            const std::vector<BotCell> before = cellsNeeding(0);
            const std::size_t wordsBefore = bot.getVirtualWords().size();
            // A copy, not a reference: the board has to be compared with its state before the
            // turn.
            const BotBoard boardBefore = bot.getPlayBoard();
            bot.AI_Turn(std::u16string(1, letter));
            BotCell placed;
            for (int r = 0; r < 5; ++r)
                for (int c = 0; c < 5; ++c)
                    if (boardBefore[r][c] != bot.getPlayBoard()[r][c]) placed = {r, c};
            // The one cell that changed between the two boards is where the letter went.
            ASSERT_EQ(bot.getPlayBoard()[placed.row][placed.column], letter);
            // The cases follow the bot's order of preference. If any cell was waiting for the
            // letter, it must go to one of those and no new word may be planned.
            if (!before.empty()) {
                ++needed;
                EXPECT_NE(std::find(before.begin(), before.end(), placed), before.end()) << seed << " move " << move;
                EXPECT_EQ(bot.getVirtualWords().size(), wordsBefore);
            } else if (bot.getVirtualWords().size() > wordsBefore) {
                ++newWord;
                // A new word is added at the end of the list, and it must use the letter at the
                // very cell where it was placed, not merely contain it somewhere.
                const auto& planned = bot.getVirtualWords().back();
                bool onNewWord = false;
                for (std::size_t i = 0; i < planned.characterPositions.size(); ++i) {
                    onNewWord =
                        onNewWord || (planned.characterPositions[i] == placed && planned.wordToBuild[i] == letter);
                }
                EXPECT_TRUE(onNewWord) << seed << " move " << move;
            } else {
                // Neither needed nor the start of a new word, so the cell itself is not checked
                // here.
                ++anywhere;
            }
        }
    }
    // Every branch was taken.
    EXPECT_GT(needed, 0);
    EXPECT_GT(newWord, 0);
    EXPECT_GT(anywhere, 0);
}

TEST_F(BotFixture, EachNewWordCrossesThePreviousOneWhileThePlanIsYoung) {
    // Every string over three letters is a word, so the bot plans a word on nearly every move.
    std::vector<std::u16string> all[3];
    const std::u16string abc = u"abc";
    for (int length = 3; length <= 5; ++length) {
        int combinations = 1;
        for (int i = 0; i < length; ++i) combinations *= 3;
        // Counts through all 27, 81 or 243 strings by reading n in base three, lowest digit first.
        // For length 3, n = 5 gives the digits 2, 1, 0 and so the word "cba".
        for (int n = 0; n < combinations; ++n) {
            std::u16string word;
            for (int i = 0, rest = n; i < length; ++i, rest /= 3) word.push_back(abc[rest % 3]);
            all[length - 3].push_back(word);
        }
    }
    const BotWordTables everything(all[0], all[1], all[2]);
    const IndexedBotWordSearch everySearch(everything);
    const BotLetterWeights weights(abc, {40.0f, 35.0f, 25.0f}, 1.0f);
    int laterRepeats = 0;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        platform::engine::SeededRandom random(seed);
        AI_Controller bot(everySearch, weights, random, 2);
        bot.wantToWin(seed % 2 == 0);
        // The player's letters are limited to the same three, since a letter outside the tables
        // could not be part of any word.
        playMatch(bot, seed + 1000, nullptr, abc);
        const auto& words = bot.getVirtualWords();
        // Compares neighbours among the first nine planned words, which must alternate between
        // rows and columns.
        for (std::size_t k = 1; k < words.size() && k <= 8; ++k) {
            EXPECT_NE(words[k].isVertical, words[k - 1].isVertical) << "seed " << seed << " word " << k;
        }
        // The comparison is evaluated before the addition, so this adds 1 for each pair with the
        // same direction.
        for (std::size_t k = 9; k < words.size(); ++k) laterRepeats += words[k].isVertical == words[k - 1].isVertical;
    }
    EXPECT_GT(laterRepeats, 0) << "from the tenth word on, orientations may repeat";
}

TEST_F(BotFixture, FiveLetterBudgetFollowsLevelAndWish) {
    struct Case {
        int level;
        bool wish;
        int budget;
    };
    // Without the wish the budget grows with the level, from 1 to 100. With it, the budget is 100
    // even at level 0.
    const Case cases[] = {
        {0, false, 1}, {1, false, 2}, {2, false, 4}, {3, false, 5}, {4, false, 100}, {0, true, 100}, {3, true, 100},
    };
    const BotLetterWeights weights = weightsFor(0);
    for (const auto& c : cases) {
        platform::engine::SeededRandom random(1);
        AI_Controller bot(search, weights, random, c.level);
        // Capturing starts just before wantToWin(), so the warning must come from that call and
        // not from building the bot.
        tests::LogCapture log;
        bot.wantToWin(c.wish);
        EXPECT_EQ(bot.fiveLetterWordsLeft(), c.budget) << c.level;
        EXPECT_TRUE(log.contains(platform::engine::LogLevel::Warning,
                                 "AI difficulty is <color=green>" + std::to_string(c.level)));
    }
    // A level outside the table keeps the budget; a bot whose wish is never set plans no 5-letter word.
    platform::engine::SeededRandom random(3);
    AI_Controller odd(search, weights, random, 7);
    odd.wantToWin(true);
    // The wish alone does not grant the 100: with an unknown level the bot stays at its starting
    // budget of 0.
    EXPECT_EQ(odd.fiveLetterWordsLeft(), 0);
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        platform::engine::SeededRandom r(seed);
        AI_Controller unset(search, weights, r, 2);
        playMatch(unset, seed);
        EXPECT_EQ(fiveLetterWords(unset), 0) << seed;
    }
    // Level 0 without the wish: one 5-letter word at most, then it plans 4 letters.
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        platform::engine::SeededRandom r(seed);
        AI_Controller low(search, weights, r, 0);
        low.wantToWin(false);
        playMatch(low, seed);
        EXPECT_LE(fiveLetterWords(low), 1) << seed;
    }
}

TEST(AI_Controller, DrawsComeInTheOrderOfTheRules) {
    // Two letters of equal weight and one word: every slot fits it, with the forced letter at any position.
    const BotWordTables tables({}, {}, {u"aaaaa"});
    const PlainBotWordSearch search(tables);
    const BotLetterWeights weights(u"ab", {50.0f, 50.0f}, 1.0f);
    ScriptedRandom random;
    AI_Controller bot(search, weights, random, 2);
    bot.wantToWin(true);
    RecordingListener listener;
    bot.setListener(&listener);

    bot.AI_Turn();
    // The expected calls are pairs of lower and upper bound, written in the order the bot must
    // make them. A change in that order would alter every match played from a seed.
    std::vector<std::pair<int, int>> expected;
    // Ten slots are five rows and five columns. Two draws for each and two at the end make 22
    // calls.
    for (int slot = 0; slot < 10; ++slot) {
        // Both letters weigh 50, and the total of 100 appears in the draw as 10000, so the weights
        // are scaled by 100.
        expected.push_back({0, 10000});  // the slot's letter by level: 'a'
        expected.push_back({0, 5});      // the word, once per position the forced letter can take
    }
    expected.push_back({0, 10});     // the slot: row 0 is the first
    // The five empty cells all want an 'a' of weight 50: 5 * 50 = 250, which scales to 25000.
    expected.push_back({0, 25000});  // one of the five needed cells, by level
    EXPECT_EQ(random.calls, expected);
    EXPECT_EQ(listener.chosen, u"A");
    // The first choice at each draw leads to row 0 and its first cell, so the word lies
    // horizontally.
    EXPECT_EQ(bot.getPlayBoard()[0][0], u'a');
    ASSERT_EQ(bot.getVirtualWords().size(), 1u);
    EXPECT_FALSE(bot.getVirtualWords()[0].isVertical);

    // No word has a 'b': no slot of 5, 4 or 3 letters has a candidate, none of them draws, and the only
    // draw is the free cell, among the 24 left.
    random.calls.clear();
    bot.AI_Turn(u"B");
    EXPECT_EQ(random.calls, (std::vector<std::pair<int, int>>{{0, 24}}));
    // Free cells are counted along the rows, and with (0,0) taken the first is (0,1). That cell
    // belongs to the planned word, so a letter without a use may spoil a plan.
    EXPECT_EQ(bot.getPlayBoard()[0][1], u'b');
    EXPECT_EQ(listener.placed, 1);
}

TEST_F(BotFixture, EmptyLetterMakesTheBotChoose) {
    const BotLetterWeights weights = weightsFor(1);
    // The second value has length 1 and holds a zero character, so testing for an empty string
    // alone would not recognise it.
    for (const std::u16string& letter : {std::u16string(), std::u16string(1, u'\0')}) {
        platform::engine::SeededRandom random(5);
        AI_Controller bot(search, weights, random, 1);
        RecordingListener listener;
        bot.setListener(&listener);
        bot.AI_Turn(letter);
        // Nothing may be reported as placed, because the turn counts as the bot's own choice.
        EXPECT_EQ(listener.placed, 0);
        ASSERT_EQ(listener.chosen.size(), 1u);
        // Reported upper case, placed lower case.
        const auto chars = bot.getAllCharsOnboard();
        EXPECT_EQ(std::count(chars.begin(), chars.end(), platform::engine::toLowerChar(listener.chosen[0])), 1);
    }
}

TEST_F(BotFixture, UnusableLetterStatisticsStillPlayAWholeMatch) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Three kinds of unusable shares: all zero, so there is no total to draw from; all NaN, for
    // which comparisons are false; and a list with no entries for the 26 letters.
    const std::vector<std::vector<float>> broken = {std::vector<float>(26, 0.0f), std::vector<float>(26, nan), {}};
    for (const auto& shares : broken) {
        const BotLetterWeights weights(kEnglish, shares, 5.0f);
        platform::engine::SeededRandom random(9);
        AI_Controller bot(search, weights, random, 0);
        // The wish raises the budget to 100, so the bot may plan five-letter words even at level
        // 0.
        bot.wantToWin(true);
        playMatch(bot, 9);
        EXPECT_EQ(lettersOn(bot.getPlayBoard()), 25);
        EXPECT_FALSE(bot.getVirtualWords().empty()) << "the uniform fall-back still plans words";
    }
}

TEST_F(BotFixture, FullBoardRefusesAMoveWithoutReportingOne) {
    const BotLetterWeights weights = weightsFor(2);
    platform::engine::SeededRandom random(4);
    AI_Controller bot(search, weights, random, 2);
    // All 25 cells are filled before the listener is attached, so whatever it records could only
    // come from the two extra turns.
    playMatch(bot, 4);
    RecordingListener listener;
    bot.setListener(&listener);
    tests::LogCapture log;
    bot.AI_Turn(u"a");
    // Both forms of the turn are tried, one with a given letter and one where the bot would
    // choose.
    bot.AI_Turn();
    EXPECT_EQ(listener.placed, 0);
    EXPECT_TRUE(listener.chosen.empty());
    EXPECT_TRUE(log.contains(platform::engine::LogLevel::Error, "full board"));
}
