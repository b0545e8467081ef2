/*
 * Ties the board models of both players to what the match shows. The player's board is scored
 * after each placed letter, and the words that pass returns drive the tile jumps, line labels,
 * word list and total. The opponent's board is scored in one go when its row strings arrive, and
 * before that toggleBoards does nothing. Both boards share the line labels and the total, so a
 * switch redraws them from the scores and credits of the board now showing. Animations run as
 * routines across frames and check their references again after each wait.
 */
#include <string>

#include "frontend/AudioManager.h"
#include "match/GameplayController.h"
#include "match/LetterController_3D.h"
#include "match/ScoreAnimationHelper.h"
#include "match/WordsFoundOnGridController.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/TextEncoding.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

using platform::engine::GameObject;
using platform::engine::Log;
using platform::engine::Ref;
using platform::engine::Routine;

namespace {

// A row or column label is shown and hidden through its parent.
void showLabel(platform::ui::Text* label, bool shown) {
    if (!label) return;
    // A label without a parent is switched itself.
    GameObject* holder = label->gameObject().parent() ? label->gameObject().parent() : &label->gameObject();
    holder->setActive(shown);
}

// Gives the index of the line a word is credited to. Position x is the row and y the column, so a
// vertical word starting at (1, 3) belongs to column 3 and a horizontal one from the same cell to
// row 1.
int lineOf(const PositionAndOrientationOfWordOnGrid& word) {
    return static_cast<int>(word.isVertical ? word.position.y : word.position.x);
}

}  // namespace

bool GameplayController::checkIfPositionIsFree(bool isPlayer, GridPosition position) const {
    const int row = static_cast<int>(position.x);
    const int column = static_cast<int>(position.y);
    // The range test has to come before the reservation lookup, which indexes a plain array. A
    // position off the board counts as not free.
    if (row < 0 || row >= kBoardSize || column < 0 || column >= kBoardSize) return false;
    if (!isPlayer) return opponentBoardModel.isFree(position);
    // A reserved cell is still empty in the model, so the model alone would offer it to a second
    // time-out placement.
    return playerBoardModel.isFree(position) && !reservedCells[row][column];
}

// Lists the free cells first and draws one of them, so a single draw is enough however full the
// board is. The result names a cell with letter 0; the letter is left for the caller to fill in.
CharPos GameplayController::getRandomFreePositionOnPlayerBoard() {
    std::vector<GridPosition> free;
    for (int row = 0; row < kBoardSize; ++row)
        for (int column = 0; column < kBoardSize; ++column) {
            const GridPosition cell{static_cast<float>(row), static_cast<float>(column)};
            if (checkIfPositionIsFree(true, cell)) free.push_back(cell);
        }
    // A full board gives a default CharPos, and the draw below is not reached with nothing to
    // index.
    if (free.empty()) return CharPos();
    return CharPos(0, free[static_cast<size_t>(random().range(0, static_cast<int>(free.size())))]);
}

char16_t GameplayController::getRandomChar() {
    const std::u16string_view alphabet = GlobalVars::getLanguageArray();
    // 0 means no letter, the same value that marks an empty cell when the opponent's board is
    // drawn.
    if (alphabet.empty()) return 0;
    return alphabet[static_cast<size_t>(random().range(0, static_cast<int>(alphabet.size())))];
}

