/*
 * Drives a match through its turns without a real opponent, giving the controller the calls that
 * the other side's moves would cause. Cells are filled in row-major order with fixed letters,
 * which makes the player's score known in advance. The turn loop reads the controller's state,
 * makes the move that state waits for and steps frames until the next one. The state list is
 * optional and is shared by the helpers, so one list can follow a match across several calls.
 */
#include "tests/match/MatchPlay.h"

#include <gtest/gtest.h>

namespace tallowmir::matchtest {

// Takes k from 0 to 24 and does not check it. Cell 7 is row 1, column 2: index 7 of the joined
// string, the "v" of "qjvxz".
char16_t letterForCell(int k) {
    static const std::u16string kCells = u"catxz" u"qjvxz" u"zqjvx" u"xzqjv" u"vxzqj";
    return kCells[static_cast<size_t>(k)];
}

// Each string is one row, top first, and the scoring word stands in row 0. Against the player's 3
// points, 0 makes a win, 3 a draw and 5 a loss. Any argument other than 0 or 3 gets the 5-point
// board.
std::vector<std::u16string> opponentBoardScoring(int points) {
    switch (points) {
        case 0: return {u"xzqjv", u"zqjvx", u"qjvxz", u"jvxzq", u"vxzqj"};
        case 3: return {u"sunxz", u"zqjvx", u"qjvxz", u"jvxzq", u"vxzqj"};
        default: return {u"dogsx", u"zqjvz", u"qjvxq", u"jvxzj", u"vxzqv"};
    }
}

std::string stateName(State state) {
    switch (state) {
        case State::START_OF_GAME: return "START_OF_GAME";
        case State::LOCAL_PLAYER_CHOOSING_LETTER: return "LOCAL_PLAYER_CHOOSING_LETTER";
        case State::LOCAL_PLAYER_PLACING_OPPONENT_LETTER: return "LOCAL_PLAYER_PLACING_OPPONENT_LETTER";
        case State::OPPONENT_PLAYER_CHOOSING_LETTER: return "OPPONENT_PLAYER_CHOOSING_LETTER";
        case State::OPPONENT_PLAYER_PLACING_LOCAL_LETTER: return "OPPONENT_PLAYER_PLACING_LOCAL_LETTER";
        case State::LAST_LETTER_TO_CHOOSE: return "LAST_LETTER_TO_CHOOSE";
        case State::END_OF_GAME: return "END_OF_GAME";
        case State::TUTORIAL: return "TUTORIAL";
    }
    return "?";
}

namespace {

// A state that lasts many frames is recorded once, but a return to it is recorded again: A, A, B,
// A becomes A, B, A. A null list records nothing.
void note(std::vector<State>* states, State state) {
    if (states && (states->empty() || states->back() != state)) states->push_back(state);
}

// The position is row first, then column, so k = 7 asks for {1, 2}. The result is -1 when the
// board is full.
int nextFreeCell(GameplayController& c) {
    for (int k = 0; k < 25; ++k)
        if (c.checkIfPositionIsFree(true, {static_cast<float>(k / 5), static_cast<float>(k % 5)})) return k;
    return -1;
}

}  // namespace

// The state is checked before each step, so no frame passes when it is already the wanted one. The
// check after the loop covers the last step.
bool stepUntilState(MatchScene& s, State wanted, int frames, std::vector<State>* states) {
    for (int i = 0; i < frames; ++i) {
        note(states, s.controller().currentGameState);
        if (s.controller().currentGameState == wanted) return true;
        s.step();
    }
    note(states, s.controller().currentGameState);
    return s.controller().currentGameState == wanted;
}

void playSharedLetters(MatchScene& s, int letters, std::vector<State>* states) {
    for (int guard = 0; guard < 400 && s.controller().lettersCountOnBoard() < letters; ++guard) {
        GameplayController& c = s.controller();
        note(states, c.currentGameState);
        // A state change is still pending here. A move made now would belong to the turn that is
        // ending, so a frame passes first.
        if (c.newGameState != c.currentGameState) {
            s.step();
            continue;
        }
        const int cell = nextFreeCell(c);
        switch (c.currentGameState) {
            case State::LOCAL_PLAYER_CHOOSING_LETTER:
                s.confirmOwnLetter(cell / 5, cell % 5, letterForCell(cell));
                break;
            case State::OPPONENT_PLAYER_PLACING_LOCAL_LETTER:
                c.opponentPlacedLocalLetter();
                s.step();
                break;
            case State::OPPONENT_PLAYER_CHOOSING_LETTER:
                c.opponentChosedLetter(letterForCell(cell));
                s.step();
                break;
            case State::LOCAL_PLAYER_PLACING_OPPONENT_LETTER:
                s.confirmOpponentLetter(cell / 5, cell % 5);
                break;
            default:
                s.step();
                break;
        }
    }
    note(states, s.controller().currentGameState);
    // The guard of 400 rounds ends a match that is stuck; this turns it into a failure instead of
    // an endless loop.
    ASSERT_EQ(s.controller().lettersCountOnBoard(), letters);
}

void playToEnd(MatchScene& s, std::vector<State>* states) {
    // These letters fill cells 0 to 23, which leaves row 4, column 4 for the last one.
    playSharedLetters(s, 24, states);
    s.controller().opponentIsInLastLetterState();
    ASSERT_TRUE(stepUntilState(s, State::LAST_LETTER_TO_CHOOSE, 120, states));
    s.confirmOwnLetter(4, 4, letterForCell(24));
    ASSERT_TRUE(stepUntilState(s, State::END_OF_GAME, 120, states));
}

}  // namespace tallowmir::matchtest
