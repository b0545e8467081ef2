#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "match/GameplayController.h"
#include "match/TutorialCharPos.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace platform::ui {
class CanvasGroup;
class Text;
class TextReveal;
}  // namespace platform::ui

namespace tallowmir {

class LetterController;
class LetterController_3D;

// Drives the scripted tutorial match from the scene's step list of the game's language: each step speaks
// in the hero's bubble and waits for the player's placement, lets the opponent offer a letter, places
// letters itself, pauses, or reveals the opponent's board and points at the exit. Lives on the match
// controller's object for the match.
class GameplayController::TutorialController : public platform::engine::Behaviour {
public:
    platform::engine::Ref<GameplayController> gameplayController;
    std::deque<TutorialCharPos> tutorialSteps;
    // The language's opponent board of the scene, whose at signs the free picks fill in place.
    std::vector<std::u16string>* opponentBoard = nullptr;
    platform::engine::Ref<platform::engine::GameObject> currentTutorialCircle;
    platform::engine::Ref<platform::ui::Text> messageBubbleText;
    platform::engine::Ref<platform::ui::CanvasGroup> messageBubbleCanvas;
    platform::engine::Ref<platform::ui::TextReveal> messageBubbleReveal;
    platform::engine::Ref<LetterController> currentLetterController;
    platform::engine::RoutineHandle c;
    bool isLastMessageShown = false;
    int skip = 0;

    // Takes the steps and the opponent board of the game's language from the match controller.
    void setUp(GameplayController& controller);
    void startTutorial();
    // A letter was set on a cell of the player's board, not yet confirmed.
    void positionLocked();
    // A placement was confirmed, or a timed step is over.
    void stepDone();

    const TutorialCharPos* currentStep() const { return _currentStep ? &*_currentStep : nullptr; }
    void setCurrentStep(const TutorialCharPos& step);

private:
    void executeTutorialStep();
    void say(const std::u16string& text);
    void pointAtBarLetters();
    void onBoardSwitchTapped();
    platform::engine::Routine loadingWait();
    platform::engine::Routine opponentMove(TutorialCharPos step);
    platform::engine::Routine talk(int seconds);
    platform::engine::Routine hideBubbleFor(int seconds);
    platform::engine::Routine showLater(TutorialCharPos step);
    platform::engine::Routine pointWhenBarIsFull();
    platform::engine::Routine hideConfirmHint(platform::engine::Ref<LetterController_3D> tile);
    platform::engine::Routine handOnExitLater(int seconds);

    std::optional<TutorialCharPos> _currentStep;
    platform::engine::Ref<platform::engine::GameObject> hand;
    bool boardSwitchHandled = false;
};

}  // namespace tallowmir
