/*
 * Runs one match as a state machine. Moves and opponent events request a state in newGameState,
 * and update() enters it through executeGameState() and enterState(), which prepare the timer,
 * letter bar, tiles and bot for that turn. A round has four states: choose a letter, let the
 * opponent place it, wait for the opponent's choice, place that letter. At 24 letters the match
 * leaves this round for a last letter. The player's own move runs from placeLetterWithAnimation()
 * to charPosLock(), which puts the letter on the board and requests the next state.
 */
#include "match/GameplayController.h"

#include <string>

#include "backend/PlayFabManager.h"
#include "customisation/HeroVisualsController.h"
#include "frontend/AlertMessagePopUpController.h"
#include "frontend/AudioManager.h"
#include "match/AI_Controller.h"
#include "match/AI_GenerateBoardController.h"
#include "match/BotGameData.h"
#include "match/BotMoveListener.h"
#include "match/EmoteSystemController.h"
#include "match/InGameBottomBarController.h"
#include "match/LetterController.h"
#include "match/LetterController_3D.h"
#include "match/TimerController.h"
#include "match/TutorialController.h"
#include "match/WordsFoundOnGridController.h"
#include "online/InGameMultiplayerEventHandler.h"
#include "online/MultiplayerGameController.h"
#include "online/SearchingForPlayersPopUpController.h"
#include "platform/anim/Animator.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/engine/TextEncoding.h"
#include "platform/physics/SpringJoint.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"
#include "startup/GlobalVars.h"
#include "startup/LoadingSceneController.h"

