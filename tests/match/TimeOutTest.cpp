#include <gtest/gtest.h>

#include <string>

#include "match/GameplayController.h"
#include "match/LetterController.h"
#include "match/LetterController_3D.h"
#include "platform/engine/Engine.h"
#include "startup/GlobalVars.h"
#include "tests/match/MatchPlay.h"

namespace tallowmir::matchtest {
namespace {

enum class Held { SetOnCell, Dragged, None };

const char* nameOf(Held held) {
    switch (held) {
        case Held::SetOnCell: return "set on a cell";
        case Held::Dragged: return "dragged";
        case Held::None: return "none";
    }
    return "?";
}

struct Placement {
    int row;
    int column;
    char16_t letter;
};

// The player's moves made by a time-out, in the order they were confirmed.
std::vector<Placement> placementsSince(const GameplayController& c, const BoardCells& before,
                                       const std::vector<GridPosition>& order) {
    std::vector<Placement> made;
    for (const GridPosition& p : order) {
        const int r = static_cast<int>(p.x), col = static_cast<int>(p.y);
        if (before[r][col] == 0 && c.playerBoard()[r][col] != 0) made.push_back({r, col, c.playerBoard()[r][col]});
    }
    return made;
}

TEST(TimeOut, PlacesTheMissingLettersByStateAndWhatTheFingerHolds) {
    // The free cells after 22 or 23 letters are, row-major, (4,2) (4,3) (4,4) or (4,3) (4,4); the scripted
    // draws are 0, 0, 1: the first free cell, the first free cell, letter 'b' (or 'a' when a letter is drawn
    // second). The opponent's letter is that of the scripted cell list: 'z' for cell 22, 'q' for cell 23.
    struct Case {
        State state;
        Held held;
        int letters;
        std::vector<Placement> expected;
    };
    const Case cases[] = {
        // Placing the opponent's letter ('v', the letter of cell 22 or 23): it goes first, then a random own one.
        {State::LOCAL_PLAYER_PLACING_OPPONENT_LETTER, Held::SetOnCell, 22, {{4, 4, u'z'}, {4, 2, u'a'}}},
        {State::LOCAL_PLAYER_PLACING_OPPONENT_LETTER, Held::None, 22, {{4, 2, u'z'}, {4, 3, u'b'}}},
        {State::LOCAL_PLAYER_PLACING_OPPONENT_LETTER, Held::SetOnCell, 23, {{4, 4, u'q'}}},
        {State::LOCAL_PLAYER_PLACING_OPPONENT_LETTER, Held::None, 23, {{4, 3, u'q'}}},
        // Choosing one's own letter: exactly one letter is placed.
        {State::LOCAL_PLAYER_CHOOSING_LETTER, Held::SetOnCell, 22, {{4, 4, u'm'}}},
        {State::LOCAL_PLAYER_CHOOSING_LETTER, Held::Dragged, 22, {{4, 2, u'k'}}},
        {State::LOCAL_PLAYER_CHOOSING_LETTER, Held::None, 22, {{4, 2, u'a'}}},
        {State::LOCAL_PLAYER_CHOOSING_LETTER, Held::SetOnCell, 23, {{4, 4, u'm'}}},
        {State::LOCAL_PLAYER_CHOOSING_LETTER, Held::None, 23, {{4, 3, u'a'}}},
        // The opponent's countdown places nothing on this side.
        {State::OPPONENT_PLAYER_CHOOSING_LETTER, Held::None, 22, {}},
        // 22 letters before the player's own letter, confirmed at (4,4), makes 23.
        {State::OPPONENT_PLAYER_PLACING_LOCAL_LETTER, Held::Dragged, 22, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(stateName(k.state) + ", " + nameOf(k.held) + ", " + std::to_string(k.letters) + " letters");
        // Who chooses first decides which state the board reaches with an even or odd count.
        const bool evenCountIsOwnChoice = k.state == State::LOCAL_PLAYER_CHOOSING_LETTER ||
                                          k.state == State::OPPONENT_PLAYER_PLACING_LOCAL_LETTER;
        const bool localFirst = (k.letters % 2 == 0) == evenCountIsOwnChoice;
        MatchScene s(MatchKind::Practice, localFirst ? 10 : 60);
        ASSERT_TRUE(s.load());
        GameplayController& c = s.controller();
        s.startMatch();
        playSharedLetters(s, k.letters);
        s.step(2);
        const bool opponentsTurn = k.state == State::LOCAL_PLAYER_PLACING_OPPONENT_LETTER ||
                                   k.state == State::OPPONENT_PLAYER_CHOOSING_LETTER;
        if (opponentsTurn && c.currentGameState == State::OPPONENT_PLAYER_PLACING_LOCAL_LETTER) {
            c.opponentPlacedLocalLetter();
            ASSERT_TRUE(stepUntilState(s, State::OPPONENT_PLAYER_CHOOSING_LETTER, 5));
        }
        if (k.state == State::LOCAL_PLAYER_PLACING_OPPONENT_LETTER) c.opponentChosedLetter(letterForCell(k.letters));
        if (k.state == State::OPPONENT_PLAYER_PLACING_LOCAL_LETTER) {
            ASSERT_TRUE(stepUntilState(s, State::LOCAL_PLAYER_CHOOSING_LETTER, 5));
            s.confirmOwnLetter(4, 4, u'm');
        }
        ASSERT_TRUE(stepUntilState(s, k.state, 5));

        platform::engine::GameObject& barLetter = s.harness().engine().createObject("BarLetter");
        auto& letter = barLetter.addComponent<LetterController>();
        if (k.held == Held::SetOnCell) {
            if (k.state == State::LOCAL_PLAYER_PLACING_OPPONENT_LETTER) {
                c.setCurrentLockedCharPosAndLetter3DController({4, 4}, c.opponentLetterChosen,
                                                                c.opponentLetterInstance.get());
            } else {
                s.setLetter(4, 4, u'm');
            }
        } else if (k.held == Held::Dragged) {
            auto* dragged = s.harness().engine().instantiate("Prefabs/InGame/Letter_3D", c.boardInGame.get());
            auto* tile = dragged->getComponent<LetterController_3D>();
            tile->setup_3D_letter(u'K');
            c.instantiated3dLetterFromDrag = tile;
            c.letterControllerForDragged3d = &letter;
        }

        const BoardCells before = c.playerBoard();
        s.random().pushInt(0);
        s.random().pushInt(0);
        s.random().pushInt(1);
        c.timeIsUp();
        EXPECT_FALSE(c.currentLockedLetterController_3D) << "a set tile is taken off before its placement";
        if (k.held == Held::Dragged && !k.expected.empty()) {
            EXPECT_FALSE(c.instantiated3dLetterFromDrag);
            EXPECT_TRUE(letter.isPunished) << "the bar letter ignores the finger until it is lifted";
        }
        s.settle(60);
        s.step(5);
        const std::vector<GridPosition> cells = {{4, 2}, {4, 3}, {4, 4}};
        std::vector<Placement> made = placementsSince(c, before, cells);
        ASSERT_EQ(made.size(), k.expected.size());
        for (const Placement& want : k.expected) {
            EXPECT_EQ(c.playerBoard()[want.row][want.column], want.letter)
                << "cell " << want.row << "," << want.column;
        }
        const int ownBefore = k.state == State::OPPONENT_PLAYER_PLACING_LOCAL_LETTER ? 1 : 0;
        EXPECT_EQ(c.lettersCountOnBoard(), k.letters + ownBefore + static_cast<int>(k.expected.size()));
    }
}

TEST(TimeOut, DuringAConfirmationWaitsAndRunsAgainInTheNewState) {
    MatchScene s(MatchKind::Practice, 60);  // the opponent chooses first
    ASSERT_TRUE(s.load());
    GameplayController& c = s.controller();
    s.startMatch();
    c.opponentChosedLetter(u'C');
    ASSERT_TRUE(stepUntilState(s, State::LOCAL_PLAYER_PLACING_OPPONENT_LETTER, 5));
    c.setCurrentLockedCharPosAndLetter3DController({0, 0}, u'C', c.opponentLetterInstance.get());
    c.placeLetterWithAnimation();
    ASSERT_TRUE(c.isLockingLetter);
    s.random().pushInt(0);
    s.random().pushInt(0);
    c.timeIsUp();
    EXPECT_TRUE(c.punishmentQueue.empty()) << "nothing is placed while the confirmation runs";
    for (int i = 0; i < 240 && c.isLockingLetter; ++i) s.step();
    s.step(2);
    EXPECT_EQ(c.currentGameState, State::LOCAL_PLAYER_CHOOSING_LETTER);
    EXPECT_EQ(c.lettersCountOnBoard(), 1);
    s.stepSeconds(0.6f);
    s.settle(30);
    // The confirmed letter was the opponent's: the rules ran again while choosing and gave a random own letter.
    EXPECT_EQ(c.lettersCountOnBoard(), 2);
    EXPECT_EQ(c.playerBoard()[0][1], u'a');
    EXPECT_EQ(c.currentGameState, State::OPPONENT_PLAYER_PLACING_LOCAL_LETTER);
}

TEST(TimeOut, OnAFullBoardPlacesNothing) {
    MatchScene s(MatchKind::Practice, 10);
    ASSERT_TRUE(s.load());
    GameplayController& c = s.controller();
    s.startMatch();
    playToEnd(s);
    ASSERT_EQ(c.lettersCountOnBoard(), 25);
    // Even when a late time-out finds the match in a choosing state, no cell is free to take a letter.
    c.currentGameState = c.newGameState = State::LAST_LETTER_TO_CHOOSE;
    c.timeIsUp();
    EXPECT_TRUE(c.punishmentQueue.empty());
    EXPECT_TRUE(s.harness().log().contains("full board"));
}

}  // namespace
}  // namespace tallowmir::matchtest
