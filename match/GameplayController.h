#pragma once

// Runs one match of the "InGame" scene: the turn loop of both boards, the letters placed by a time-out, the
// labels and animations of the player's words and the end of the match with its results.
//
// Scene-data fields of the "GameplayController" component (object paths in the scene):
//   boardInGame, opponentBoardInGame      the two 3D boards (GameObjects with a "rect" for the height); each
//                                         holds 25 children "Grid_Cell_<row>_<column>" (0 to 4), each with a
//                                         child "SinkingElement" carrying a SpringJoint, Rigidbody and
//                                         collider; a confirmed tile becomes a child of its cell
//   stateText, localPlayerName,           Text labels (the instruction line, the two names)
//   opponentPlayerName
//   lockLetterOnBoardButton,              Buttons; the confirm button stays hidden for the whole match
//   backToMenuButton (its click: onBackToMenuButtonClicked), showOpponentBoardButton (bound to toggleBoards
//   when the opponent's board arrives), showOpponentBoardText (Text caption)
//   yourScoreText                         Text of the total, with scoreAnimator (Animator with the bool
//                                         "changeScore" and the state "Score_Animation"; optional) and a
//                                         ScoreAnimationHelper on the same object
//   endResult                             Text: "YOU WIN", "YOU LOSE" or "DRAW"
//   rowScoreTexts, columnScoreTexts       5 Texts each; a label is shown and hidden through its parent
//   opponentTextRow_0 .. opponentTextRow_4  5 TextMeshes each, one per cell of the opponent's board
//   yourVarnek, opponentVarnek            HeroVisualsController
//   backGround, gridRenderers             Images that take the equipped table and grid textures
//   timerController, letterBarController, emoteSystem, wordsFoundOnGridController   (their components)
//   startGameWait                         seconds before the match begins (3)
// Templates (paths such as "Prefabs/PopUpMenus/WinPopUp"): loadingScenePopUp, alertMessagePopUp, winPopUp,
//   losePopUp, singlePlayerWinPopUp, singlePlayerLosePopUp, drawPopup, waitingForOpponentToFinishPopUp,
//   questonPrefabPopUp (QuestionPopUpController), ingameInformationPopUp (IngameInformationPopUpController).
// Templates by resource path: "Prefabs/InGame/Letter_3D" (a LetterController_3D tile) and
//   "Prefabs/LoadingScenePopUp" (a LoadingSceneController).

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "match/Board.h"
#include "match/BotData.h"
#include "match/CharPos.h"
#include "match/PositionAndOrientationOfWordOnGrid.h"
#include "match/TutorialCharPos.h"
#include "match/WordLetterCount.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"

namespace platform::engine {
class ComponentRegistry;
class GameObject;
}  // namespace platform::engine
namespace platform::ui {
class Button;
class Image;
class Text;
class TextMesh;
}  // namespace platform::ui
namespace platform::anim {
class Animator;
}

namespace tallowmir {

class AI_Controller;
class AI_GenerateBoardController;
class BotGameData;
class BotMoveListener;
class EmoteSystemController;
class HeroVisualsController;
class InGameBottomBarController;
class InGameMultiplayerEventHandler;
class LetterController;
class LetterController_3D;
class TimerController;
class WordsFoundOnGridController;
class PublicCloudDataJsonFormat;

class GameplayController : public platform::engine::Behaviour {
public:
    enum class GameState : int {
        START_OF_GAME = 0,
        LOCAL_PLAYER_CHOOSING_LETTER = 1,
        LOCAL_PLAYER_PLACING_OPPONENT_LETTER = 2,
        OPPONENT_PLAYER_CHOOSING_LETTER = 3,
        OPPONENT_PLAYER_PLACING_LOCAL_LETTER = 4,
        LAST_LETTER_TO_CHOOSE = 5,
        END_OF_GAME = 6,
        TUTORIAL = 7,
    };
    using WordLetterCount = tallowmir::WordLetterCount;
    class TutorialController;

    // The live controller; other subsystems test it to know whether a match scene runs.
    static inline platform::engine::Ref<GameplayController> Instance;

    static void registerType(platform::engine::ComponentRegistry& registry);

    GameplayController();
    ~GameplayController() override;

    // --- lifecycle
    void awake() override;
    void update() override;
    void onDestroy() override;

