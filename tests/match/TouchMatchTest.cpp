#include <gtest/gtest.h>

#include <string>

#include "match/AI_Controller.h"
#include "match/GameplayController.h"
#include "match/LetterController_3D.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TextEncoding.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"
#include "startup/GlobalVars.h"
#include "tests/match/InGameScene.h"

namespace tallowmir::scenetest {
namespace {

using State = GameplayController::GameState;
using platform::engine::Vector2;

int nextFreeCell(GameplayController& c) {
    for (int k = 0; k < 25; ++k)
        if (c.checkIfPositionIsFree(true, {static_cast<float>(k / 5), static_cast<float>(k % 5)})) return k;
    return -1;
}

int lettersOf(const BoardCells& board) {
    int n = 0;
    for (const auto& row : board)
        for (char16_t ch : row) n += ch ? 1 : 0;
    return n;
}

// Where a tile's letter is drawn.
Vector2 letterShownAt(const LetterController_3D& tile) {
    const auto p = tile.Text3D->gameObject().transform().position();
    return {p.x, p.y};
}

// The player pulls each own letter out of the bar onto the next free cell and double-taps it, carries each
// of the bot's letters from below the board onto the next free cell and double-taps it where it shows; the
// bot plays the other side.
TEST(TouchMatch, APracticeMatchPlayedByTouchAgainstTheBotEndsWithItsResult) {
    GlobalVars::setAI_DifficultyChosed(2);
    InGameScene s(10);
    s.start();
    GameplayController& c = s.controller();
    ASSERT_TRUE(c.ai_controller);
    EXPECT_EQ(platform::engine::toUtf8(c.opponentPlayerName->text), "HARD BOT");
    // Letters at the start of the bar, in view without scrolling it.
    const std::u16string own = u"CABDEF";
    int chosen = 0;
    for (int guard = 0; guard < 4000 && c.currentGameState != State::END_OF_GAME; ++guard) {
        if (c.newGameState != c.currentGameState || c.isLockingLetter) {
            s.step();
            continue;
        }
        const int cell = nextFreeCell(c);
        ASSERT_GE(cell, 0);
        const Vector2 target = s.pointOfCell(cell / 5, cell % 5);
        const int before = c.lettersCountOnBoard();
        if (c.currentGameState == State::LOCAL_PLAYER_CHOOSING_LETTER ||
            c.currentGameState == State::LAST_LETTER_TO_CHOOSE) {
            s.stepSeconds(0.5f);  // the bar slides in
            const Vector2 from = s.pointOfBarLetter(own[static_cast<size_t>(chosen++) % own.size()]);
            s.finger().dragAlong({from, {from.x, from.y + 250}, target}, 6);
            ASSERT_TRUE(c.currentLockedLetterController_3D) << "own letter set on cell " << cell;
            s.finger().tapAt(target);
            s.stepSeconds(0.3f);
            s.finger().tapAt(target);
        } else if (c.currentGameState == State::LOCAL_PLAYER_PLACING_OPPONENT_LETTER) {
            ASSERT_TRUE(c.opponentLetterInstance);
            s.stepSeconds(0.7f);  // past its reveal spin
            s.finger().dragAlong({letterShownAt(*c.opponentLetterInstance), target}, 6);
            ASSERT_TRUE(c.currentLockedLetterController_3D) << "bot's letter set on cell " << cell;
            ASSERT_EQ(c.currentLockedCharPos.position,
                      (GridPosition{static_cast<float>(cell / 5), static_cast<float>(cell % 5)}));
            const Vector2 shown = letterShownAt(*c.opponentLetterInstance);
            s.finger().tapAt(shown);
            s.stepSeconds(0.3f);
            s.finger().tapAt(shown);
        } else {
            s.step();
            continue;
        }
        for (int i = 0; i < 240 && c.lettersCountOnBoard() == before; ++i) s.step();
        ASSERT_EQ(c.lettersCountOnBoard(), before + 1) << "confirmed on cell " << cell;
        EXPECT_FALSE(c.checkIfPositionIsFree(true, {static_cast<float>(cell / 5), static_cast<float>(cell % 5)}));
    }
    ASSERT_EQ(c.currentGameState, State::END_OF_GAME);
    s.stepSeconds(1);
    EXPECT_EQ(c.lettersCountOnBoard(), 25);
    EXPECT_EQ(lettersOf(c.ai_controller->getPlayBoard()), 25);
    EXPECT_EQ(lettersOf(c.opponentBoard()), 25) << "the bot's final board arrived";
    const std::string result = platform::engine::toUtf8(c.endResult->text);
    ASSERT_TRUE(result == "YOU WIN" || result == "YOU LOSE" || result == "DRAW") << result;
    const char* popUp = result == "YOU WIN" ? "PracticeWinPopUp" : result == "YOU LOSE" ? "PracticeLosePopUp" : "DrawPopUp";
    EXPECT_NE(s.find(popUp), nullptr);
    EXPECT_EQ(c.yourScore > c.opponentScore, result == "YOU WIN");
    EXPECT_EQ(platform::engine::toUtf8(c.stateText->text), "GAME OVER");
    GlobalVars::setAI_DifficultyChosed(0);
}

}  // namespace
}  // namespace tallowmir::scenetest