bool GameplayController::placeLetterOnBoard(const CharPos& charPos, bool isPlayer) {
    // Letters placed singly on the opponent's board are stored without scoring; its score comes
    // from opponentBoardRecieved.
    if (!isPlayer) return opponentBoardModel.placeLetter(charPos);
    // A refused letter leaves the score, the labels and placingOpponentLetter as they were.
    if (!playerBoardModel.placeLetter(charPos)) return false;
    placingOpponentLetter = false;
    // The pass comes before the labels and the total, because both are read back from the model.
    const Board::ScorePass pass = playerBoardModel.calculateScoreFromBoard(GlobalVars::wordTables());
    for (const PositionAndOrientationOfWordOnGrid& word : pass.words) {
        animateWordFound(word.isVertical, word.position, static_cast<int>(word.word.size()), true, true);
        updateRowColScores(lineOf(word), word.isVertical ? playerColumnsWordFound() : playerRowsWordFound(),
                           word.isVertical);
    }
    // This list is what a replay falls back on when there is no wordsFoundOnGridController.
    playerWordsFound.insert(playerWordsFound.end(), pass.words.begin(), pass.words.end());
    if (wordsFoundOnGridController) wordsFoundOnGridController->updateWordList(pass.words, true);
    updateScore();
    return true;
}

// Stores the new total even without a label, and shows a hidden label even when the total is
// unchanged. The change animation starts only when the number differs.
void GameplayController::updateScore() {
    const int old = yourScore;
    yourScore = getScore();
    if (!yourScoreText) return;
    if (!yourScoreText->gameObject().activeSelf()) yourScoreText->gameObject().setActive(true);
    if (yourScore == old) return;
    auto* helper = yourScoreText->getComponent<ScoreAnimationHelper>();
    const bool animated = scoreAnimator && scoreAnimator->controller && scoreAnimator->hasParameter("changeScore");
    if (helper && animated) {
        // Here the helper is just given the number; without the animation, the branch below also
        // calls onChangeTextFrameEvent itself to bring the text up to date.
        helper->setScore(yourScore);
        scoreAnimator->setBool("changeScore", true);
        startRoutine(scoreAnimation());
        return;
    }
    // Without the change animation the label changes at once.
    if (helper) {
        helper->setScore(yourScore);
        helper->onChangeTextFrameEvent();
    } else {
        yourScoreText->text = GlobalVars::intToString(yourScore);
    }
}

// Keeps "changeScore" set until the animator is seen in "Score_Animation", then clears it so that
// the finished animation is not triggered again. Clearing it right after setting could come before
// the animator has acted on it.
Routine GameplayController::scoreAnimation() {
    while (scoreAnimator) {
        co_await endOfFrame();
        // The animator may have been destroyed during the wait.
        if (!scoreAnimator) co_return;
        if (scoreAnimator->currentStateName() == "Score_Animation") {
            scoreAnimator->setBool("changeScore", false);
            co_return;
        }
    }
}

// Refreshes one line's label from the line's whole credit, so two words found in the same line in
// one pass simply write the same text twice. A missing label or an index off the board is ignored.
void GameplayController::updateRowColScores(int position, const Board::LineCredits& counts, bool isVertical) {
    if (position < 0 || position >= kBoardSize) return;
    const auto& labels = isVertical ? columnScoreTexts : rowScoreTexts;
    if (position >= static_cast<int>(labels.size()) || !labels[position]) return;
    showLabel(labels[position].get(), true);
    labels[position]->text = GlobalVars::intToString(Board::pointsFor(counts[position]));
}

// Redraws all row and column labels for one board. Lines without points are hidden, otherwise a
// row scored on the board just left would keep its number on the other one.
void GameplayController::changeScoreTexts(bool isPlayer) {
    const Board& board = isPlayer ? playerBoardModel : opponentBoardModel;
    auto redraw = [](platform::ui::Text* label, WordLetterCount credit) {
        if (!label) return;
        const int points = Board::pointsFor(credit);
        showLabel(label, points > 0);
        if (points > 0) label->text = GlobalVars::intToString(points);
    };
    for (int i = 0; i < kBoardSize; ++i) {
        if (i < static_cast<int>(rowScoreTexts.size())) redraw(rowScoreTexts[i].get(), board.rowsWordFound()[i]);
        if (i < static_cast<int>(columnScoreTexts.size()))
            redraw(columnScoreTexts[i].get(), board.columnsWordFound()[i]);
    }
}

