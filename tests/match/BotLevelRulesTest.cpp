/*
 * Pins the bot's rules with scripted rolls: its name and wish to win by level or rank, the delay
 * ranges, the pick of an account, and the limit of 25 moves. Both name tables go through
 * expectSetups, which calls the given rule once per row and checks the range it asked for as well
 * as its answer.
 */
#include <gtest/gtest.h>

#include "match/BotLevelRules.h"
#include "match/FakeBotMoveCounter.h"
#include "tests/match/BotTestSupport.h"

using namespace tallowmir;
using tallowmir::bottest::ScriptedRandom;

namespace {
// One row serves both rules: levelOrRank is the practice level for one and the player's rank for
// the other.
struct SetupCase {
    int levelOrRank;
    int roll;
    const char16_t* name;  // nullptr: nothing set
    bool wish;
};

// Takes the rule as a function pointer, so practice and fake matches are held to the same
// contract: exactly one roll over (0, 100), then a name and a wish, or neither.
void expectSetups(BotMatchSetup (*decide)(int, platform::engine::Random&), const std::vector<SetupCase>& cases) {
    for (const auto& c : cases) {
        ScriptedRandom random({c.roll});
        const BotMatchSetup setup = decide(c.levelOrRank, random);
        // The roll is drawn first, whatever the level.
        ASSERT_EQ(random.calls.size(), 1u);
        EXPECT_EQ(random.calls[0], std::make_pair(0, 100));
        // A level or rank outside the table must leave both fields unset, not just the name; the
        // wish in such a row is ignored.
        if (c.name == nullptr) {
            EXPECT_FALSE(setup.opponentName.has_value()) << c.levelOrRank;
            EXPECT_FALSE(setup.wantToWin.has_value()) << c.levelOrRank;
            continue;
        }
        EXPECT_EQ(setup.opponentName, std::u16string(c.name)) << c.levelOrRank;
        EXPECT_EQ(setup.wantToWin, c.wish) << c.levelOrRank << " roll " << c.roll;
    }
}
}  // namespace

// Rows come in pairs around each limit, which is inclusive: at level 0 a roll of 15 wishes to win
// and 16 doesn't. Level 4 still wishes to win at 99, the highest roll.
TEST(BotLevelRules, PracticeLevelNamesAndWishToWin) {
    expectSetups(&BotLevelRules::setAILevel, {
                                                 {0, 15, u"EZPZ BOT", true},
                                                 {0, 16, u"EZPZ BOT", false},
                                                 {1, 30, u"MEDIUM BOT", true},
                                                 {1, 31, u"MEDIUM BOT", false},
                                                 {2, 50, u"HARD BOT", true},
                                                 {2, 51, u"HARD BOT", false},
                                                 {3, 75, u"INSANE BOT", true},
                                                 {3, 76, u"INSANE BOT", false},
                                                 {4, 99, u"OBSCENE BOT", true},
                                                 {5, 0, nullptr, false},
                                                 {-1, 0, nullptr, false},
                                             });
}

// Ranks 2, 3 and 4 share one name and the limit of 50, so ranks don't map one to one onto levels;
// rank 5 takes the limit of 75.
TEST(BotLevelRules, FakeMatchFollowsThePlayersRank) {
    expectSetups(&BotLevelRules::setAILevelFake, {
                                                     {0, 15, u"EZPZ BOT", true},
                                                     {0, 16, u"EZPZ BOT", false},
                                                     {1, 30, u"MEDIUM BOT", true},
                                                     {1, 31, u"MEDIUM BOT", false},
                                                     {2, 50, u"FAKE HARD BOT", true},
                                                     {3, 50, u"FAKE HARD BOT", true},
                                                     {3, 51, u"FAKE HARD BOT", false},
                                                     {4, 0, u"FAKE HARD BOT", true},
                                                     {5, 75, u"INSANE BOT", true},
                                                     {5, 76, u"INSANE BOT", false},
                                                     {6, 0, nullptr, false},
                                                     {-1, 0, nullptr, false},
                                                 });
}

TEST(BotLevelRules, FakeMatchDelaysAndBotAccount) {
    // With an empty script each draw returns its lower bound; only the requested ranges matter
    // here.
    ScriptedRandom random;
    BotLevelRules::chooseDelaySeconds(random);
    BotLevelRules::placeDelaySeconds(random);
    EXPECT_EQ(random.calls, (std::vector<std::pair<int, int>>{{3, 10}, {3, 8}}));

    ScriptedRandom pick({2});
    EXPECT_EQ(BotLevelRules::pickBotAccount(3, pick), 2u);
    EXPECT_EQ(pick.calls.at(0), std::make_pair(0, 3));
    ScriptedRandom none;
    // With no accounts there is nothing to pick, so the result is empty and no random number may
    // be used up.
    EXPECT_FALSE(BotLevelRules::pickBotAccount(0, none).has_value());
    EXPECT_TRUE(none.calls.empty());
}

TEST(FakeBotMoveCounter, LetsTwentyFiveMovesThroughAndDropsEveryLaterRequest) {
    FakeBotMoveCounter counter;
    for (int move = 1; move <= 25; ++move) {
        EXPECT_FALSE(counter.allMovesDone());
        ASSERT_TRUE(counter.startMove()) << move;
        // The last-letter state holds only once 24 moves have started: it turns true after move 24
        // and false again after move 25.
        EXPECT_EQ(counter.isOpponentInLastLetterState(), move == 24) << move;
    }
    EXPECT_TRUE(counter.allMovesDone());
    // A second request for the last letter, and any after it, does nothing.
    for (int late = 0; late < 3; ++late) {
        EXPECT_FALSE(counter.startMove());
        EXPECT_TRUE(counter.allMovesDone());
        EXPECT_FALSE(counter.isOpponentInLastLetterState());
    }
}