    // --- state
    GameState newGameState = GameState::START_OF_GAME;
    GameState currentGameState = GameState::START_OF_GAME;
    bool isMP = false;
    bool isOpponentReady = false;
    bool isOpponentInLastLetterState = false;
    bool isTutorial = false;

    CharPos currentLockedCharPos;
    platform::engine::Ref<LetterController_3D> currentLockedLetterController_3D;
    std::vector<platform::engine::Ref<LetterController_3D>> locked_3D_letters;
    std::deque<CharPos> punishmentQueue;
    bool isPlacingLetter = false;
    bool isLockingLetter = false;

    char16_t opponentLetterChosen = 0;
    platform::engine::Ref<LetterController_3D> opponentLetterInstance;
    platform::engine::Ref<LetterController_3D> spinningLetter;
    platform::engine::Ref<LetterController_3D> instantiated3dLetterFromDrag;
    platform::engine::Ref<LetterController> letterControllerForDragged3d;

    float startGameWait = 3;
    platform::engine::DateTime timeStart;
    bool waitForscreenDone = false;

    // --- scene data
    platform::engine::Ref<platform::engine::GameObject> boardInGame;
    platform::engine::Ref<platform::engine::GameObject> opponentBoardInGame;
    platform::engine::Ref<platform::ui::Text> stateText;
    platform::engine::Ref<platform::ui::Text> localPlayerName;
    platform::engine::Ref<platform::ui::Text> opponentPlayerName;
    platform::engine::Ref<platform::ui::Button> lockLetterOnBoardButton;
    platform::engine::Ref<platform::ui::Button> backToMenuButton;
    platform::engine::Ref<platform::ui::Text> yourScoreText;
    platform::engine::Ref<platform::anim::Animator> scoreAnimator;
    platform::engine::Ref<platform::ui::Text> endResult;
    std::vector<platform::engine::Ref<platform::ui::Text>> rowScoreTexts;
    std::vector<platform::engine::Ref<platform::ui::Text>> columnScoreTexts;
    std::vector<platform::engine::Ref<platform::ui::TextMesh>> opponentTextRow_0;
    std::vector<platform::engine::Ref<platform::ui::TextMesh>> opponentTextRow_1;
    std::vector<platform::engine::Ref<platform::ui::TextMesh>> opponentTextRow_2;
    std::vector<platform::engine::Ref<platform::ui::TextMesh>> opponentTextRow_3;
    std::vector<platform::engine::Ref<platform::ui::TextMesh>> opponentTextRow_4;
    platform::engine::Ref<platform::ui::Button> showOpponentBoardButton;
    platform::engine::Ref<platform::ui::Text> showOpponentBoardText;
    platform::engine::Ref<HeroVisualsController> yourVarnek;
    platform::engine::Ref<HeroVisualsController> opponentVarnek;
    std::vector<platform::engine::Ref<platform::ui::Image>> backGround;
    std::vector<platform::engine::Ref<platform::ui::Image>> gridRenderers;
    // The tutorial match's script per language, its opponent's final boards ('@' for a free pick), the
    // hero's speech bubble (a Text with a TextReveal under a CanvasGroup), and the ring and hand templates.
    std::vector<TutorialCharPos> EN_TutorialSteps;
    std::vector<TutorialCharPos> BG_TutorialSteps;
    std::vector<std::u16string> EN_Opponent_Tutorial_Board;
    std::vector<std::u16string> BG_Opponent_Tutorial_Board;
    platform::engine::Ref<platform::engine::GameObject> tutorialMessageBubble;
    platform::engine::Template tutorialCircle;
    platform::engine::Template tutorialHand;
    platform::engine::Ref<TimerController> timerController;
    platform::engine::Ref<InGameBottomBarController> letterBarController;
    platform::engine::Ref<EmoteSystemController> emoteSystem;
    platform::engine::Ref<WordsFoundOnGridController> wordsFoundOnGridController;

    platform::engine::Template loadingScenePopUp;
    platform::engine::Template alertMessagePopUp;
    platform::engine::Template winPopUp;
    platform::engine::Template losePopUp;
    platform::engine::Template singlePlayerWinPopUp;
    platform::engine::Template singlePlayerLosePopUp;
    platform::engine::Template drawPopup;
    platform::engine::Template waitingForOpponentToFinishPopUp;
    platform::engine::Template questonPrefabPopUp;
    platform::engine::Template ingameInformationPopUp;
    platform::engine::Template loadingCirclePopUp;
    // The loading indicator while the fake opponent's statistics are read.
    platform::engine::Ref<platform::engine::GameObject> loadStatsScreen;

