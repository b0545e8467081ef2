/*
 * Settles a turn whose time has run out by choosing the letters and cells still owed to the
 * player's board. timeIsUp first lets a running lock finish, then takes back a set or dragged tile
 * and queues placements according to the game state. Queuing reserves a cell, and
 * playerPunishmentPlaceLetterOnBoard gives that reservation up when it builds the tile.
 */
#include "match/GameplayController.h"
#include "match/InGameBottomBarController.h"
#include "match/LetterController.h"
#include "match/LetterController_3D.h"
#include "match/TimerController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/TextEncoding.h"

namespace tallowmir {

using platform::engine::GameObject;
using platform::engine::Log;
using platform::engine::Routine;

namespace {

// Testing the row is enough, because x stays at -1 until a cell is given.
bool hasCell(const CharPos& cp) { return cp.position.x >= 0; }

}  // namespace

void GameplayController::timerRecieved(int timeLeft) {
    if (timerController) timerController->updateTimer(timeLeft);
}

// The position must hold a cell on the board, since row and column index reservedCells unchecked;
// callers test hasCell first.
void GameplayController::queuePunishment(const CharPos& cp) {
    const int row = static_cast<int>(cp.position.x);
    const int column = static_cast<int>(cp.position.y);
    reservedCells[row][column] = true;
    punishmentQueue.push_back(cp);
}

void GameplayController::timeIsUp() {
    // The waiting routine calls this method again half a second after the flag clears, so the tile
    // is not destroyed in the middle of its lock. If another lock has begun by then, it waits once
    // more.
    if (isLockingLetter) {
        startRoutine(waitForLetterToLockAfterTimeUp());
        return;
    }
    CharPos pos;
    if (currentLockedLetterController_3D) {
        // Copied before the reset, so the player's cell and letter outlive the tile.
        pos = currentLockedCharPos;
        currentLockedLetterController_3D->gameObject().destroy();
        resetCurrentLockedCharPos();
    }
    if (instantiated3dLetterFromDrag) {
        // A letter still in hand replaces the character of a set one but brings no cell of its
        // own.
        pos.character = platform::engine::toLowerChar(instantiated3dLetterFromDrag->_letter);
        instantiated3dLetterFromDrag->gameObject().destroy();
        instantiated3dLetterFromDrag.reset();
        // Passing true makes the bar letter ignore the finger that is still down; otherwise its
        // next drag event would pull out a new tile.
        if (letterControllerForDragged3d) letterControllerForDragged3d->reactivateLetter_2D(true);
    }

    const bool placingOpponents = currentGameState == GameState::LOCAL_PLAYER_PLACING_OPPONENT_LETTER;
    const bool choosingOwn = currentGameState == GameState::LOCAL_PLAYER_CHOOSING_LETTER ||
                             currentGameState == GameState::LAST_LETTER_TO_CHOOSE;
    if (!placingOpponents && !choosingOwn) return;

    // A set letter keeps its cell; otherwise the letter goes to a random free cell, if one is left, with the
    // held letter, else the fallback (drawn only when it is needed).
    auto placement = [this, &pos](char16_t fallback, bool randomFallback) {
        if (hasCell(pos) && checkIfPositionIsFree(true, pos.position)) return pos;
        CharPos cp = getRandomFreePositionOnPlayerBoard();
        if (!hasCell(cp)) return cp;
        // With 'e' held and 'k' as the fallback the cell gets 'e'; with nothing held it gets 'k',
        // or a random letter if randomFallback is set.
        cp.character = pos.character ? pos.character : randomFallback ? getRandomChar() : fallback;
        return cp;
    };

    if (placingOpponents) {
        const int lettersBefore = lettersCountOnBoard();
        const CharPos opponents = placement(opponentLetterChosen, false);
        if (!hasCell(opponents)) {
            Log::warning("time is up on a full board; nothing placed");
            return;
        }
        queuePunishment(opponents);
        if (opponentLetterInstance) opponentLetterInstance->gameObject().destroy();
        opponentLetterInstance.reset();
        // With 22 letters on the board both placements are queued; with 23 only the opponent's
        // letter is. The count was taken before queuing.
        if (lettersBefore != 23) {
            CharPos own = getRandomFreePositionOnPlayerBoard();
            if (hasCell(own)) {
                own.character = getRandomChar();
                queuePunishment(own);
            }
        }
        return;
    }

    // The 0 is not used as a letter here, because the second argument asks for a random one.
    const CharPos own = placement(0, true);
    if (!hasCell(own)) {
        Log::warning("time is up on a full board; nothing placed");
        return;
    }
    queuePunishment(own);
}

Routine GameplayController::waitForLetterToLockAfterTimeUp() {
    while (isLockingLetter) co_await endOfFrame();
    co_await waitSeconds(0.5f);
    timeIsUp();
}

void GameplayController::playerPunishmentPlaceLetterOnBoard(const CharPos& cp, bool isOpponentLetter) {
    (void)isOpponentLetter;
    currentLockedCharPos = cp;
    const int row = static_cast<int>(cp.position.x);
    const int column = static_cast<int>(cp.position.y);
    // Cells are found by the end of their name: row 2, column 4 looks for "_2_4".
    GameObject* cell = boardInGame ? boardInGame->findChildEndingWith("_" + std::to_string(row) + "_" +
                                                                       std::to_string(column))
                                   : nullptr;
    // Released before the tile is made, so a failed placement does not leave the cell reserved.
    reservedCells[row][column] = false;
    LetterController_3D* tile = cell ? createTile(cell, InGameBottomBarController::DEFAULT_SCALE,
                                                  {0, 0, InGameBottomBarController::zSpawnHeight})
                                     : nullptr;
    if (!tile) {
        Log::error("no tile for a time-out placement; it is dropped");
        // This path does not reach placeLetterWithAnimation, so the flag has to be cleared here.
        isPlacingLetter = false;
        return;
    }
    tile->setup_3D_letter(cp.character);
    currentLockedLetterController_3D = tile;
    placeLetterWithAnimation();
}

}  // namespace tallowmir
