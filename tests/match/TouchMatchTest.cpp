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

int lettersOf(const BoardCells& board) {
    int n = 0;
    for (const auto& row : board)
        for (char16_t ch : row) n += ch ? 1 : 0;
    return n;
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
    ASSERT_TRUE(s.playByTouch(u"CABDEF"));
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