    // --- pop-up instances
    platform::engine::Ref<platform::engine::GameObject> loadingInst;
    platform::engine::Ref<platform::engine::GameObject> waitinfGorOpponentToLoadInst;
    platform::engine::Ref<platform::engine::GameObject> alertMessageInstace;
    platform::engine::Ref<platform::engine::GameObject> waitingForOpponentToFinishInstance;
    platform::engine::Ref<platform::engine::GameObject> questionInst;
    platform::engine::Ref<platform::engine::GameObject> ingameinfoInstace;
    platform::engine::Ref<platform::engine::GameObject> endScreenPopUp;
    bool waitForEndScreenDestroy = false;
    bool opponentNameClickListenerAdded = false;

    // --- collaborators of the match
    platform::engine::Ref<InGameMultiplayerEventHandler> mpGameControllerInstance;
    platform::engine::Ref<TutorialController> tutorialController;
    // The bot of a practice or fake match; none until a level is set.
    std::unique_ptr<BotGameData> botGameData;
    std::unique_ptr<AI_Controller> ai_controller;
    std::unique_ptr<AI_GenerateBoardController> boardGenerator;
    std::unique_ptr<BotMoveListener> botMoves;
    int ai_turns = 0;

    // --- end of the match
    bool isGameDone = false;
    bool isGameOver = false;
    bool isPausedForRejoin = false;
    bool wasOpponentRetired = false;
    bool isOpponentBoardRecieved = false;
    bool playerHasWon = false;
    int winAmount = 0;
    int internetCheckerInGameFramesPassed = 0;
    bool wasThereInternetDisruption = false;
    bool isInternetDownPopUpShown = false;
    bool hasToRejoin = false;
    std::u16string fakebotID;

    // --- boards and scores
    Board playerBoardModel;
    Board opponentBoardModel;
    int yourScore = 0;
    int opponentScore = 0;
    bool isPlayerBoardShowing = true;

    const BoardCells& playerBoard() const { return playerBoardModel.cells(); }
    const BoardCells& opponentBoard() const { return opponentBoardModel.cells(); }
    int lettersCountOnBoard() const { return playerBoardModel.lettersCount(); }
    const Board::LineCredits& playerRowsWordFound() const { return playerBoardModel.rowsWordFound(); }
    const Board::LineCredits& playerColumnsWordFound() const { return playerBoardModel.columnsWordFound(); }
    const std::map<int, PositionAndOrientationOfWordOnGrid>& playerWordsPositionAndOrientation() const {
        return playerBoardModel.creditedWords();
    }

    // --- incoming moves and notices
    void opponentChosedLetter(char16_t c);
    void opponentPlacedLocalLetter();
    void opponentIsInLastLetterState();
    void setCurrentLockedCharPosAndLetter3DController(GridPosition position, char16_t c,
                                                      LetterController_3D* letterController_3D);
    void resetCurrentLockedCharPos();
    void placeLetterWithAnimation();
    void charPosLock();
    void destroySpinningLetter();
    void waitingForOpponentLetterSpawn();
    bool getPlacingOpponentLetter() const { return placingOpponentLetter; }
    void setPlacingOpponentLetter(bool value) { placingOpponentLetter = value; }

    // --- board model and display
    // The equipped table and grid textures, and the equipped font on the opponent's board letters.
    void applyBoardTheme();
    bool placeLetterOnBoard(const CharPos& charPos, bool isPlayer);
    // A cell of the player's board is free when it holds no letter and no time-out placement waits for it.
    bool checkIfPositionIsFree(bool isPlayer, GridPosition position) const;
    CharPos getRandomFreePositionOnPlayerBoard();
    char16_t getRandomChar();
    int getScore() const { return playerBoardModel.getScore(); }
    void updateScore();
    void updateRowColScores(int position, const Board::LineCredits& counts, bool isVertical);
    void changeScoreTexts(bool isPlayer);
    void animateWordFound(bool isVertical, GridPosition startPos, int length, bool isPlayer, bool playSound);
    std::vector<platform::engine::Ref<LetterController_3D>> findLetters(bool isVertical, GridPosition startPos,
                                                                        int length, bool isPlayer) const;
    void animateAllWordsFound();
    void animateAllWordsFound(bool isPlayer);
    void toggleBoards();
    // The opponent's final board as five row strings; taken once per match, a malformed one is refused.
    void opponentBoardRecieved(const std::vector<std::u16string>& boardStrings);
    void fillOpponentBoardWithData();
    void resetData();