// Returns one slot per letter, in word order. From (2, 1) with length 3, a horizontal word reads
// cells (2, 1), (2, 2), (2, 3) and a vertical one (2, 1), (3, 1), (4, 1). A slot stays empty when
// its cell or tile is missing, so callers must test each entry.
std::vector<Ref<LetterController_3D>> GameplayController::findLetters(bool isVertical, GridPosition startPos,
                                                                      int length, bool isPlayer) const {
    std::vector<Ref<LetterController_3D>> tiles(static_cast<size_t>(length > 0 ? length : 0));
    GameObject* board = isPlayer ? boardInGame.get() : opponentBoardInGame.get();
    for (int k = 0; k < length; ++k) {
        const int row = static_cast<int>(startPos.x) + (isVertical ? k : 0);
        const int column = static_cast<int>(startPos.y) + (isVertical ? 0 : k);
        GameObject* cell = findCell(board, row, column);
        if (!cell) continue;
        // Cells have other children too, so the tile is found by its component and not by its
        // index.
        for (int i = 0; i < cell->childCount(); ++i)
            if (auto* tile = cell->child(i)->getComponent<LetterController_3D>()) {
                tiles[static_cast<size_t>(k)] = tile;
                break;
            }
    }
    return tiles;
}

void GameplayController::animateWordFound(bool isVertical, GridPosition startPos, int length, bool isPlayer,
                                          bool playSound) {
    // The tiles are looked up now, before the routine's first wait, so a tile must already be a
    // child of its cell to take part.
    startRoutine(lettersJump(findLetters(isVertical, startPos, length, isPlayer), playSound));
}

// Raises the tiles one after another, then lowers them in the same order. Five letters take 0.5 +
// 5 × 0.1 + 0.3 + 5 × 0.1 = 1.8 seconds. The list is taken by value because the routine outlives
// the call that started it.
Routine GameplayController::lettersJump(std::vector<Ref<LetterController_3D>> tiles, bool playSound) {
    co_await waitSeconds(0.5f);
    if (playSound) AudioManager::playCue(AudioManager::WORD_DISCOVERED);
    for (const auto& tile : tiles) {
        // An empty slot still takes its 0.1 seconds, which keeps the rhythm of the word.
        if (tile) tile->up();
        co_await waitSeconds(0.1f);
    }
    co_await waitSeconds(0.3f);
    for (const auto& tile : tiles) {
        if (tile) tile->down();
        co_await waitSeconds(0.1f);
    }
}

// Replays the words credited in the player's model, in key order. They are copied first, so the
// replay does not depend on the map while it waits.
void GameplayController::animateAllWordsFound() {
    std::vector<PositionAndOrientationOfWordOnGrid> words;
    for (const auto& [key, word] : playerWordsPositionAndOrientation()) words.push_back(word);
    // Stopping the previous replay keeps two word sequences from running at once.
    stopRoutine(replayRoutine);
    replayRoutine = startRoutine(replayWords(std::move(words), true));
}

void GameplayController::animateAllWordsFound(bool isPlayer) {
    std::vector<PositionAndOrientationOfWordOnGrid> words;
    if (wordsFoundOnGridController)
        words = isPlayer ? wordsFoundOnGridController->playerWordsFound : wordsFoundOnGridController->opponentWordsFound;
    else
        words = isPlayer ? playerWordsFound : opponentWordsFound;
    stopRoutine(replayRoutine);
    replayRoutine = startRoutine(replayWords(std::move(words), isPlayer));
}

// Starts a silent jump every second without waiting for the last one to end. After a five-letter
// word the next word's first tile rises at 1.5 seconds, while the first word is still coming down
// until about 1.8.
Routine GameplayController::replayWords(std::vector<PositionAndOrientationOfWordOnGrid> words, bool isPlayer) {
    for (const auto& word : words) {
        animateWordFound(word.isVertical, word.position, static_cast<int>(word.word.size()), isPlayer, false);
        co_await waitSeconds(1);
    }
}