namespace tallowmir {

using platform::engine::GameObject;
using platform::engine::Log;
using platform::engine::Ref;
using platform::engine::Routine;
using platform::engine::Vector3;

namespace {

std::string stateNumber(GameplayController::GameState state) { return std::to_string(static_cast<int>(state)); }

void hide(GameObject* object) {
    if (object) object->setActive(false);
}

}  // namespace

void GameplayController::registerType(platform::engine::ComponentRegistry& registry) {
    // These names are the keys by which scene data fills the fields and calls the methods, so
    // renaming one breaks the layouts that use it.
    registry.add<GameplayController>("GameplayController")
        .field("boardInGame", &GameplayController::boardInGame)
        .field("opponentBoardInGame", &GameplayController::opponentBoardInGame)
        .field("stateText", &GameplayController::stateText)
        .field("localPlayerName", &GameplayController::localPlayerName)
        .field("opponentPlayerName", &GameplayController::opponentPlayerName)
        .field("lockLetterOnBoardButton", &GameplayController::lockLetterOnBoardButton)
        .field("backToMenuButton", &GameplayController::backToMenuButton)
        .field("yourScoreText", &GameplayController::yourScoreText)
        .field("scoreAnimator", &GameplayController::scoreAnimator)
        .field("endResult", &GameplayController::endResult)
        .field("rowScoreTexts", &GameplayController::rowScoreTexts)
        .field("columnScoreTexts", &GameplayController::columnScoreTexts)
        .field("opponentTextRow_0", &GameplayController::opponentTextRow_0)
        .field("opponentTextRow_1", &GameplayController::opponentTextRow_1)
        .field("opponentTextRow_2", &GameplayController::opponentTextRow_2)
        .field("opponentTextRow_3", &GameplayController::opponentTextRow_3)
        .field("opponentTextRow_4", &GameplayController::opponentTextRow_4)
        .field("showOpponentBoardButton", &GameplayController::showOpponentBoardButton)
        .field("showOpponentBoardText", &GameplayController::showOpponentBoardText)
        .field("yourVarnek", &GameplayController::yourVarnek)
        .field("opponentVarnek", &GameplayController::opponentVarnek)
        .field("backGround", &GameplayController::backGround)
        .field("gridRenderers", &GameplayController::gridRenderers)
        .field("EN_TutorialSteps", &GameplayController::EN_TutorialSteps)
        .field("BG_TutorialSteps", &GameplayController::BG_TutorialSteps)
        .field("EN_Opponent_Tutorial_Board", &GameplayController::EN_Opponent_Tutorial_Board)
        .field("BG_Opponent_Tutorial_Board", &GameplayController::BG_Opponent_Tutorial_Board)
        .field("tutorialMessageBubble", &GameplayController::tutorialMessageBubble)
        .field("tutorialCircle", &GameplayController::tutorialCircle)
        .field("tutorialHand", &GameplayController::tutorialHand)
        .field("timerController", &GameplayController::timerController)
        .field("letterBarController", &GameplayController::letterBarController)
        .field("emoteSystem", &GameplayController::emoteSystem)
        .field("wordsFoundOnGridController", &GameplayController::wordsFoundOnGridController)
        .field("startGameWait", &GameplayController::startGameWait)
        .field("loadingScenePopUp", &GameplayController::loadingScenePopUp)
        .field("alertMessagePopUp", &GameplayController::alertMessagePopUp)
        .field("winPopUp", &GameplayController::winPopUp)
        .field("losePopUp", &GameplayController::losePopUp)
        .field("singlePlayerWinPopUp", &GameplayController::singlePlayerWinPopUp)
        .field("singlePlayerLosePopUp", &GameplayController::singlePlayerLosePopUp)
        .field("drawPopup", &GameplayController::drawPopup)
        .field("waitingForOpponentToFinishPopUp", &GameplayController::waitingForOpponentToFinishPopUp)
        .field("questonPrefabPopUp", &GameplayController::questonPrefabPopUp)
        .field("ingameInformationPopUp", &GameplayController::ingameInformationPopUp)
        .field("loadingCirclePopUp", &GameplayController::loadingCirclePopUp)
        .method("onBackToMenuButtonClicked", &GameplayController::onBackToMenuButtonClicked)
        .method("toggleBoards", &GameplayController::toggleBoards)
        .method("loadMainMenu", &GameplayController::loadMainMenu)
        .method("placeLetterWithAnimation", &GameplayController::placeLetterWithAnimation)
        .method("charPosLock", &GameplayController::charPosLock)
        .method("forfeit", &GameplayController::forfeit)
        .method("timeIsUp", &GameplayController::timeIsUp);
}

GameplayController::GameplayController() = default;
GameplayController::~GameplayController() = default;

// --- set-up

void GameplayController::awake() {
    // The first controller stays. Returning before setUp() keeps the second from replacing
    // Instance and starting a match of its own.
    if (Instance && Instance.get() != this) {
        Log::warning("a second match controller removed itself");
        gameObject().destroy();
        return;
    }
    setUp();
}

void GameplayController::setUp() {
    timeStart = time().utcNow();
    if (!GlobalVars::areInstructionsActived && stateText) hide(&stateText->gameObject());

    HeroVisualsController* ownHero = yourVarnek ? yourVarnek.get() : HeroVisualsController::ingamePlayerInstance.get();
    if (ownHero) ownHero->equip(false);
    if (yourScoreText) yourScoreText->text = u"0";
    applyBoardTheme();
    // No screen saver or sleep in the middle of a match; the main menu gives the system its setting back.
    platform::engine::Screen::of(engine()).setSleepTimeout(platform::engine::Screen::kNeverSleep);

    if (localPlayerName) localPlayerName->text = GlobalVars::playerName();
    hideLetterBar();
    if (lockLetterOnBoardButton) hide(&lockLetterOnBoardButton->gameObject());

    Instance = this;
    resetData();

    if (GlobalVars::startTutorial) {
        // Both states are set together, so update() sees no pending change and skips the wait of
        // START_OF_GAME. This has to follow resetData(), which works on the match's state as well.
        newGameState = currentGameState = GameState::TUTORIAL;
        GlobalVars::startTutorial = false;
        if (opponentPlayerName) opponentPlayerName->text = u"Tutorial Bot";
        tutorialController = &gameObject().addComponent<TutorialController>();
        tutorialController->setUp(*this);
        tutorialController->startTutorial();
        if (backToMenuButton) hide(&backToMenuButton->gameObject());
        return;
    }

    MultiplayerGameController* online = MultiplayerGameController::instance.get();
    // An online match requests no first state here: update() waits for the opponent, and then the
    // host draws who begins.
    if (MultiplayerGameController::isMultiplayerGameFound || MultiplayerGameController::isInviteGame) {
        startRoutine(internetCheckerInGame());
        if (opponentPlayerName && online) opponentPlayerName->text = online->getOpponentName();
        mpGameControllerInstance = &gameObject().addComponent<InGameMultiplayerEventHandler>();
        isMP = true;
        mpGameControllerInstance->raisePlayerHasLoadedEvent();
        GlobalVars::isSinglePlayer = false;
    } else {
        HeroVisualsController* opponentHero =
            opponentVarnek ? opponentVarnek.get() : HeroVisualsController::ingameOpponentInstance.get();
        if (opponentHero) opponentHero->equipRandom();
        // range() excludes 100, so 0 to 49 and 50 to 99 give each side 50 of the 100 values. The
        // state is just requested here; update() enters it after the start wait.
        newGameState = random().range(0, 100) < 50 ? GameState::LOCAL_PLAYER_CHOOSING_LETTER
                                                   : GameState::OPPONENT_PLAYER_CHOOSING_LETTER;
        if (MultiplayerGameController::isFakeStarting) {
            setAILevelFake();
            GlobalVars::isSinglePlayer = true;
            if (PlayFabManager::Instance) {
                // The bot data may arrive after the match is gone, so the callback checks a Ref.
                // The return that follows leaves out the practice splash and the assignment of
                // isMP at the end.
                platform::engine::Ref<GameplayController> self(this);
                PlayFabManager::Instance->getBotData([self](const std::vector<BotData>& bots) {
                    if (self) self->botDataReady(bots);
                });
            }
            return;
        }
        if (GlobalVars::isSinglePlayer) setAILevel();
    }

    // Restarts the clock for startGameWait, so that time spent on set-up does not shorten the
    // splash.
    timeStart = time().utcNow();
    if (!loadingScenePopUp.empty()) {
        loadingInst = engine().instantiate(loadingScenePopUp);
        if (loadingInst)
            if (auto* loading = loadingInst->getComponentInChildren<LoadingSceneController>(true))
                loading->selectSplash(LoadingSceneController::LoadingSceneOptions::PRACTICE_SPLASH);
    }
    isMP = online && online->isMulti();
}

void GameplayController::onDestroy() {
    // A duplicate that removed itself in awake() can arrive here too, and must not clear the
    // handle of the running match.
    if (Instance.get() != this) return;
    Instance.reset();
    if (alertMessageInstace) alertMessageInstace->destroy();
}

// --- frame loop

void GameplayController::update() {
    // Stands before the pause check, so it goes on while the match is paused for a rejoin; the
    // rest of the frame's work stops.
    resultPopUpWatch();
    if (isPausedForRejoin) return;

    if (currentGameState == GameState::START_OF_GAME && !waitForscreenDone) {
        // Until startGameWait seconds have passed since timeStart, no state is entered, no
        // punishment is placed and the opponent is not yet waited for.
        if (time().utcNow().secondsSince(timeStart) < startGameWait) return;
        // From here on this block is skipped, so the splash and search screens are removed once.
        // The first requested state is entered on a later frame.
        waitForscreenDone = true;
        if (EmoteSystemController* emotes = emoteSystem ? emoteSystem.get() : EmoteSystemController::instance.get())
            emotes->checkIfNeededToActivate();
        if (loadingInst) loadingInst->destroy();
        if (LoadingSceneController::isntance) {
            LoadingSceneController::isntance->gameObject().destroy();
            LoadingSceneController::isntance.reset();
        }
        if (SearchingForPlayersPopUpController::instance)
            SearchingForPlayersPopUpController::instance->gameObject().destroy();
        return;
    }

    if (newGameState != currentGameState) {
        // The request stays pending and is tested again on the next frame. The early return also
        // holds back queued punishments and the online checks below.
        if (holdsLastLetterRequest()) return;
        executeGameState();
    }

    if (!punishmentQueue.empty() && !isPlacingLetter) {
        // Set before the call, so that the next queued letter waits until the flag is cleared, as
        // charPosLock() does when it ends.
        isPlacingLetter = true;
        // Copied, because pop_front() ends the life of the element that front() refers to.
        const CharPos next = punishmentQueue.front();
        punishmentQueue.pop_front();
        playerPunishmentPlaceLetterOnBoard(next, false);
    }

    if (isMP) {
        if (!isOpponentReady) {
            if (!waitingForOpponentToLoadStarted) {
                // Without this flag, each frame of the wait would open another alert and start
                // another routine.
                waitingForOpponentToLoadStarted = true;
                showAlert(u"Waiting for opponent to load . . .", waitinfGorOpponentToLoadInst);
                waitingForOpponentToLoad = startRoutine(waitingForOpponentToLoadRoutine());
            }
        } else {
            if (!opponentNameClickListenerAdded) {
                // A listener added on each frame would answer one tap many times.
                opponentNameClickListenerAdded = true;
                onOpponentNameClicked();
            }
            MultiplayerGameController* online = MultiplayerGameController::instance.get();
            // The host alone draws and sends the result, so both devices play in the same order.
            // Checking both states makes the draw happen once: after it newGameState is no longer
            // START_OF_GAME, even while the new state has yet to be entered.
            if (currentGameState == GameState::START_OF_GAME && newGameState == GameState::START_OF_GAME && online &&
                online->isHost()) {
                const bool localFirst = random().range(0, 100) < 50;
                if (mpGameControllerInstance) mpGameControllerInstance->raiseTurnChosenEvent(localFirst);
                newGameState = localFirst ? GameState::LOCAL_PLAYER_CHOOSING_LETTER
                                          : GameState::OPPONENT_PLAYER_CHOOSING_LETTER;
            }
        }
    }

    // The own match and the opponent's board can be finished in either order, so the comparison is
    // tried on each frame until both are there.
    if (currentGameState == GameState::END_OF_GAME && isOpponentBoardRecieved) endComparison();
}

bool GameplayController::holdsLastLetterRequest() const {
    // Example: this board holds 24 letters and the opponent's 23, so the request for the last
    // letter waits until opponentIsInLastLetterState() is called. A practice match has no such
    // wait.
    const bool waitsForOpponent = isMP || MultiplayerGameController::isFakeStarting;
    return waitsForOpponent && newGameState == GameState::LAST_LETTER_TO_CHOOSE && !isOpponentInLastLetterState;
}

void GameplayController::onOpponentNameClicked() {
    // The opponent's name label opens the opponent's public statistics.
    if (!opponentPlayerName) return;
    // An existing trigger is reused, so listeners already on the label stay in place.
    auto* trigger = opponentPlayerName->getComponent<platform::ui::EventTrigger>();
    if (!trigger) trigger = &opponentPlayerName->gameObject().addComponent<platform::ui::EventTrigger>();
    // The listener captures a Ref to the handler instead of this, so a tap after the handler is
    // gone does nothing.
    Ref<InGameMultiplayerEventHandler> handler = mpGameControllerInstance;
    trigger->pointerClick.addListener([handler](const platform::ui::PointerEventData&) {
        if (handler) handler->showOpponentData();
    });
}

Routine GameplayController::waitingForOpponentToLoadRoutine() {
    // Looks once a second for up to ten seconds: an opponent who is ready after 2.5 seconds is
    // noticed at 3. The alert is then removed whichever way the wait ended.
    for (int second = 0; second < 10; ++second) {
        if (isOpponentReady) break;
        co_await waitSeconds(1);
    }
    if (waitinfGorOpponentToLoadInst) waitinfGorOpponentToLoadInst->destroy();
    // Tested again, because the opponent can become ready during the last wait. Otherwise the
    // opponent counts as retired, and that flag is set before playerWon() runs.
    if (isOpponentReady) co_return;
    wasOpponentRetired = true;
    playerWon(false);
}

// --- states

void GameplayController::executeGameState() {
    Log::info("current state " + stateNumber(currentGameState) + " \n new game state " + stateNumber(newGameState));
    // With 24 letters placed, no further letter of the opponent is to be taken, so whatever was
    // requested is replaced by the last letter. Setting both states alike leaves update() no
    // change to act on, so the state is entered once.
    if (currentGameState == GameState::OPPONENT_PLAYER_CHOOSING_LETTER && lettersCountOnBoard() == 24) {
        newGameState = currentGameState = GameState::LAST_LETTER_TO_CHOOSE;
        enterState(currentGameState);
    } else if (currentGameState == GameState::TUTORIAL) {
        // Requests made during the tutorial are thrown away here, so the normal round does not
        // start while TutorialController leads the player.
        newGameState = GameState::TUTORIAL;
    } else {
        currentGameState = newGameState;
        enterState(currentGameState);
    }
    // A state entered with 24 letters requests the last letter for the next frame. The event goes
    // out now, before holdsLastLetterRequest() can hold this side back, so two waiting players do
    // not block each other.
    if (lettersCountOnBoard() == 24) {
        newGameState = GameState::LAST_LETTER_TO_CHOOSE;
        if (isMP && mpGameControllerInstance) mpGameControllerInstance->raisePlayerInLastLetterState();
    }
}

void GameplayController::enterState(GameState state) {
    switch (state) {
        case GameState::LOCAL_PLAYER_CHOOSING_LETTER:
            destroySpinningLetter();
            showLetterBar();
            resetCurrentLockedCharPos();
            // The countdown is started here for an empty board alone. On later turns the one begun
            // in LOCAL_PLAYER_PLACING_OPPONENT_LETTER runs on, since charPosLock() does not stop
            // it there, so placing and choosing share one countdown.
            if (lettersCountOnBoard() == 0) activateTimer(true);
            setInstruction(u"CHOOSE YOUR LETTER");
            break;
        case GameState::LOCAL_PLAYER_PLACING_OPPONENT_LETTER:
            destroySpinningLetter();
            activateTimer(true);
            hideLetterBar();
            setInstruction(u"PLACE OPPONENT LETTER ON THE BOARD");
            break;
        case GameState::OPPONENT_PLAYER_CHOOSING_LETTER:
            if (GlobalVars::isSinglePlayer) botChooses();
            // A tile still spinning from the state before is kept; creating another would leave
            // the first without a handle to destroy it by.
            if (!spinningLetter) waitingForOpponentLetterSpawn();
            hideLetterBar();
            setInstruction(u"OPPONENT IS CHOOSING A LETTER");
            // As on the player's side, later turns go on with the countdown begun in
            // OPPONENT_PLAYER_PLACING_LOCAL_LETTER.
            if (lettersCountOnBoard() == 0) activateTimer(false);
            break;
        case GameState::OPPONENT_PLAYER_PLACING_LOCAL_LETTER:
            activateTimer(false);
            // The letter has to be read before resetCurrentLockedCharPos() clears it; in the other
            // order the bot would be given 0.
            if (GlobalVars::isSinglePlayer) botPlaces(platform::engine::toLowerChar(currentLockedCharPos.character));
            resetCurrentLockedCharPos();
            if (!spinningLetter) waitingForOpponentLetterSpawn();
            hideLetterBar();
            setInstruction(u"OPPONENT PLACING YOUR LETTER");
            break;
        case GameState::LAST_LETTER_TO_CHOOSE:
            activateTimer(true);
            destroySpinningLetter();
            if (GlobalVars::isSinglePlayer) {
                // The bot takes its last letter at the same time as the player. A report of it to
                // opponentChosedLetter() is ignored in this state, so no tile appears for it.
                botChooses();
                resetCurrentLockedCharPos();
            }
            showLetterBar();
            setInstruction(u"LAST LETTER TO CHOOSE");
            break;
        case GameState::END_OF_GAME:
            enterEndOfGame();
            break;
        case GameState::START_OF_GAME:
        case GameState::TUTORIAL:
            break;
    }
}

void GameplayController::botChooses() {
    if (MultiplayerGameController::isFakeStarting) {
        // The upper end is excluded, so the delay is 3 to 9. The 0 stands where botPlaces() passes
        // a letter: here there is none to place.
        fakeBotFakeDelay(random().range(3, 10), 0);
        return;
    }
    if (ai_controller) ai_controller->AI_Turn();
}

void GameplayController::botPlaces(char16_t letter) {
    if (MultiplayerGameController::isFakeStarting) {
        fakeBotFakeDelay(random().range(3, 8), letter);
        return;
    }
    // The letter in the argument is what tells this call from the one in botChooses(), which
    // passes nothing.
    if (ai_controller) ai_controller->AI_Turn(std::u16string(1, letter));
}

void GameplayController::setInstruction(const std::u16string& text) {
    if (stateText) stateText->text = text;
}

void GameplayController::showLetterBar() {
    if (letterBarController) letterBarController->showLetterBar();
}

void GameplayController::hideLetterBar() {
    if (letterBarController) letterBarController->hideLetterBar();
}

void GameplayController::activateTimer(bool isPlayer) {
    if (timerController) timerController->activateTimer(isPlayer);
}

void GameplayController::stopTimer() {
    if (timerController) timerController->stopTimer();
}

// --- incoming moves

void GameplayController::opponentChosedLetter(char16_t c) {
    // While the flag is set, a repeated letter is dropped; otherwise a second tile would be
    // created and the handle to the first lost. In the last two states the player has no opponent
    // letter to place.
    if (placingOpponentLetter || currentGameState == GameState::LAST_LETTER_TO_CHOOSE ||
        currentGameState == GameState::END_OF_GAME) {
        Log::info("opponent letter ignored");
        return;
    }
    placingOpponentLetter = true;
    LetterController_3D* tile = createTileBelowBoard();
    if (tile) tile->setupOpponent_3D_letter(c);
    opponentLetterChosen = c;
    opponentLetterInstance = tile;
    // Just a request: update() enters the state and with it removes the spinning tile, starts the
    // player's countdown and hides the letter bar.
    newGameState = GameState::LOCAL_PLAYER_PLACING_OPPONENT_LETTER;
}

void GameplayController::opponentPlacedLocalLetter() { newGameState = GameState::OPPONENT_PLAYER_CHOOSING_LETTER; }

void GameplayController::opponentIsInLastLetterState() { isOpponentInLastLetterState = true; }

LetterController_3D* GameplayController::createTile(GameObject* parent, float scale, Vector3 position) {
    GameObject* created = engine().instantiate("Prefabs/InGame/Letter_3D", parent, position, {scale, scale, scale});
    if (!created) return nullptr;
    auto* tile = created->getComponentInChildren<LetterController_3D>(true);
    if (!tile) {
        Log::error("Prefabs/InGame/Letter_3D has no LetterController_3D");
        // An object without the controller cannot serve as a tile, so it is removed and null is
        // returned. Callers must therefore test the result.
        created->destroy();
    }
    return tile;
}

LetterController_3D* GameplayController::createTileBelowBoard() {
    float boardHeight = 0;
    if (boardInGame)
        if (auto* rect = platform::ui::RectTransform::of(*boardInGame)) boardHeight = rect->rect().height();
    // A board 800 high puts the tile at y = -500, which is 100 below its lower edge if the pivot
    // is in the middle. Without a board the height counts as 0.
    return createTile(boardInGame.get(), InGameBottomBarController::SPAWN_SCALE,
                      {0, boardHeight / -1.6f, InGameBottomBarController::zSpawnHeight});
}

GameObject* GameplayController::findCell(GameObject* board, int row, int column) const {
    if (!board) return nullptr;
    // Row 2, column 3 is the child "Grid_Cell_2_3". The layout must keep these names, as
    // resetGridCells() relies on the same prefix.
    return board->findChild("Grid_Cell_" + std::to_string(row) + "_" + std::to_string(column));
}

void GameplayController::waitingForOpponentLetterSpawn() {
    LetterController_3D* tile = createTileBelowBoard();
    if (tile) tile->setupSpinningInactiveLetter();
    spinningLetter = tile;
}

void GameplayController::destroySpinningLetter() {
    if (spinningLetter) spinningLetter->gameObject().destroy();
    spinningLetter.reset();
}

void GameplayController::setCurrentLockedCharPosAndLetter3DController(GridPosition position, char16_t c,
                                                                      LetterController_3D* letterController_3D) {
    // Records a choice that can still change; nothing is put on the board before charPosLock().
    // The position and the tile belong together and are replaced as a pair.
    currentLockedCharPos = CharPos(c, position);
    currentLockedLetterController_3D = letterController_3D;
    if (isTutorial && tutorialController) tutorialController->positionLocked();
    if (letterController_3D) letterController_3D->enableTutorialAnimation();
}

void GameplayController::resetCurrentLockedCharPos() {
    // Forgets the selection but does not destroy its tile, which may by now be a locked letter on
    // the board.
    if (lockLetterOnBoardButton) hide(&lockLetterOnBoardButton->gameObject());
    currentLockedCharPos = CharPos();
    currentLockedLetterController_3D.reset();
}

// --- confirming a letter

void GameplayController::placeLetterWithAnimation() {
    LetterController_3D* tile = currentLockedLetterController_3D.get();
    if (!tile) return;
    AudioManager::playCue(AudioManager::LETTER_CONFIRMED);
    // The tile and the letter bar are blocked before the animation starts, so that the selection
    // charPosLock() will read cannot change while the tile is moving.
    tile->disableInteraction();
    isLockingLetter = true;
    if (letterBarController) letterBarController->lockLetters();
    // The x of a position is the row and y the column, so (2, 3) means row 2, column 3; swapping
    // them would pick the mirrored cell.
    const int row = static_cast<int>(currentLockedCharPos.position.x);
    const int column = static_cast<int>(currentLockedCharPos.position.y);
    if (GameObject* cell = findCell(boardInGame.get(), row, column)) {
        // Hides the first child that hangs on a spring, to make room for the tile. Hidden children
        // named "SinkingElement" come back through resetGridCells().
        for (int i = 0; i < cell->childCount(); ++i) {
            GameObject* child = cell->child(i);
            if (child->getComponent<platform::physics::SpringJoint>()) {
                child->setActive(false);
                break;
            }
        }
        tile->gameObject().setParent(cell, true);
    }
    // Up to here the move is just shown. The board, the saved game and the state are left to
    // charPosLock().
    tile->letter_3D_placeAnimationStart();
}

void GameplayController::charPosLock() {
    LetterController_3D* tile = currentLockedLetterController_3D.get();
    // With nothing selected the call has no effect, so a second call after a finished move does
    // not place the letter twice.
    if (!tile) return;
    if (lockLetterOnBoardButton) hide(&lockLetterOnBoardButton->gameObject());
    tile->setEnabled(false);
    tile->lock_3D();
    if (auto* touch = tile->gameObject().getComponentInChildren<platform::ui::EventTrigger>(true))
        hide(&touch->gameObject());
    // The board decides first. Listing the tile, saving and telling the opponent come after it, so
    // a refused letter leaves no trace in them.
    if (!placeLetterOnBoard(currentLockedCharPos, true)) {
        // Only a free cell can be confirmed; a taken one would put two letters in one cell.
        Log::error("confirmed letter refused: its cell is taken or off the board");
        tile->gameObject().destroy();
        currentLockedLetterController_3D.reset();
        // The flags are cleared on this way out too, or queued punishments would wait for good.
        // The state stays as it was, so the turn is still open.
        isPlacingLetter = false;
        isLockingLetter = false;
        return;
    }
    // Keeps a handle to the tile, by which destroyLockedChars() can find it later.
    locked_3D_letters.emplace_back(tile);
    // Saved after the placing, so that the board handed over already contains the new letter.
    GlobalVars::saveInGame(playerBoard(), currentLockedCharPos);

    // Every own choice stops the countdown, so a time-out cannot fire on a move already made.
    if (currentGameState == GameState::LOCAL_PLAYER_CHOOSING_LETTER ||
        currentGameState == GameState::OPPONENT_PLAYER_CHOOSING_LETTER ||
        currentGameState == GameState::LAST_LETTER_TO_CHOOSE)
        stopTimer();
    if (isTutorial && tutorialController) tutorialController->stepDone();

    // Requests the state that follows the finished move. For example, a letter confirmed while
    // LOCAL_PLAYER_CHOOSING_LETTER goes to the opponent to place, and one confirmed while
    // LOCAL_PLAYER_PLACING_OPPONENT_LETTER gives the player the next choice. In other states, such
    // as the tutorial, the letter is placed but the turn does not move on.
    switch (currentGameState) {
        case GameState::LOCAL_PLAYER_CHOOSING_LETTER:
            newGameState = GameState::OPPONENT_PLAYER_PLACING_LOCAL_LETTER;
            if (isMP && mpGameControllerInstance)
                mpGameControllerInstance->raiseLocalLetterPlacedEvent(currentLockedCharPos.character);
            break;
        case GameState::LAST_LETTER_TO_CHOOSE:
            newGameState = GameState::END_OF_GAME;
            break;
        case GameState::LOCAL_PLAYER_PLACING_OPPONENT_LETTER:
            newGameState = GameState::LOCAL_PLAYER_CHOOSING_LETTER;
            if (isMP && mpGameControllerInstance) mpGameControllerInstance->raiseOpponentLetterPlacedLocally();
            break;
        default:
            break;
    }
    // The tile's handle is dropped, but currentLockedCharPos is kept on purpose: enterState()
    // still reads its letter for the bot when the opponent's placing begins.
    currentLockedLetterController_3D.reset();
    isPlacingLetter = false;
    isLockingLetter = false;
}

// --- tiles of the match

void GameplayController::destroyLockedChars() {
    // A tile may have been destroyed elsewhere in the meantime, so each handle is tested before
    // use. The list is emptied afterwards, and the cells get back what the tiles had covered.
    for (const auto& tile : locked_3D_letters)
        if (tile) tile->gameObject().destroy();
    locked_3D_letters.clear();
    resetGridCells();
}

void GameplayController::resetGridCells() {
    if (!boardInGame) return;
    for (int i = 0; i < boardInGame->childCount(); ++i) {
        GameObject* cell = boardInGame->child(i);
        // rfind() from position 0 tests for the prefix, so children of the board that are not
        // cells are passed over.
        if (cell->name().rfind("Grid_Cell_", 0) != 0) continue;
        for (int k = 0; k < cell->childCount(); ++k) {
            GameObject* element = cell->child(k);
            // An element that is still active was not covered by a letter and keeps its present
            // position.
            if (element->name() != "SinkingElement" || element->activeSelf()) continue;
            // Put back to the cell's origin while still hidden, so it does not show for a moment
            // where it had last been.
            element->transform().setLocalPosition(Vector3::zero());
            element->setActive(true);
        }
    }
}

}  // namespace tallowmir
