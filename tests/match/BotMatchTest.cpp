/*
 * Plays practice and fake matches through the whole scene and checks the bot's name, wish, pace,
 * letters and final board. playAgainstTheBot drives the player's side frame by frame, while the
 * controller runs the bot. Each test builds a scene, installs the words, queues any roll it needs
 * and only then loads. Level and rank are globals, so the tests that change them set them back to
 * 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "match/AI_Controller.h"
#include "match/GameplayController.h"
#include "startup/GlobalVars.h"
#include "tests/match/MatchPlay.h"

namespace tallowmir::matchtest {
namespace {

// Empty cells are skipped, so the length equals the number of placed letters, and sorting lets two
// boards be compared whatever their layout.
std::u16string sortedLetters(const BoardCells& board) {
    std::u16string letters;
    for (const auto& row : board)
        for (char16_t c : row)
            if (c) letters.push_back(c);
    std::sort(letters.begin(), letters.end());
    return letters;
}

// Scans row by row and returns the first free cell as row * 5 + column, or -1 when the board is
// full. Callers split it again with / 5 and % 5.
int nextFree(GameplayController& c) {
    for (int k = 0; k < 25; ++k)
        if (c.checkIfPositionIsFree(true, {static_cast<float>(k / 5), static_cast<float>(k % 5)})) return k;
    return -1;
}

// The player's side only: own letters from a fixed list, each letter to the next free cell; the bot answers.
// Returns the seconds of game time each bot move took, by kind (own choice / placing the player's letter).
struct BotPace {
    std::vector<float> choices;
    std::vector<float> placements;
};

BotPace playAgainstTheBot(MatchScene& s) {
    static const std::u16string kOwn = u"catsdoghouseteasun";
    BotPace pace;
    GameplayController& c = s.controller();
    int own = 0;
    State waitingIn = State::START_OF_GAME;
    float waitingSince = 0;
    // The frame limit ends the loop if a match gets stuck; callers then see it because they assert
    // END_OF_GAME.
    for (int frame = 0; frame < 20000 && c.currentGameState != State::END_OF_GAME; ++frame) {
        // While a state change is pending or a letter is being locked, only time moves on. Acting
        // here could answer a state that is about to be replaced.
        if (c.newGameState != c.currentGameState || c.isLockingLetter) {
            s.step();
            continue;
        }
        const State state = c.currentGameState;
        // Time is credited to the state just left: if the bot's choosing state was first seen at
        // 12.0 s and the next state at 17.5 s, choices gets 5.5.
        if (state != waitingIn) {
            if (waitingIn == State::OPPONENT_PLAYER_CHOOSING_LETTER)
                pace.choices.push_back(s.harness().time().time() - waitingSince);
            if (waitingIn == State::OPPONENT_PLAYER_PLACING_LOCAL_LETTER)
                pace.placements.push_back(s.harness().time().time() - waitingSince);
            waitingIn = state;
            waitingSince = s.harness().time().time();
        }
        const int cell = nextFree(c);
        if (state == State::LOCAL_PLAYER_CHOOSING_LETTER || state == State::LAST_LETTER_TO_CHOOSE) {
            // The fixed list has 18 letters and wraps around, so the 19th choice would be 'c'
            // again.
            s.confirmOwnLetter(cell / 5, cell % 5, kOwn[static_cast<size_t>(own++) % kOwn.size()]);
        } else if (state == State::LOCAL_PLAYER_PLACING_OPPONENT_LETTER) {
            s.confirmOpponentLetter(cell / 5, cell % 5);
        } else {
            // In the remaining states it is not the player's move, so the loop just lets time pass
            // until the bot has acted.
            s.step();
        }
    }
    return pace;
}

void installBotWords() {
    for (const char16_t* w : {u"sun", u"son", u"ten", u"net", u"ear", u"era", u"art", u"rat", u"tar", u"sea"})
        GlobalVars::DictionaryWords_3.add(w);
    for (const char16_t* w : {u"seat", u"east", u"rest", u"star", u"tars", u"note", u"tone"})
        GlobalVars::DictionaryWords_4.add(w);
    for (const char16_t* w : {u"stone", u"notes", u"tears", u"rates", u"stare"}) GlobalVars::DictionaryWords_5.add(w);
    // Must come after the three lists are filled, so that the count covers every word added above.
    GlobalVars::countCharacters();
}

TEST(BotMatch, PracticeMatchAgainstTheBotAtEveryLevelEndsWithAResult) {
    const char* const names[] = {"EZPZ BOT", "MEDIUM BOT", "HARD BOT", "INSANE BOT", "OBSCENE BOT"};
    for (int level = 0; level < 5; ++level) {
        // The two rolls are the ends of the range: 0 gives a wish to win at every level, 99 only
        // at level 4.
        for (int wishRoll : {0, 99}) {
            SCOPED_TRACE("level " + std::to_string(level) + ", wish roll " + std::to_string(wishRoll));
            GlobalVars::setAI_DifficultyChosed(level);
            MatchScene s(MatchKind::Practice, 10 + level * 10);
            installBotWords();
            // Queued before load, because the name and wish drawn from this roll are already in
            // place when load returns.
            s.random().pushInt(wishRoll);
            ASSERT_TRUE(s.load(true));
            GameplayController& c = s.controller();
            ASSERT_TRUE(c.ai_controller);
            EXPECT_EQ(s.text("Canvas/OpponentName"), names[level]);
            EXPECT_EQ(c.ai_controller->wantToWin(), wishRoll == 0 || level == 4);
            s.startMatch();
            playAgainstTheBot(s);
            ASSERT_EQ(c.currentGameState, State::END_OF_GAME);
            s.step(3);

            // The bot placed exactly 25 letters; 24 of them are the player's shared letters.
            const std::u16string bot = sortedLetters(c.ai_controller->getPlayBoard());
            const std::u16string player = sortedLetters(c.playerBoard());
            ASSERT_EQ(bot.size(), 25u);
            ASSERT_EQ(player.size(), 25u);
            std::u16string common;
            // set_intersection needs both ranges sorted and counts repeated letters as often as
            // both sides have them. The 25th letters may happen to match too, hence a lower bound
            // of 24 and not an exact count.
            std::set_intersection(bot.begin(), bot.end(), player.begin(), player.end(), std::back_inserter(common));
            EXPECT_GE(common.size(), 24u);
            // Its final board, rebuilt or not, is made of its own letters.
            EXPECT_EQ(sortedLetters(c.opponentBoard()), bot);
            EXPECT_TRUE(c.isGameDone);
            EXPECT_EQ(GlobalVars::fullGamesPlayed, 0) << "practice changes no statistics";
        }
    }
    // The level is global and would otherwise carry over into later tests.
    GlobalVars::setAI_DifficultyChosed(0);
}

TEST(BotMatch, LevelAndRankDecideTheNameAndTheWishToWin) {
    struct Case {
        MatchKind kind;
        int levelOrRank;
        int roll;
        const char* name;
        bool wish;
    };
    const Case cases[] = {
        // Each level's wish ends at its rate.
        {MatchKind::Practice, 0, 15, "EZPZ BOT", true},
        {MatchKind::Practice, 0, 16, "EZPZ BOT", false},
        {MatchKind::Practice, 1, 30, "MEDIUM BOT", true},
        {MatchKind::Practice, 1, 31, "MEDIUM BOT", false},
        {MatchKind::Practice, 2, 50, "HARD BOT", true},
        {MatchKind::Practice, 2, 51, "HARD BOT", false},
        {MatchKind::Practice, 3, 75, "INSANE BOT", true},
        {MatchKind::Practice, 3, 76, "INSANE BOT", false},
        {MatchKind::Practice, 4, 99, "OBSCENE BOT", true},
        // A fake match follows the player's rank.
        {MatchKind::Fake, 0, 16, "EZPZ BOT", false},
        {MatchKind::Fake, 1, 30, "MEDIUM BOT", true},
        {MatchKind::Fake, 2, 50, "FAKE HARD BOT", true},
        {MatchKind::Fake, 3, 51, "FAKE HARD BOT", false},
        {MatchKind::Fake, 4, 0, "FAKE HARD BOT", true},
        {MatchKind::Fake, 5, 75, "INSANE BOT", true},
        {MatchKind::Fake, 5, 76, "INSANE BOT", false},
        {MatchKind::Fake, 6, 0, "OPPONENT", false},  // above the ranks: the label keeps its layout text
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(nameOf(k.kind)) + " " + std::to_string(k.levelOrRank) + " roll " +
                     std::to_string(k.roll));
        // Only practice rows set the level; fake rows take their setup from rankIndex below, which
        // is held at 0 for practice.
        if (k.kind == MatchKind::Practice) GlobalVars::setAI_DifficultyChosed(k.levelOrRank);
        MatchScene s(k.kind, 10);
        installBotWords();
        GlobalVars::rankIndex = k.kind == MatchKind::Fake ? k.levelOrRank : 0;
        s.random().pushInt(k.roll);
        ASSERT_TRUE(s.load(true));
        EXPECT_EQ(s.text("Canvas/OpponentName"), k.name);
        EXPECT_EQ(s.controller().ai_controller->wantToWin(), k.wish);
        if (k.kind == MatchKind::Fake) {
            // Loading a fake match must ask for the list of bot accounts exactly once.
            const auto reads = s.services().sentBackendBodies("GetLeaderboard");
            ASSERT_EQ(reads.size(), 1u);
            EXPECT_EQ(reads[0]["StatisticName"], "bots");
        }
    }
    GlobalVars::rankIndex = 0;
    GlobalVars::setAI_DifficultyChosed(0);
}

TEST(BotMatch, FakeMatchTakesABotAccountOrKeepsTheLevelName) {
    MatchScene s(MatchKind::Fake, 10);
    installBotWords();
    GlobalVars::rankIndex = 1;
    ASSERT_TRUE(s.load(true));
    GameplayController& c = s.controller();
    // An empty answer leaves the name that rank 1 gave and sets no account.
    c.botDataReady({});
    EXPECT_EQ(s.text("Canvas/OpponentName"), "MEDIUM BOT");
    EXPECT_TRUE(c.fakebotID.empty());
    // The pick is an index into the list, so 1 selects the second of the two accounts.
    s.random().pushInt(1);
    c.botDataReady({{u"Anna", u"A1"}, {u"Boris", u"B2"}});
    EXPECT_EQ(s.text("Canvas/OpponentName"), "Boris");
    EXPECT_EQ(c.fakebotID, u"B2");
    GlobalVars::rankIndex = 0;
}

TEST(BotMatch, FakeMatchPacesTheBotAndEndsAfterItsLastMove) {
    MatchScene s(MatchKind::Fake, 10);
    installBotWords();
    ASSERT_TRUE(s.load(true));
    GameplayController& c = s.controller();
    // Set by hand, since this test delivers no account list; the report checked near the end is
    // for this account.
    c.fakebotID = u"bot-1";
    s.startMatch();
    const BotPace pace = playAgainstTheBot(s);
    ASSERT_EQ(c.currentGameState, State::END_OF_GAME);
    ASSERT_FALSE(pace.choices.empty());
    ASSERT_FALSE(pace.placements.empty());
    // Choices take 3 to 10 seconds and placements 3 to 8. The 0.05 of slack is there because the
    // waits are measured in whole frames.
    for (float t : pace.choices) {
        EXPECT_GE(t, 3.0f - 0.05f);
        EXPECT_LT(t, 10.0f + 0.05f);
    }
    for (float t : pace.placements) {
        EXPECT_GE(t, 3.0f - 0.05f);
        EXPECT_LT(t, 8.0f + 0.05f);
    }
    // The end waits for the bot's 25th move, then takes its board.
    s.stepSeconds(12);
    EXPECT_GE(c.ai_turns, 25);
    EXPECT_EQ(sortedLetters(c.ai_controller->getPlayBoard()).size(), 25u);
    EXPECT_EQ(sortedLetters(c.opponentBoard()), sortedLetters(c.ai_controller->getPlayBoard()));
    EXPECT_TRUE(c.isGameDone);
    ASSERT_EQ(s.cloudScriptsSent().size(), 1u) << "the bot account's result is reported";

    // A late request for the bot's choice, as the last letter can make, is dropped: no move, no letter.
    const BotBoard before = c.ai_controller->getPlayBoard();
    const char16_t chosenBefore = c.opponentLetterChosen;
    c.fakeBotFakeDelay(3, 0);
    // Steps beyond the delay of 3 passed above, so the request has come due and been dropped
    // before the log is read.
    s.stepSeconds(3.5f);
    EXPECT_TRUE(s.harness().log().contains("late bot move dropped"));
    EXPECT_EQ(c.ai_controller->getPlayBoard(), before);
    EXPECT_EQ(c.opponentLetterChosen, chosenBefore);
    EXPECT_EQ(c.currentGameState, State::END_OF_GAME);
}

}  // namespace
}  // namespace tallowmir::matchtest