void GameplayController::toggleBoards() {
    if (!opponentBoardTaken) return;
    if (isPlayerBoardShowing) {
        if (showOpponentBoardText) showOpponentBoardText->text = u"Show my board";
        if (opponentBoardInGame) opponentBoardInGame->setActive(true);
        if (boardInGame) boardInGame->setActive(false);
        isPlayerBoardShowing = false;
        if (yourScoreText) yourScoreText->text = GlobalVars::intToString(opponentScore);
    } else {
        if (showOpponentBoardText) showOpponentBoardText->text = u"Show opponent board";
        if (boardInGame) boardInGame->setActive(true);
        if (opponentBoardInGame) opponentBoardInGame->setActive(false);
        isPlayerBoardShowing = true;
        if (yourScoreText) yourScoreText->text = GlobalVars::intToString(yourScore);
    }
    // Both calls rely on the flag having been flipped above: they replay and label the board that
    // has just become visible.
    animateAllWordsFound(isPlayerBoardShowing);
    changeScoreTexts(isPlayerBoardShowing);
    AudioManager::playCue(AudioManager::SWOOSH);
}

void GameplayController::opponentBoardRecieved(const std::vector<std::u16string>& boardStrings) {
    // The opponent's board is scored once per match: a repeated event changes nothing. A malformed board
    // still counts as the opponent's board, with nothing on it, so the match goes on to its result.
    if (opponentBoardTaken) {
        Log::warning("opponent board received again; the first one stands");
        return;
    }
    Board::ScorePass pass;
    if (opponentBoardModel.setFromRowStrings(boardStrings, GlobalVars::getLanguageArray())) {
        pass = opponentBoardModel.calculateScoreFromBoard(GlobalVars::wordTables());
    } else {
        // Drops whatever the refused strings may have left in the model, so the display below
        // shows an empty board.
        opponentBoardModel.clear();
        Log::warning("malformed opponent board scores 0");
    }
    opponentScore = pass.points;
    Log::info("opponentScore is set to " + std::to_string(opponentScore));
    opponentWordsFound = pass.words;
    if (wordsFoundOnGridController) wordsFoundOnGridController->updateWordList(pass.words, false);
    if (showOpponentBoardButton) {
        Ref<GameplayController> self(this);
        // Added past the early return above, so a repeated event cannot add a second listener,
        // which would toggle twice per click. The reference is tested because the button may
        // outlive this controller.
        showOpponentBoardButton->onClick.addListener([self] {
            if (self) self->toggleBoards();
        });
    }
    opponentBoardTaken = true;
    isOpponentBoardRecieved = true;
    fillOpponentBoardWithData();
}

// Writes the model's letters into the text meshes, in upper case for display while the model keeps
// its own case. An empty cell gets an empty string, which erases any earlier letter; short rows
// and missing meshes are skipped.
void GameplayController::fillOpponentBoardWithData() {
    const std::vector<Ref<platform::ui::TextMesh>>* rows[kBoardSize] = {&opponentTextRow_0, &opponentTextRow_1,
                                                                       &opponentTextRow_2, &opponentTextRow_3,
                                                                       &opponentTextRow_4};
    for (int i = 0; i < kBoardSize; ++i)
        for (int j = 0; j < kBoardSize && j < static_cast<int>(rows[i]->size()); ++j) {
            platform::ui::TextMesh* mesh = (*rows[i])[static_cast<size_t>(j)].get();
            const char16_t letter = opponentBoardModel.at(i, j);
            if (mesh) mesh->text = letter ? std::u16string(1, platform::engine::toUpperChar(letter)) : std::u16string();
        }
}

void GameplayController::resetData() {
    yourScore = 0;
    opponentScore = 0;
    playerWordsFound.clear();
    opponentWordsFound.clear();
    destroyLockedChars();
    playerBoardModel.clear();
    opponentBoardModel.clear();
    // Reservations have to go with the letters, or cells held for a time-out placement would still
    // count as taken on the emptied board.
    reservedCells = {};
}

}  // namespace tallowmir
