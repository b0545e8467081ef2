/*
 * Checks which final board the bot ends a match with: its real one, or a rebuilt one that moves
 * the score the way it wishes. The first test feeds scripted scores, so that each decision can be
 * told apart from the number of scorer calls. The second plays seeded 25-move matches and scores
 * them with the generator itself. The fixture supplies the word tables, letter weights and
 * generator that both share.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

#include "match/AI_Controller.h"
#include "match/BotEndBoardChoice.h"
#include "match/IndexedBotWordSearch.h"
#include "platform/engine/SeededRandom.h"
#include "tests/match/BotTestSupport.h"

using namespace tallowmir;
using namespace tallowmir::bottest;

namespace {
// Cell i lands in row i / 5, column i % 5, so index 7 is row 1, column 2. The string must hold at
// least 25 characters.
BotBoard boardOf(const char16_t* rows) {
    BotBoard board{};
    for (int i = 0; i < 25; ++i) board[i / 5][i % 5] = rows[i];
    return board;
}

// Members are built in declaration order: weights and generator need tables, and generator also
// needs own, so those two must stay above their users.
class EndBoardFixture : public ::testing::Test {
protected:
    BotWordTables tables = smallEnglishTables();
    BotLetterWeights weights{kEnglish, sharesOf(tables, kEnglish), kMultipliers[2]};
    platform::engine::SeededRandom own{17};
    AI_GenerateBoardController generator{tables, u"aeiouy", u"bcdfghjklmnpqrstvwxz", own};
    BotBoard real = boardOf(u"stareheartnotestonesthose");
};
}  // namespace

TEST_F(EndBoardFixture, RebuildOnlyFromTheUnwantedSideAndKeepOnlyAWantedMove) {
    struct Case {
        bool wish;
        int real;
        int player;
        int candidate;
        bool tried;
        bool used;
        const char* why;
    };
    const Case cases[] = {
        {true, 20, 40, 45, true, true, "behind and wants to win: a higher board is used"},
        {true, 20, 40, 30, true, true, "still behind, but higher: used"},
        {true, 20, 40, 20, true, false, "no better: the real board stays"},
        {true, 20, 40, 10, true, false, "worse: the real board stays"},
        {true, 40, 40, 0, false, false, "equal scores are never rebuilt"},
        {true, 60, 40, 0, false, false, "already ahead"},
        {false, 60, 40, 35, true, true, "ahead and wants to lose: a lower board is used"},
        {false, 60, 40, 50, true, true, "lower but still ahead: used"},
        {false, 60, 40, 60, true, false, "no lower: the real board stays"},
        {false, 60, 40, 70, true, false, "higher: the real board stays"},
        {false, 40, 40, 0, false, false, "equal scores are never rebuilt"},
        {false, 20, 40, 0, false, false, "already behind"},
    };
    for (const auto& c : cases) {
        // The first scorer call gets the real board's score and the second the candidate's. There
        // is nothing for a third call, so choose_AI_method may score at most twice.
        std::deque<int> scores = {c.real, c.candidate};
        int calls = 0;
        auto scorer = [&](const BotBoard&) {
            ++calls;
            const int score = scores.front();
            scores.pop_front();
            return score;
        };
        const BotEndBoard result =
            BotEndBoardChoice::choose_AI_method(real, c.wish, c.player, 2, generator, weights, scorer);
        // Two calls mean a rebuild was tried, even if it was thrown away: with real 20, player 40
        // and candidate 10 the scorer runs twice, yet the score stays 20.
        EXPECT_EQ(calls, c.tried ? 2 : 1) << c.why;
        EXPECT_EQ(result.rebuilt, c.used) << c.why;
        EXPECT_EQ(result.score, c.used ? c.candidate : c.real) << c.why;
        if (!c.used) {
            EXPECT_EQ(result.board, real) << c.why;
        }
    }
}

TEST_F(EndBoardFixture, FinalBoardOfRealMatchesMovesTheScoreTheWantedWayOrStays) {
    const IndexedBotWordSearch search(tables);
    int rebuilt = 0;
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        for (const bool wish : {true, false}) {
            platform::engine::SeededRandom random(seed);
            // The player's letters come from their own generator, so picking them doesn't advance
            // the bot's sequence, and both wishes face the same letters for a seed.
            platform::engine::SeededRandom player(seed + 500);
            AI_Controller bot(search, weights, random, 2);
            bot.wantToWin(wish);
            for (int move = 0; move < 25; ++move) {
                // Moves 0, 2, ... 22 hand the bot a player's letter (12 moves); the odd moves and
                // move 24 let it choose its own (13 moves).
                if (move < 24 && move % 2 == 0) {
                    bot.AI_Turn(std::u16string(1, kEnglish[static_cast<std::size_t>(player.range(0, 26))]));
                } else {
                    bot.AI_Turn();
                }
            }
            const BotBoard& board = bot.getPlayBoard();
            auto scorer = [&](const BotBoard& b) { return generator.calculateScorePointsFromBoard(b); };
            const int realScore = scorer(board);
            // Of the three player scores, one at most allows a rebuild: the higher one if the bot
            // wants to win, the lower one if it wants to lose.
            for (const int playerScore : {realScore - 15, realScore, realScore + 15}) {
                const BotEndBoard result = BotEndBoardChoice::choose_AI_method(board, bot.wantToWin(), playerScore, 2,
                                                                               generator, weights, scorer);
                // Sorting both sides compares them as multisets: a rebuild may rearrange the
                // letters but neither add, drop nor swap one.
                std::vector<char16_t> a = BotEndBoardChoice::lettersOf(result.board);
                std::vector<char16_t> b = bot.getAllCharsOnboard();
                std::sort(a.begin(), a.end());
                std::sort(b.begin(), b.end());
                ASSERT_EQ(a, b);
                EXPECT_EQ(result.score, scorer(result.board));
                if (!result.rebuilt) {
                    EXPECT_EQ(result.board, board);
                    continue;
                }
                ++rebuilt;
                EXPECT_NE(playerScore, realScore);
                if (wish) {
                    EXPECT_LT(realScore, playerScore);
                    EXPECT_GT(result.score, realScore);
                } else {
                    EXPECT_GT(realScore, playerScore);
                    EXPECT_LT(result.score, realScore);
                }
            }
        }
    }
    // The direction checks run only for a rebuilt board, so without this count the test would pass
    // if no rebuild ever happened.
    EXPECT_GT(rebuilt, 5);
}

TEST(BotEndBoardChoice, RowStringsReadRowByRow) {
    const auto rows = BotEndBoardChoice::rowStrings(boardOf(u"abcdefghijklmnopqrstuvwxy"));
    EXPECT_EQ(rows, (std::vector<std::u16string>{u"abcde", u"fghij", u"klmno", u"pqrst", u"uvwxy"}));
}
