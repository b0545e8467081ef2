/*
 * Takes a match from its last letter to the result and back to the menu, and handles lost
 * connections on the way. enterEndOfGame sends or produces the final boards, and endComparison
 * weighs the two scores. Online and fake matches then go through playerWon, playerLost or
 * playerDraw, which record the result before showing a screen, while other matches get just the
 * pop-up. Leaving early runs through forfeit, which must record the loss before the online data is
 * reset. The flags isGameOver, isGameDone and isPausedForRejoin tie these paths together, and the
 * static ones in MultiplayerGameController tell which kind of match is running.
 */
#include <string>

#include "backend/NewRankPopUpController.h"
#include "backend/PlayFabManager.h"
#include "backend/RankController.h"
#include "backend/RankLostPopUpController.h"
#include "frontend/AlertMessagePopUpController.h"
#include "frontend/AudioManager.h"
#include "frontend/QuestionPopUpController.h"
#include "match/EmoteSystemController.h"
#include "match/GameplayController.h"
#include "match/InGameBottomBarController.h"
#include "match/LoseScreenPopUpController.h"
#include "match/TimerController.h"
#include "match/WinScreenPopUpController.h"
#include "online/InGameMultiplayerEventHandler.h"
#include "online/IngameInformationPopUpController.h"
#include "online/InternetCheckController.h"
#include "online/MultiplayerGameController.h"
#include "online/PhotonChatController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "startup/GlobalVars.h"
#include "startup/LoadingSceneController.h"

