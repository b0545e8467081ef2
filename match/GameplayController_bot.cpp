/*
 * Sets up the computer opponent, feeds its moves into the match and supplies its final board.
 * setAILevel or setAILevelFake builds the bot and decides whether it plays to win; botDataReady
 * can then replace the level name with that of a bot account. Delayed moves run through
 * fakeBotMove, which counts them in ai_turns, and produceBotBoard later reads that count to tell
 * whether a fake match must still wait for the bot. The chosen board enters the match through
 * opponentBoardRecieved, and giveBotStats reports the result under the account id that
 * botDataReady stored.
 */
#include <nlohmann/json.hpp>
#include <string>

#include "backend/BotStatsArgs.h"
#include "backend/PlayFabManager.h"
#include "backend/PlayerStatsPopUpController.h"
#include "frontend/AudioManager.h"
#include "match/AI_Controller.h"
#include "match/AI_GenerateBoardController.h"
#include "match/BotEndBoardChoice.h"
#include "match/BotGameData.h"
#include "match/BotMoveListener.h"
#include "match/GameplayController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/TextEncoding.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

using platform::engine::GameObject;
using platform::engine::Log;
using platform::engine::Ref;
using platform::engine::Routine;

namespace {

// Hands the bot's finished moves to the match as the opponent's.
class BotMovesToMatch : public BotMoveListener {
public:
    // Keeps a plain reference, so this object must not outlive the match; createBot stores it in
    // the match itself.
    explicit BotMovesToMatch(GameplayController& match) : match(match) {}
    void opponentPlacedLocalLetter() override { match.opponentPlacedLocalLetter(); }
    void opponentChosedLetter(char16_t letter) override { match.opponentChosedLetter(letter); }

private:
    GameplayController& match;
};

struct LevelName {
    const char16_t* name;
    int rate;  // the highest roll that wants to win; above 99: always
};

// Indexed by the chosen difficulty, 0 to 4, so the order of the entries matters.
constexpr LevelName kPracticeLevels[] = {
    {u"EZPZ BOT", static_cast<int>(GameplayController::WantToWinChanceRate::EASY)},
    {u"MEDIUM BOT", static_cast<int>(GameplayController::WantToWinChanceRate::MEDIUM)},
    {u"HARD BOT", static_cast<int>(GameplayController::WantToWinChanceRate::HARD)},
    {u"INSANE BOT", static_cast<int>(GameplayController::WantToWinChanceRate::ULTRA_HARD)},
    {u"OBSCENE BOT", 100},
};

// Indexed by rankIndex, 0 to 5. Ranks 2, 3 and 4 share one name and rate, and rank 5 takes the
// fourth practice level, so the fifth one is not used here.
constexpr LevelName kFakeRanks[] = {
    kPracticeLevels[0],
    kPracticeLevels[1],
    {u"FAKE HARD BOT", static_cast<int>(GameplayController::WantToWinChanceRate::HARD)},
    {u"FAKE HARD BOT", static_cast<int>(GameplayController::WantToWinChanceRate::HARD)},
    {u"FAKE HARD BOT", static_cast<int>(GameplayController::WantToWinChanceRate::HARD)},
    kPracticeLevels[3],
};

}  // namespace

// Builds the parts in order of need: the data first, because the controller and the board
// generator are made from it, then the listener. The controller gets the listener as a raw
// pointer, so botMoves has to live as long as the controller may call it.
void GameplayController::createBot() {
    botGameData = BotGameData::fromGlobalVars();
    ai_controller = std::make_unique<AI_Controller>(botGameData->search(), botGameData->weights(), random(),
                                                    botGameData->level());
    botMoves = std::make_unique<BotMovesToMatch>(*this);
    ai_controller->setListener(botMoves.get());
    boardGenerator = std::make_unique<AI_GenerateBoardController>(botGameData->tables(), botGameData->vowels(),
                                                                  botGameData->consonants(), random());
}

// Builds the bot even when the difficulty lies outside 0 to 4; the name and the wish to win are
// then left alone. Otherwise a roll at or below the level's rate makes the bot play to win, so a
// rate of 100 lets every roll pass.
void GameplayController::setAILevel() {
    const int roll = random().range(0, 100);
    createBot();
    const int level = GlobalVars::AI_DifficultyChosed();
    if (level < 0 || level > 4) return;
    if (opponentPlayerName) opponentPlayerName->text = kPracticeLevels[level].name;
    ai_controller->wantToWin(roll <= kPracticeLevels[level].rate);
}

// Works like setAILevel, with rankIndex choosing the row. A rank outside 0 to 5 still gets a bot,
// but no name or wish to win from the table.
void GameplayController::setAILevelFake() {
    const int roll = random().range(0, 100);
    createBot();
    const int rank = GlobalVars::rankIndex;
    if (rank < 0 || rank > 5) return;
    if (opponentPlayerName) opponentPlayerName->text = kFakeRanks[rank].name;
    ai_controller->wantToWin(roll <= kFakeRanks[rank].rate);
}

