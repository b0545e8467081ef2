#include <nlohmann/json.hpp>
#include <string>

#include "backend/PlayFabManager.h"
#include "match/AI_Controller.h"
#include "match/GameplayController.h"
#include "platform/engine/Log.h"
#include "platform/engine/TextEncoding.h"

namespace tallowmir {

void GameplayController::fakeBotFakeDelay(int delay, char16_t c) { startRoutine(fakeBotMove(delay, c)); }

platform::engine::Routine GameplayController::fakeBotMove(int delay, char16_t c) {
    co_await waitSeconds(static_cast<float>(delay));
    // Without a bot the opponent's moves come from elsewhere (a scripted opponent), and are not counted.
    if (!ai_controller) co_return;
    const int done = ai_turns++;
    // Near the last letter the bot's choice is asked for twice; moves past its 25th are dropped.
    if (done >= 25) co_return;
    if (c == 0)
        ai_controller->AI_Turn();
    else
        ai_controller->AI_Turn(std::u16string(1, platform::engine::toLowerChar(c)));
    if (ai_turns == 24) isOpponentInLastLetterState = true;
}

void GameplayController::produceBotBoard() {
    // The bot's final board comes from the bot when one plays; otherwise the opponent sends it.
}

void GameplayController::giveBotStats(int hasWon, int botPoints, bool isFullGame) {
    platform::engine::Log::info(platform::engine::toUtf8(fakebotID) + " has won = " + std::to_string(hasWon) +
                                "  points = " + std::to_string(botPoints) +
                                "   isfull game = " + (isFullGame ? "True" : "False"));
    if (fakebotID.empty()) {
        platform::engine::Log::warning("bot result not sent: no bot account");
        return;
    }
    if (!PlayFabManager::Instance) return;
    const nlohmann::json args = {{"PID", platform::engine::toUtf8(fakebotID)},
                                 {"hasWon", hasWon},
                                 {"botPoints", botPoints},
                                 {"isFullGame", isFullGame}};
    PlayFabManager::Instance->executeCloudScript("giveBotStats", args.dump());
}

}  // namespace tallowmir