namespace tallowmir {

using platform::engine::GameObject;
using platform::engine::Log;
using platform::engine::Ref;
using platform::engine::Routine;

namespace {

// Can be null, for instance in a match without the online controller, so callers test it before
// each use.
MultiplayerGameController* online() { return MultiplayerGameController::instance.get(); }

// Clears the reference as well as destroying the object, so later checks see that nothing is
// there. An empty reference is accepted.
void destroyObject(Ref<GameObject>& object) {
    if (object) object->destroy();
    object.reset();
}

// Prefers the controller set on the match and falls back to the shared instance; the result can
// still be null.
EmoteSystemController* emotes(const Ref<EmoteSystemController>& field) {
    return field ? field.get() : EmoteSystemController::instance.get();
}

}  // namespace

// isMP takes precedence: with it set the match is an invite or online one, even if isFakeStarting
// is still true.
bool GameplayController::isFakeMatch() const { return MultiplayerGameController::isFakeStarting && !isMP; }

bool GameplayController::isInviteMatch() const { return isMP && MultiplayerGameController::isInviteGame; }

bool GameplayController::isOnlineMatch() const { return isMP && !MultiplayerGameController::isInviteGame; }

// Tells whether the result counts towards winnings, rank and score. Invite and practice matches do
// not.
bool GameplayController::isRewardedMatch() const { return isOnlineMatch() || isFakeMatch(); }

// --- END_OF_GAME

void GameplayController::enterEndOfGame() {
    stopTimer();
    if (isMP) {
        // The opponent needs this board to work out the same comparison on its side, so the rows
        // are sent before the local labels are redone.
        if (mpGameControllerInstance) mpGameControllerInstance->raiseOpponentBoardSentEvent(playerBoardModel.toRowStrings());
    } else {
        produceBotBoard();
    }
    updateScore();

    // The replay map and the labels end up with exactly the final word of each line.
    playerBoardModel.resetCredits();
    // In a word's position x is the row and y the column. A vertical word at x 1, y 3 therefore
    // updates column label 3, and a horizontal one at the same place updates row label 1.
    for (const PositionAndOrientationOfWordOnGrid& word : playerBoardModel.checkFullBoardForWords(GlobalVars::wordTables()))
        updateRowColScores(static_cast<int>(word.isVertical ? word.position.y : word.position.x),
                           word.isVertical ? playerColumnsWordFound() : playerRowsWordFound(), word.isVertical);

    hideLetterBar();
    setInstruction(u"GAME OVER... WAITING FOR OPPONENT");
    // A practice bot hands over its board inside produceBotBoard, so the opponent's board can
    // already be here and no waiting pop-up is needed.
    if (!isOpponentBoardRecieved && !waitingForOpponentToFinishPopUp.empty())
        waitingForOpponentToFinishInstance = engine().instantiate(waitingForOpponentToFinishPopUp);
}

// Expects both scores to be final. The true passed to playerWon, playerLost and playerDraw says
// that the match was played to its end; equal scores, 0 to 0 included, are a draw.
void GameplayController::endComparison() {
    destroyObject(waitingForOpponentToFinishInstance);
    if (showOpponentBoardButton) showOpponentBoardButton->gameObject().setActive(true);
    Log::info("opponent score = " + std::to_string(opponentScore) + "; your score = " + std::to_string(yourScore));
    EmoteSystemController* emote = emotes(emoteSystem);
    if (yourScore > opponentScore) {
        if (endResult) endResult->text = u"YOU WIN";
        if (emote) emote->endOfGame(1);
        if (isRewardedMatch())
            playerWon(true);
        else
            showResultPopUp(singlePlayerWinPopUp);
    } else if (yourScore < opponentScore) {
        if (endResult) endResult->text = u"YOU LOSE";
        if (emote) emote->endOfGame(-1);
        if (isRewardedMatch())
            playerLost(true);
        else
            showResultPopUp(singlePlayerLosePopUp);
    } else {
        if (endResult) endResult->text = u"DRAW";
        if (emote) emote->endOfGame(0);
        if (isRewardedMatch())
            playerDraw(true);
        else
            showResultPopUp(drawPopup);
    }
    setInstruction(u"GAME OVER");
    // From here the result is no longer pending, so the back button leaves an online or fake match
    // without the forfeit question.
    isGameDone = true;
    if (PhotonChatController::instance && PhotonChatController::instance->isInInviteGame())
        PhotonChatController::instance->inviteGameOver();
    isOpponentBoardRecieved = false;
}

// With an empty template nothing is created and endScreenPopUp keeps its earlier value.
void GameplayController::showResultPopUp(const platform::engine::Template& popUp) {
    if (popUp.empty()) return;
    endScreenPopUp = engine().instantiate(popUp);
}

// Has to be called repeatedly. While the result screen exists it just sets the flag; the first
// call after the screen is gone clears the flag and starts the word animation, so that runs once
// per screen.
void GameplayController::resultPopUpWatch() {
    if (endScreenPopUp) {
        waitForEndScreenDestroy = true;
        return;
    }
    if (!waitForEndScreenDestroy) return;
    waitForEndScreenDestroy = false;
    animateAllWordsFound();
}

void GameplayController::destroyQuestion() { destroyObject(questionInst); }

// --- results

void GameplayController::playerWon(bool isGameFull) {
    // An open forfeit question is removed first, since answering it after the result would record
    // a loss on top of the win.
    destroyQuestion();
    // A match cut short may not be in END_OF_GAME, so this flag is what lets the back button leave
    // at once.
    if (!isGameFull) isGameOver = true;
    destroyObject(loadingInst);
    destroyObject(ingameinfoInstace);

    // Invite matches carry no prize and no rank change, so the online data and the saved match are
    // cleared and the plain win screen is shown.
    if (isInviteMatch()) {
        if (online()) online()->resetData();
        GlobalVars::resetInGameSaves();
        showResultPopUp(singlePlayerWinPopUp);
        return;
    }
    if (!isRewardedMatch()) {
        showResultPopUp(singlePlayerWinPopUp);
        return;
    }
    int amount = 0;
    if (isOnlineMatch()) {
        // An amount of -1 stands for unknown and is replaced further down.
        amount = online() ? online()->getWinAmount() : -1;
        if (online()) online()->playerWon();
    }
    // When the match ended early, endComparison does not run, so its label and isGameDone are set
    // here. The room is left after the prize has been read.
    if (!isGameFull) {
        if (endResult) endResult->text = u"YOU WIN";
        isGameDone = true;
        isPausedForRejoin = true;
        if (timerController) timerController->pauseTimer();
        if (online()) online()->leaveRoom();
    }
    if (isFakeMatch()) {
        giveBotStats(-1, opponentScore, isGameFull);
        amount = online() ? online()->getWinAmount() : -1;
        if (online()) online()->playerWon();
    }
    // Without a known room type the prize is what the last stake would have won.
    if (amount == -1) amount = online() ? online()->lastPay * 2 : 0;
    // Kept on the match for now; loadMainMenuScene copies both values to GlobalVars, where they
    // outlast the scene change.
    winAmount = amount;
    playerHasWon = true;
    // A win by the opponent leaving adds neither to the full games nor to the score.
    if (isGameFull) {
        ++GlobalVars::fullGamesPlayed;
        GlobalVars::addScore(yourScore);
    }
    if (PlayFabManager::Instance) PlayFabManager::Instance->setLeaderboardWinData(1);
    if (RankController::instance) RankController::instance->playerWonAGame();
    GlobalVars::resetInGameSaves();
    // Tested after the rank update, so a new-rank pop-up that is up by now takes the place of the
    // win screen. Tracking it in endScreenPopUp lets resultPopUpWatch wait for it in the same way.
    if (!NewRankPopUpController::instance) {
        showResultPopUp(winPopUp);
        if (endScreenPopUp)
            if (auto* screen = endScreenPopUp->getComponentInChildren<WinScreenPopUpController>(true))
                screen->setWinAmount(amount);
    } else {
        endScreenPopUp = &NewRankPopUpController::instance->gameObject();
    }
}

// Used for a finished match with isGameFull true and for a forfeit with false. Unlike playerWon it
// sets isGameOver in both cases, so the back button leaves without asking.
void GameplayController::playerLost(bool isGameFull) {
    destroyQuestion();
    isGameOver = true;
    if (isInviteMatch()) {
        if (online()) online()->resetData();
        GlobalVars::resetInGameSaves();
        showResultPopUp(singlePlayerLosePopUp);
        return;
    }
    if (!isRewardedMatch()) {
        showResultPopUp(singlePlayerLosePopUp);
        return;
    }
    int amount = -1;
    if (isOnlineMatch()) {
        amount = online() ? online()->getLostAmount() : -1;
        if (online()) online()->playerLost();
    }
    // A forfeit skips this, so points from an unfinished match are not added to the score.
    if (isGameFull) {
        ++GlobalVars::fullGamesPlayed;
        GlobalVars::addScore(yourScore);
    }
    if (isFakeMatch()) {
        giveBotStats(1, opponentScore, isGameFull);
        amount = online() ? online()->getLostAmount() : -1;
        if (online()) online()->playerLost();
    }
    if (RankController::instance) RankController::instance->playerLostAGame();
    GlobalVars::resetInGameSaves();
    if (!RankLostPopUpController::isntance) {
        // The player loses the stake itself, not twice the stake as in a win: a last stake of 50
        // is shown as 50.
        if (amount == -1) amount = online() ? online()->lastPay : 0;
        showResultPopUp(losePopUp);
        if (endScreenPopUp)
            if (auto* screen = endScreenPopUp->getComponentInChildren<LoseScreenPopUpController>(true)) {
                screen->setLoseAmount(amount, false);
                if (!isGameFull) screen->wasForfeit();
            }
    } else {
        endScreenPopUp = &RankLostPopUpController::isntance->gameObject();
    }
}

// No amount is worked out, as a draw has no winner. A practice match skips both branches and just
// clears the saved match and shows the draw screen.
void GameplayController::playerDraw(bool isGameFull) {
    destroyQuestion();
    if (!isGameFull) isGameOver = true;
    if (isInviteMatch()) {
        if (online()) online()->resetData();
    } else if (isRewardedMatch()) {
        if (isOnlineMatch() && online()) online()->playerDrawn();
        if (isFakeMatch()) giveBotStats(0, opponentScore, true);
        ++GlobalVars::fullGamesPlayed;
        GlobalVars::addScore(yourScore);
        if (RankController::instance) RankController::instance->playerDrawnAGame();
    }
    GlobalVars::resetInGameSaves();
    showResultPopUp(drawPopup);
}

// --- leaving the match

void GameplayController::onBackToMenuButtonClicked() {
    // An online or fake match still waiting for its result is left only through the forfeit question.
    const bool resultPending = isRewardedMatch() && !isGameDone;
    // A practice match in END_OF_GAME can be left at once. An online or fake one in the same state
    // still gets the question until isGameDone is set, unless isGameOver already is.
    if (isGameOver || (currentGameState == GameState::END_OF_GAME && !resultPending)) {
        LoadingSceneController::show(engine(), LoadingSceneController::LoadingSceneOptions::GAME_SPLASH);
        if (isMP) {
            if (online()) online()->resetData();
            if (mpGameControllerInstance) mpGameControllerInstance->leaveRoom();
        }
        // The flag is static and would outlive this match, making the next one without isMP count
        // as fake.
        if (MultiplayerGameController::isFakeStarting) MultiplayerGameController::isFakeStarting = false;
        loadMainMenu();
        return;
    }
    AudioManager::playCue(AudioManager::BUTTON_CLICK);
    if (isTutorial) {
        loadMainMenu();
        LoadingSceneController::show(engine(), LoadingSceneController::LoadingSceneOptions::GAME_SPLASH);
        // Set in GlobalVars because the match object does not outlast the change to the menu
        // scene.
        GlobalVars::mainMenuTutorial = true;
        return;
    }
    // Pressing the button again while the question is open must not stack a second one.
    if (questionInst || questonPrefabPopUp.empty()) return;
    questionInst = engine().instantiate(questonPrefabPopUp);
    if (!questionInst) return;
    if (auto* question = questionInst->getComponentInChildren<QuestionPopUpController>(true)) {
        // The answer can come after this controller is gone, so the handler holds a Ref and tests
        // it before use.
        Ref<GameplayController> self(this);
        question->setUpQuestion(
            u"Do you really want to forfeit the match?",
            [self] {
                if (self) self->forfeit();
            },
            [] { AudioManager::playCue(AudioManager::BUTTON_CLICK); });
    }
}

// Ends the match as a loss by the player's own choice. A practice match fits none of the branches
// and goes straight to the menu with nothing recorded.
void GameplayController::forfeit() {
    AudioManager::playCue(AudioManager::BUTTON_CLICK);
    if (EmoteSystemController* emote = emotes(emoteSystem)) emote->endOfGame(-1);
    if (isInviteMatch()) {
        // The event goes out before leaveRoom, as the opponent can be told only while the player
        // is still in the room.
        if (mpGameControllerInstance) mpGameControllerInstance->raiseForfeitEvent();
        if (online()) {
            online()->leaveRoom();
            online()->resetData();
        }
    } else if (isOnlineMatch()) {
        if (mpGameControllerInstance) mpGameControllerInstance->raiseForfeitEvent();
        // Comes before resetData because playerLost reads the lost amount from the online
        // controller.
        playerLost(false);
        if (online()) {
            online()->leaveRoom();
            online()->resetData();
        }
    } else if (isFakeMatch()) {
        playerLost(false);
        if (online()) online()->resetData();
        // Cleared after playerLost, which calls isFakeMatch; clearing it earlier would make the
        // match look like practice and skip the bot's stats and the stake.
        MultiplayerGameController::isFakeStarting = false;
    }
    loadMainMenu();
}

void GameplayController::loadMainMenu() { startRoutine(loadMainMenuScene()); }

Routine GameplayController::loadMainMenuScene() {
    co_await waitSeconds(0.3f);
    // Copied only after a win, so other results leave the values in GlobalVars untouched.
    if (playerHasWon) {
        GlobalVars::playerHasWon = true;
        GlobalVars::winAmount = winAmount;
    }
    if (online()) online()->resetData();
    engine().loadScene("MainMenu");
}

// --- opponent gone and back, connection

void GameplayController::playerDisconnected(const std::u16string& player) {
    // The pop-up is optional: without a template the timer is still paused and the match still
    // waits for the rejoin.
    if (!ingameInformationPopUp.empty()) ingameinfoInstace = engine().instantiate(ingameInformationPopUp);
    if (ingameinfoInstace)
        if (auto* popUp = ingameinfoInstace->getComponentInChildren<IngameInformationPopUpController>(true))
            popUp->setupPopUp(player);
    if (timerController) timerController->pauseTimer();
    isPausedForRejoin = true;
}

void GameplayController::playerReconnected() {
    // A return can arrive with no pop-up open. One is then made first, so the player still gets
    // the message; the pause this sets is undone below.
    if (!ingameinfoInstace) playerDisconnected(opponentPlayerName ? opponentPlayerName->text : std::u16string());
    isPausedForRejoin = false;
    if (ingameinfoInstace)
        if (auto* popUp = ingameinfoInstace->getComponentInChildren<IngameInformationPopUpController>(true))
            popUp->playerReconnected();
    // Only the reference is dropped, not the object, so the message can stay on screen while a
    // later disconnect makes a new pop-up.
    ingameinfoInstace.reset();
    if (currentGameState == GameState::LOCAL_PLAYER_CHOOSING_LETTER) showLetterBar();
    // Sent while the timer is still paused, so the time left does not run on between reading and
    // sending it.
    raiseSyncEvent();
    if (timerController) timerController->resumeTimer();
}

void GameplayController::raiseSyncEvent() {
    if (mpGameControllerInstance)
        mpGameControllerInstance->raiseSynchonysationEventsEvent(timerController ? timerController->getTimeLeft() : 0);
}

void GameplayController::resumeGame() {
    // Lets internetCheckerInGame show the alert again at the next loss of connection.
    isInternetDownPopUpShown = false;
    destroyObject(alertMessageInstace);
    if (timerController) timerController->resumeTimer();
}

// The new pop-up is stored in the caller's reference, through which it can be destroyed later, as
// resumeGame does with alertMessageInstace. With an empty template that reference stays unchanged.
void GameplayController::showAlert(const std::u16string& message, Ref<GameObject>& into) {
    if (alertMessagePopUp.empty()) return;
    into = engine().instantiate(alertMessagePopUp);
    if (!into) return;
    if (auto* alert = into->getComponentInChildren<AlertMessagePopUpController>(true)) {
        alert->stopAutoUnlockButton(false);
        alert->setMessage(message);
    }
}

Routine GameplayController::internetCheckerInGame() {
    while (true) {
        co_await endOfFrame();
        // Lets 199 frames pass and does the check on the 200th, about every 3.3 seconds at 60
        // frames per second.
        if (internetCheckerInGameFramesPassed < 199) {
            ++internetCheckerInGameFramesPassed;
            continue;
        }
        internetCheckerInGameFramesPassed = 0;
        const bool internet = InternetCheckController::isInternetConnected;
        if (!internet) {
            wasThereInternetDisruption = true;
        } else if (wasThereInternetDisruption) {
            // Runs once per outage, on the first check that finds the internet back, because the
            // flag is cleared right after.
            if (online()) online()->reconnectAndRejoin();
            wasThereInternetDisruption = false;
        }
        // Without an online controller this is false, which counts as being cut off.
        const bool roomConnected = online() && online()->isPhotonConnected();
        // The flag keeps the alert to one per outage; it stays set until resumeGame clears it,
        // however many checks fail in between.
        if (!roomConnected && !isInternetDownPopUpShown) {
            isInternetDownPopUpShown = true;
            showAlert(u"There is a problem with your connection, please wait to resolve it.", alertMessageInstace);
            if (timerController) timerController->pauseTimer();
            hasToRejoin = true;
        }
        // Every check while cut off with the internet present tries the rejoin again, so the player is not
        // left behind the alert with forfeit as the only way out.
        if (!roomConnected && internet && online()) online()->reconnectAndRejoin();
        // Once room and internet are both back, one more rejoin is requested and hasToRejoin is
        // cleared. The alert and the paused timer are left to resumeGame.
        if (roomConnected && internet && hasToRejoin) {
            if (online()) online()->reconnectAndRejoin();
            hasToRejoin = false;
        }
    }
}

}  // namespace tallowmir