void GameplayController::botDataReady(const std::vector<BotData>& bots) {
    // With no bot account the level name stays and the name is not tappable.
    if (bots.empty()) {
        Log::warning("no bot accounts; the opponent keeps the level name");
        return;
    }
    // The index is used unchecked, so this relies on range leaving out its upper bound: three bots
    // give 0, 1 or 2.
    const BotData& bot = bots[static_cast<size_t>(random().range(0, static_cast<int>(bots.size())))];
    // Stored before the label check, so that giveBotStats has an id even when there is no name
    // label.
    fakebotID = bot.playfabID;
    if (!opponentPlayerName) return;
    opponentPlayerName->text = bot.displayName;
    auto* button = opponentPlayerName->getComponent<platform::ui::Button>();
    if (!button) button = &opponentPlayerName->gameObject().addComponent<platform::ui::Button>();
    platform::engine::Ref<GameplayController> self(this);
    // The tap comes long after this call, so the handler keeps its own copy of the id instead of a
    // reference into the caller's list.
    const std::u16string id = bot.playfabID;
    button->onClick.addListener([self, id] {
        AudioManager::playCue(AudioManager::BUTTON_CLICK);
        if (!self) return;
        // The indicator comes first so that a failed read, which answers on a later frame, takes it away too.
        if (!self->loadStatsScreen && !self->loadingCirclePopUp.empty()) {
            self->loadStatsScreen = self->engine().instantiate(self->loadingCirclePopUp);
            if (self->loadStatsScreen && self->loadStatsScreen->childCount() > 0)
                if (auto* dim = self->loadStatsScreen->child(0)->getComponent<platform::ui::Image>())
                    dim->color = platform::ui::Color(0, 0, 0, 0.2f);
        }
        self->showOpponentData(id);
    });
}

// The indicator is passed along for the failure case; on success showPlayerStats takes it away.
void GameplayController::showOpponentData(const std::u16string& id) {
    if (!PlayFabManager::Instance) return;
    Ref<GameplayController> self(this);
    PlayFabManager::Instance->getUserPublicData(
        id,
        [self](const PublicCloudDataJsonFormat& stats) {
            if (self) self->showPlayerStats(stats);
        },
        loadStatsScreen);
}

void GameplayController::showPlayerStats(const PublicCloudDataJsonFormat& stats) {
    if (loadStatsScreen) loadStatsScreen->destroy();
    // The tap handler makes an indicator only while this reference is empty, so clearing it lets
    // the next tap show one again.
    loadStatsScreen.reset();
    GameObject* object = engine().instantiate(PlayerStatsPopUpController::kTemplate);
    auto* popUp = object ? object->getComponentInChildren<PlayerStatsPopUpController>(true) : nullptr;
    if (!popUp) return;
    popUp->setupPopUp(opponentPlayerName ? opponentPlayerName->text : std::u16string(), stats.gamesPlayed, stats.gamesWon,
                      stats.gamesLost, stats.gamesDrawn, stats.currentStreak, stats.longestStreak, stats.highestScore,
                      stats.fullGamesPlayed, stats.allScore, stats.rankIndex, stats.rankStars, false);
}

void GameplayController::fakeBotFakeDelay(int delay, char16_t c) { startRoutine(fakeBotMove(delay, c)); }

Routine GameplayController::fakeBotMove(int delay, char16_t c) {
    co_await waitSeconds(static_cast<float>(delay));
    // Without a bot the opponent's moves come from elsewhere (a scripted opponent), and are not counted.
    if (!ai_controller) co_return;
    // done is the number of moves before this one: 0 to 24 are played, while the 26th request sees
    // 25 and is dropped.
    const int done = ai_turns++;
    // Near the last letter the bot's choice is asked for twice; moves past its 25th are dropped.
    if (done >= 25) {
        Log::info("late bot move dropped: the bot has made its 25 moves");
        co_return;
    }
    // A c of 0 means that no letter was given; otherwise the bot gets it in lower case as a string
    // of one character.
    if (c == 0)
        ai_controller->AI_Turn();
    else
        ai_controller->AI_Turn(std::u16string(1, platform::engine::toLowerChar(c)));
    // Reached after the 24th move, when one of the 25 is left.
    if (ai_turns == 24) isOpponentInLastLetterState = true;
}

void GameplayController::produceBotBoard() {
    // Without a bot the opponent sends its board itself.
    if (!ai_controller) return;
    if (!isFakeMatch()) {
        chooseBotBoard();
        return;
    }
    if (ai_turns > 24)
        chooseBotBoard();
    else
        startRoutine(WaitForAILastTurn());
}

// Looks at the count every half second, with no time limit: it ends when fakeBotMove has counted
// the 25th move.
Routine GameplayController::WaitForAILastTurn() {
    while (ai_turns < 25) co_await waitSeconds(0.5f);
    chooseBotBoard();
}

void GameplayController::chooseBotBoard() {
    if (!ai_controller || !boardGenerator || !botGameData) return;
    const std::u16string alphabet(GlobalVars::getLanguageArray());
    // Each candidate is scored on a new Board, so nothing from an earlier candidate can affect its
    // points.
    auto scoreFresh = [&alphabet](const BotBoard& board) {
        Board received;
        return received.scoreReceivedBoard(BotEndBoardChoice::rowStrings(board), alphabet, GlobalVars::wordTables())
            .points;
    };
    const BotEndBoard end =
        BotEndBoardChoice::choose_AI_method(ai_controller->getPlayBoard(), ai_controller->wantToWin(), yourScore,
                                            botGameData->level(), *boardGenerator, botGameData->weights(), scoreFresh);
    opponentBoardRecieved(BotEndBoardChoice::rowStrings(end.board));
}

// hasWon is seen from the bot's side: 1 when the bot won, -1 when the player won, 0 for a draw.
void GameplayController::giveBotStats(int hasWon, int botPoints, bool isFullGame) {
    Log::info(platform::engine::toUtf8(fakebotID) + " has won = " + std::to_string(hasWon) +
              "  points = " + std::to_string(botPoints) + "   isfull game = " + (isFullGame ? "True" : "False"));
    // A result without a bot account would be booked to nobody.
    if (fakebotID.empty()) {
        Log::warning("bot result not sent: no bot account");
        return;
    }
    if (!PlayFabManager::Instance) return;
    PlayFabManager::Instance->executeCloudScript(
        "giveBotStats", BotStatsArgs{platform::engine::toUtf8(fakebotID), hasWon, botPoints, isFullGame});
}

}  // namespace tallowmir
