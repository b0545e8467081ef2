/*
 * Plays the scripted tutorial match from a queue of steps. setUp has to run first, because it
 * stores the match controller, copies the steps for the chosen language and finds the message
 * bubble; startTutorial then waits out the loading and takes the first step. stepDone is the hub:
 * it removes the next step, setCurrentStep shows its text and marks, and the action decides what
 * the match does. Talking and timed bubble steps call stepDone again themselves. positionLocked
 * judges where the player has placed a tile and allows or blocks putting it down.
 */
#include "match/TutorialController.h"

#include <algorithm>

#include "backend/PlayFabManager.h"
#include "customisation/HeroVisualsController.h"
#include "frontend/FadeAlphaCanvasGroup.h"
#include "match/EmoteSystemController.h"
#include "match/InGameBottomBarController.h"
#include "match/LetterController.h"
#include "match/LetterController_3D.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TextEncoding.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextReveal.h"
#include "startup/GlobalVars.h"
#include "startup/LoadingSceneController.h"

namespace tallowmir {

using platform::engine::GameObject;
using platform::engine::Ref;
using platform::engine::Routine;
using Action = TutorialCharPos::TutorialAction;

namespace {

// Steps whose talk time is longer than this hide the bubble for good.
constexpr int kBubbleNeverReturns = 100;

// Compares whole numbers, because the positions are stored as floating point.
bool atCell(const CharPos& placed, const CharPos& step) {
    return static_cast<int>(placed.position.x) == static_cast<int>(step.position.x) &&
           static_cast<int>(placed.position.y) == static_cast<int>(step.position.y);
}

}  // namespace

void GameplayController::TutorialController::setUp(GameplayController& controller) {
    gameplayController = &controller;
    const bool bulgarian = GlobalVars::languageChoosed == LanguagesAvailable::Bulgarian;
    const auto& steps = bulgarian ? controller.BG_TutorialSteps : controller.EN_TutorialSteps;
    // The steps are copied, so using up the queue leaves the controller's list intact. The
    // opponent's board is only pointed to, so letters filled in later change the controller's own
    // rows.
    tutorialSteps.assign(steps.begin(), steps.end());
    opponentBoard = bulgarian ? &controller.BG_Opponent_Tutorial_Board : &controller.EN_Opponent_Tutorial_Board;
    if (GameObject* bubble = controller.tutorialMessageBubble.get()) {
        messageBubbleCanvas = bubble->getComponent<platform::ui::CanvasGroup>();
        messageBubbleText = bubble->getComponentInChildren<platform::ui::Text>(true);
        if (messageBubbleText) messageBubbleReveal = messageBubbleText->getComponent<platform::ui::TextReveal>();
    }

    controller.isTutorial = true;
    EmoteSystemController* emotes =
        controller.emoteSystem ? controller.emoteSystem.get() : EmoteSystemController::instance.get();
    if (emotes) emotes->checkIfNeededToActivate();
    if (controller.stateText) controller.stateText->gameObject().setActive(false);
    if (emotes) {
        if (emotes->yourSpeechBubble) emotes->yourSpeechBubble->setActive(false);
        if (emotes->opponentSpeechBubble) emotes->opponentSpeechBubble->setActive(false);
    }
}

void GameplayController::TutorialController::startTutorial() {
    GameplayController* match = gameplayController.get();
    if (!match) return;
    HeroVisualsController* opponent =
        match->opponentVarnek ? match->opponentVarnek.get() : HeroVisualsController::ingameOpponentInstance.get();
    if (opponent) opponent->equipRandom();
    if (match->tutorialMessageBubble) match->tutorialMessageBubble->setActive(true);
    startRoutine(loadingWait());
}

Routine GameplayController::TutorialController::loadingWait() {
    co_await waitSeconds(4);
    // A new account names itself first.
    co_await waitWhile([] { return PlayFabManager::Instance && PlayFabManager::Instance->ChangeNamePopUpInst; });
    if (LoadingSceneController::isntance) {
        LoadingSceneController::isntance->gameObject().destroy();
        // The reference is static, so it is cleared along with the object it pointed to.
        LoadingSceneController::isntance.reset();
    }
    stepDone();
    GameplayController* match = gameplayController.get();
    if (!match) co_return;
    if (match->localPlayerName) match->localPlayerName->text = GlobalVars::playerName();
    if (match->loadingInst) match->loadingInst->destroy();
    // stepDone started the first text while the loading object was still there, so the reveal is
    // played again now that it has been told to go.
    if (messageBubbleReveal) messageBubbleReveal->replay();
}

void GameplayController::TutorialController::stepDone() {
    GameplayController* match = gameplayController.get();
    if (!match) return;
    // A free pick cannot be known when the board is written, so @ stands in its place. The letter
    // just locked goes into the first row that has one: "C@T" with a placed gives "CAT".
    if (_currentStep && _currentStep->isFreePick && opponentBoard) {
        const char16_t placed = match->currentLockedCharPos.character;
        for (std::u16string& row : *opponentBoard)
            if (row.find(u'@') != std::u16string::npos) {
                std::replace(row.begin(), row.end(), u'@', platform::engine::toUpperChar(placed));
                break;
            }
    }
    if (tutorialSteps.empty()) return;
    // Calls used up here take no new step. They belong to the placements queued by a skip step.
    if (skip > 0) {
        --skip;
        return;
    }
    // Copied before the pop, which destroys the front element.
    const TutorialCharPos next = tutorialSteps.front();
    tutorialSteps.pop_front();
    setCurrentStep(next);

    switch (next.action) {
        case Action::PLAYER_TURN: match->showLetterBar(); break;
        case Action::OPPONENT_TURN:
            match->hideLetterBar();
            match->waitingForOpponentLetterSpawn();
            // The routine takes the step by value, since this local copy is gone before the first
            // wait ends.
            startRoutine(opponentMove(next));
            break;
        case Action::SKIP_TO:
            // Counting from -1 makes skip one less than the number of entries. With three entries
            // it ends at 2, so the next two calls of stepDone return early and the third moves on.
            // An empty list leaves -1, which holds nothing back.
            skip = -1;
            for (const CharPos& entry : next.skipToCharPoses) {
                ++skip;
                match->punishmentQueue.push_back(CharPos(entry.character, entry.position));
            }
            break;
        case Action::VARNEK_TALK:
            match->hideLetterBar();
            startRoutine(talk(next.talkTime));
            break;
        case Action::HIDE_TEXT_BUBBLE:
            match->hideLetterBar();
            if (messageBubbleText) messageBubbleText->text.clear();
            startRoutine(hideBubbleFor(next.talkTime));
            break;
        case Action::END_OF_INGAME_TUTORIAL: {
            match->hideLetterBar();
            if (platform::ui::Button* boardSwitch = match->showOpponentBoardButton.get()) {
                boardSwitch->gameObject().setActive(true);
                if (!match->tutorialHand.empty()) hand = engine().instantiate(match->tutorialHand, &boardSwitch->gameObject());
                // The listener stays with the button, so it holds a Ref and checks it in case this
                // object has gone.
                Ref<TutorialController> self(this);
                boardSwitch->onClick.addListener([self] {
                    if (self) self->onBoardSwitchTapped();
                });
            }
            if (match->backToMenuButton) match->backToMenuButton->gameObject().setActive(true);
            std::vector<std::u16string> rows;
            // The tutorial rows hold upper-case letters, while the match board uses lower case.
            if (opponentBoard)
                for (const std::u16string& row : *opponentBoard) rows.push_back(platform::engine::toLower(row));
            match->opponentBoardRecieved(rows);
            // The word search reads the board model, so the rows have to be handed over first.
            match->opponentBoardModel.checkFullBoardForWords(GlobalVars::wordTables());
            break;
        }
    }
}

Routine GameplayController::TutorialController::opponentMove(TutorialCharPos step) {
    if (EmoteSystemController* emotes = EmoteSystemController::instance.get()) {
        emotes->opponentSentEmoteMessage(EmoteSystemController::THINKING_ANIMATION, false);
        if (emotes->opponentSpeechBubble) emotes->opponentSpeechBubble->setActive(false);
    }
    co_await waitSeconds(4);
    // Fetched only after the wait, because the match can be gone by then.
    GameplayController* match = gameplayController.get();
    if (!match) co_return;
    match->destroySpinningLetter();
    // A free pick by the opponent is drawn at random and made upper case to match the scripted
    // letters.
    const char16_t letter = step.isFreePick ? platform::engine::toUpperChar(match->getRandomChar()) : step.character;
    match->opponentChosedLetter(letter);
}

Routine GameplayController::TutorialController::talk(int seconds) {
    co_await waitSeconds(static_cast<float>(seconds));
    stepDone();
}

Routine GameplayController::TutorialController::hideBubbleFor(int seconds) {
    // A copy of the reference serves both fades and is tested again after the wait.
    Ref<platform::ui::CanvasGroup> canvas = messageBubbleCanvas;
    if (canvas) co_await FadeAlphaCanvasGroup::alphaFadeToWithCallBack(canvas, 0, 0.5f, nullptr);
    // Leaves without calling stepDone too, so the script does not move on from here by itself. A
    // talk time of 100 still brings the bubble back; 101 does not.
    if (seconds > kBubbleNeverReturns) co_return;
    co_await waitSeconds(static_cast<float>(seconds));
    if (canvas) co_await FadeAlphaCanvasGroup::alphaFadeToWithCallBack(canvas, 1, 0.5f, nullptr);
    stepDone();
}

void GameplayController::TutorialController::setCurrentStep(const TutorialCharPos& step) {
    // Has to be read before the current step is overwritten on the next line.
    const bool afterSkip = _currentStep && _currentStep->action == Action::SKIP_TO;
    _currentStep = step;
    if (afterSkip)
        startRoutine(showLater(step));
    else
        executeTutorialStep();
}

Routine GameplayController::TutorialController::showLater(TutorialCharPos step) {
    co_await waitSeconds(2);
    (void)step;
    // Shows whatever step is current after the two seconds, not the one passed in.
    executeTutorialStep();
}

void GameplayController::TutorialController::say(const std::u16string& text) {
    if (messageBubbleText) messageBubbleText->text = text;
    if (messageBubbleReveal) messageBubbleReveal->replay();
}

void GameplayController::TutorialController::executeTutorialStep() {
    GameplayController* match = gameplayController.get();
    if (!match || !_currentStep) return;
    isLastMessageShown = false;
    // Marks of the previous step go first, so a step without a fixed cell leaves no circle or
    // highlighted letter behind.
    if (currentTutorialCircle) currentTutorialCircle->destroy();
    currentTutorialCircle.reset();
    if (InGameBottomBarController* bar = match->letterBarController.get())
        for (const auto& letter : bar->letters)
            if (letter) letter->disableTutorial();
    say(_currentStep->initialText);

    const bool placement = _currentStep->action == Action::PLAYER_TURN || _currentStep->action == Action::OPPONENT_TURN;
    // Only a scripted placement has a cell and a letter to point at; a free pick accepts any.
    if (!placement || _currentStep->isFreePick) return;
    const int row = static_cast<int>(_currentStep->position.x);
    const int column = static_cast<int>(_currentStep->position.y);
    if (GameObject* cell = match->findCell(match->boardInGame.get(), row, column); cell && !match->tutorialCircle.empty())
        currentTutorialCircle = engine().instantiate(match->tutorialCircle, cell, {0, 0, -100}, {1.5f, 1.5f, 1.5f});
    InGameBottomBarController* bar = match->letterBarController.get();
    // An empty bar has no letters to mark yet, so the pointing waits until they have been added.
    if (bar && bar->letters.empty())
        startRoutine(pointWhenBarIsFull());
    else
        pointAtBarLetters();
}

Routine GameplayController::TutorialController::pointWhenBarIsFull() {
    co_await waitUntil([this] {
        GameplayController* match = gameplayController.get();
        InGameBottomBarController* bar = match ? match->letterBarController.get() : nullptr;
        // Waits for as many letters as the language has. A missing bar ends the wait as well, and
        // pointAtBarLetters then returns at once.
        return !bar || bar->letters.size() >= GlobalVars::getLanguageArray().size();
    });
    pointAtBarLetters();
}

void GameplayController::TutorialController::pointAtBarLetters() {
    GameplayController* match = gameplayController.get();
    InGameBottomBarController* bar = match ? match->letterBarController.get() : nullptr;
    if (!bar || !_currentStep) return;
    for (const auto& letter : bar->letters) {
        if (!letter) continue;
        // The search is case-sensitive, so the step's letter must be in upper case like the text
        // on the bar.
        const bool wanted = letter->letterText && letter->letterText->text.find(_currentStep->character) != std::u16string::npos;
        if (wanted) {
            letter->activateTutorial();
            currentLetterController = letter;
        } else {
            letter->disableTutorial();
        }
    }
}

void GameplayController::TutorialController::positionLocked() {
    GameplayController* match = gameplayController.get();
    if (!match || !_currentStep) return;
    // Stops the hint routine of an earlier wrong placement, so that it cannot switch off the hint
    // of a placement that is now right.
    if (c.isRunning()) stopRoutine(c);
    LetterController_3D* tile = match->currentLockedLetterController_3D.get();
    if (_currentStep->isFreePick) {
        if (tile) tile->enablePuttingDown();
        return;
    }
    const CharPos& placed = match->currentLockedCharPos;
    const bool rightCell = atCell(placed, *_currentStep);
    // Only the placed letter is raised to upper case; the step's own must already be.
    const bool rightLetter = platform::engine::toUpperChar(placed.character) == _currentStep->character;
    if (rightCell && rightLetter) {
        // Locking the right cell again does not replay the message. A wrong placement clears the
        // flag, so the next right one speaks again.
        if (!isLastMessageShown) {
            say(_currentStep->continueToNextStepText);
            isLastMessageShown = true;
        }
        if (tile) tile->enablePuttingDown();
        return;
    }
    if (!rightCell) say(_currentStep->wrongPositionText);
    // With both wrong, this text replaces the one about the position, because say overwrites the
    // bubble.
    if (!rightLetter) say(_currentStep->wrongLetterText);
    isLastMessageShown = false;
    if (tile) {
        tile->disablePuttingDown();
        c = startRoutine(hideConfirmHint(tile));
    }
}

Routine GameplayController::TutorialController::hideConfirmHint(Ref<LetterController_3D> tile) {
    // Checks at the end of each frame until the tile's hint is active, switches it off once and
    // ends. It also ends when the tile is destroyed.
    while (tile) {
        co_await endOfFrame();
        if (tile && tile->tutorialAnimator && tile->tutorialAnimator->activeSelf()) {
            tile->disableTutorialAnimation();
            co_return;
        }
    }
}

void GameplayController::TutorialController::onBoardSwitchTapped() {
    // The hand exists only once the final step has created it; without it a tap is ignored and
    // does not count as handled.
    if (boardSwitchHandled || !hand) return;
    boardSwitchHandled = true;
    if (GameplayController* match = gameplayController.get()) match->isTutorial = true;
    hand->destroy();
    hand.reset();
    // Read before stepDone, which may put another step in place of the current one.
    const int seconds = _currentStep ? _currentStep->talkTime : 5;
    stepDone();
    startRoutine(handOnExitLater(seconds));
}

Routine GameplayController::TutorialController::handOnExitLater(int seconds) {
    co_await waitSeconds(static_cast<float>(seconds));
    GameplayController* match = gameplayController.get();
    // Now points at the way out, so the hand appears on the menu button, provided the match and
    // the button are still there.
    if (match && match->backToMenuButton && !match->tutorialHand.empty())
        hand = engine().instantiate(match->tutorialHand, &match->backToMenuButton->gameObject());
}

}  // namespace tallowmir