    // --- time-out
    void timeIsUp();
    void timerRecieved(int timeLeft);

    // --- the bot's moves
    // A fake match's bot moves after `delay` seconds: its own choice (no letter) or the player's letter.
    void fakeBotFakeDelay(int delay, char16_t c);
    // Bot levels: the highest roll (0 to 99) at which the bot of the level wants to win.
    enum class WantToWinChanceRate : int { EASY = 15, MEDIUM = 30, HARD = 50, ULTRA_HARD = 75 };
    void setAILevel();
    void setAILevelFake();
    // The bot accounts of the back end: the fake match's opponent takes one of them.
    void botDataReady(const std::vector<BotData>& bots);
    void showOpponentData(const std::u16string& id);
    void showPlayerStats(const PublicCloudDataJsonFormat& stats);
    // The bot account's result of a fake match: hasWon -1 the player won, 1 the bot won, 0 a draw.
    void giveBotStats(int hasWon, int botPoints, bool isFullGame);

    // --- end of the match
    void playerWon(bool isGameFull);
    void playerLost(bool isGameFull);
    void playerDraw(bool isGameFull);
    void forfeit();
    void onBackToMenuButtonClicked();
    void loadMainMenu();
    void playerDisconnected(const std::u16string& player);
    void playerReconnected();
    void resumeGame();
    void raiseSyncEvent();

    GameState getCurrentGameState() const { return currentGameState; }

private:
    // set-up and frame loop
    void setUp();
    void executeGameState();
    void enterState(GameState state);
    void enterEndOfGame();
    void endComparison();
    void resultPopUpWatch();
    bool holdsLastLetterRequest() const;
    bool isRewardedMatch() const;
    bool isOnlineMatch() const;
    bool isFakeMatch() const;
    bool isInviteMatch() const;
    void botChooses();
    void botPlaces(char16_t letter);
    void produceBotBoard();
    void setInstruction(const std::u16string& text);
    void showLetterBar();
    void hideLetterBar();
    void activateTimer(bool isPlayer);
    void stopTimer();
    LetterController_3D* createTile(platform::engine::GameObject* parent, float scale, platform::engine::Vector3 position);
    // A tile at its larger size in the opponent's place below the board.
    LetterController_3D* createTileBelowBoard();
    platform::engine::GameObject* findCell(platform::engine::GameObject* board, int row, int column) const;
    void destroyLockedChars();
    void resetGridCells();
    void playerPunishmentPlaceLetterOnBoard(const CharPos& cp, bool isOpponentLetter);
    void queuePunishment(const CharPos& cp);
    void destroyQuestion();
    void showResultPopUp(const platform::engine::Template& popUp);
    void showAlert(const std::u16string& message, platform::engine::Ref<platform::engine::GameObject>& into);
    void returnToMenu();
    void onOpponentNameClicked();

    platform::engine::Routine waitingForOpponentToLoadRoutine();
    platform::engine::Routine waitForLetterToLockAfterTimeUp();
    platform::engine::Routine internetCheckerInGame();
    platform::engine::Routine scoreAnimation();
    platform::engine::Routine lettersJump(std::vector<platform::engine::Ref<LetterController_3D>> tiles, bool playSound);
    platform::engine::Routine replayWords(std::vector<PositionAndOrientationOfWordOnGrid> words, bool isPlayer);
    platform::engine::Routine loadMainMenuScene();
    platform::engine::Routine fakeBotMove(int delay, char16_t c);
    platform::engine::Routine WaitForAILastTurn();
    void createBot();
    void chooseBotBoard();

    bool placingOpponentLetter = false;
    bool waitingForOpponentToLoadStarted = false;
    bool opponentBoardTaken = false;
    platform::engine::RoutineHandle waitingForOpponentToLoad;
    platform::engine::RoutineHandle replayRoutine;
    // Cells a queued time-out placement has taken; the placement frees its cell just before placing.
    std::array<std::array<bool, kBoardSize>, kBoardSize> reservedCells{};
    std::vector<PositionAndOrientationOfWordOnGrid> playerWordsFound;
    std::vector<PositionAndOrientationOfWordOnGrid> opponentWordsFound;
};

}  // namespace tallowmir
