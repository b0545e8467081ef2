/*
 * Drives GameplayController through whole matches and through the moments where its state machine
 * must wait or refuse. A test makes a MatchScene with a kind and a first-chooser roll, calls
 * load(), and then steps past the start wait before it plays letters. Requests arrive in
 * newGameState, while currentGameState shows what the match has really entered, so several tests
 * compare the two to prove that a change is held back. The online tests also look at the numbered
 * events sent, and the last ones cover the tutorial and a second controller in the same scene.
 */
#include <gtest/gtest.h>

#include "match/GameplayController.h"
#include "match/InGameBottomBarController.h"
#include "match/LetterController_3D.h"
#include "match/TutorialController.h"
#include "online/InGameMultiplayerEventHandler.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "startup/GlobalVars.h"
#include "tests/match/MatchPlay.h"

namespace tallowmir::matchtest {
namespace {

bool barShown(MatchScene& s) { return s.controller().letterBarController->isShown(); }

// Plays a complete practice match: start wait, 24 shared letters, last letter and result. The
// states entered along the way are gathered in one list, so that their order can be checked as a
// whole at the end.
TEST(PracticeMatch, RunsFromTheStartWaitToTheResult) {
    MatchScene s(MatchKind::Practice, 10);  // a roll below 50: the player chooses first
    ASSERT_TRUE(s.load());
    GameplayController& c = s.controller();
    EXPECT_EQ(s.text("Canvas/LocalName"), "PlayerName");
    EXPECT_EQ(platform::engine::Screen::of(s.harness().engine()).sleepTimeout(), platform::engine::Screen::kNeverSleep)
        << "the screen stays awake for the match";
    EXPECT_FALSE(s.find("Canvas/LockButton")->activeSelf());

    s.stepSeconds(2.9f);
    EXPECT_EQ(c.currentGameState, State::START_OF_GAME);
    EXPECT_NE(s.find("LoadingScenePopUp"), nullptr) << "the loading pop-up covers the start wait";
    // The start wait lasts about three seconds: 2.9 was still inside it and 3.1 is past it. The
    // two extra steps let the pop-up disappear.
    s.stepSeconds(0.2f);
    s.step(2);
    EXPECT_EQ(s.find("LoadingScenePopUp"), nullptr);
    ASSERT_EQ(c.currentGameState, State::LOCAL_PLAYER_CHOOSING_LETTER);
    EXPECT_EQ(s.text("Canvas/StateText"), "CHOOSE YOUR LETTER");
    EXPECT_TRUE(barShown(s));

    std::vector<State> states;
    // The board has 5 by 5 cells. Letters chosen in turn by both sides fill 24 of them, and the
    // 25th is left for a letter that the player picks alone.
    playSharedLetters(s, 24, &states);
    ASSERT_TRUE(stepUntilState(s, State::LAST_LETTER_TO_CHOOSE, 10, &states)) << "a practice match never holds";
    EXPECT_EQ(s.text("Canvas/StateText"), "LAST LETTER TO CHOOSE");

    // The bot's last letter is never shown.
    const auto lastShown = c.opponentLetterInstance;
    c.opponentChosedLetter(u'Q');
    s.step();
    EXPECT_EQ(c.currentGameState, State::LAST_LETTER_TO_CHOOSE);
    EXPECT_TRUE(c.opponentLetterInstance == lastShown);

    // Row 4, column 4 is cell 4 * 5 + 4 = 24, the one still free.
    s.confirmOwnLetter(4, 4, letterForCell(24));
    ASSERT_TRUE(stepUntilState(s, State::END_OF_GAME, 10, &states));
    EXPECT_EQ(s.text("Canvas/StateText"), "GAME OVER... WAITING FOR OPPONENT");
    EXPECT_NE(s.find("WaitingForOpponentToFinishPopUp"), nullptr);
    // The player's own score is already counted here, while the result has to wait for the
    // opponent's board.
    EXPECT_EQ(c.yourScore, 3);
    EXPECT_EQ(s.text("Canvas/Score"), "3");
    EXPECT_EQ(s.text("BoardCanvas/RowScore_0/Text"), "3");
    EXPECT_TRUE(s.find("BoardCanvas/RowScore_0")->activeSelf());
    EXPECT_FALSE(s.find("BoardCanvas/RowScore_1")->activeSelf());

    // Receiving the other board settles the match: 3 points against 0 is a win.
    c.opponentBoardRecieved(opponentBoardScoring(0));
    s.step(2);
    EXPECT_EQ(s.text("Canvas/EndResult"), "YOU WIN");
    EXPECT_EQ(s.text("Canvas/StateText"), "GAME OVER");
    EXPECT_NE(s.find("PracticeWinPopUp"), nullptr);
    EXPECT_EQ(s.find("WaitingForOpponentToFinishPopUp"), nullptr);
    EXPECT_TRUE(c.isGameDone);
    EXPECT_EQ(s.text("BoardCanvas/OpponentBoard/Grid_Cell_0_0/Letter"), "X");
    // A practice match pays nothing and changes no statistics or rank.
    EXPECT_EQ(GlobalVars::fullGamesPlayed, 0);
    EXPECT_EQ(GlobalVars::gamesWon, 0);
    EXPECT_EQ(s.winStatisticsSent(), 0);

    // The turn cycle: choose, the opponent places, the opponent chooses, place theirs; then the last letter.
    ASSERT_GE(states.size(), 6u);
    const std::vector<State> cycle = {State::LOCAL_PLAYER_CHOOSING_LETTER, State::OPPONENT_PLAYER_PLACING_LOCAL_LETTER,
                                      State::OPPONENT_PLAYER_CHOOSING_LETTER,
                                      State::LOCAL_PLAYER_PLACING_OPPONENT_LETTER};
    // The last two entries lie outside the cycle and are checked separately below. Adding 2 to i,
    // instead of subtracting it from the unsigned size, keeps the bound from wrapping on a short
    // list.
    for (size_t i = 0; i + 2 < states.size(); ++i)
        EXPECT_EQ(states[i], cycle[i % 4]) << "entry " << i << " was " << stateName(states[i]);
    EXPECT_EQ(states[states.size() - 2], State::LAST_LETTER_TO_CHOOSE);
    EXPECT_EQ(states.back(), State::END_OF_GAME);
    // Each side chooses 12 of the 24 letters, and one cycle of 4 states handles a letter from
    // each, so the total is 4 * 12 + 2 = 50.
    EXPECT_EQ(states.size(), 4u * 12 + 2) << "12 cycles, then the last letter and the end";
}

TEST(PracticeMatch, FirstChooserFollowsTheRoll) {
    struct Case {
        int roll;
        State first;
    };
    // Rolls up to 49 let the player choose first and rolls from 50 on the opponent; 49 and 50
    // check the border from both sides.
    for (const Case& k : {Case{0, State::LOCAL_PLAYER_CHOOSING_LETTER}, Case{49, State::LOCAL_PLAYER_CHOOSING_LETTER},
                          Case{50, State::OPPONENT_PLAYER_CHOOSING_LETTER},
                          Case{99, State::OPPONENT_PLAYER_CHOOSING_LETTER}}) {
        MatchScene s(MatchKind::Practice, k.roll);
        ASSERT_TRUE(s.load());
        s.startMatch();
        EXPECT_EQ(s.controller().currentGameState, k.first) << "roll " << k.roll;
    }
}

TEST(PracticeMatch, OpponentLetterArrivingWhilePlacingIsIgnored) {
    MatchScene s(MatchKind::Practice, 60);
    ASSERT_TRUE(s.load());
    s.startMatch();
    GameplayController& c = s.controller();
    ASSERT_EQ(c.currentGameState, State::OPPONENT_PLAYER_CHOOSING_LETTER);
    EXPECT_TRUE(c.spinningLetter) << "a placeholder spins while the opponent chooses";
    // Both letters arrive before the next step. The first one is taken and D stays chosen, so a
    // repeated event cannot swap the letter that the player is about to place.
    c.opponentChosedLetter(u'D');
    c.opponentChosedLetter(u'Q');
    s.step();
    EXPECT_EQ(c.currentGameState, State::LOCAL_PLAYER_PLACING_OPPONENT_LETTER);
    EXPECT_EQ(c.opponentLetterChosen, u'D');
    EXPECT_FALSE(c.spinningLetter);
    EXPECT_EQ(s.text("Canvas/StateText"), "PLACE OPPONENT LETTER ON THE BOARD");
    EXPECT_FALSE(barShown(s));
    s.confirmOpponentLetter(2, 2);
    // The letter came in as a capital, but the board stores it in lower case.
    EXPECT_EQ(c.playerBoard()[2][2], u'd');
    EXPECT_EQ(c.currentGameState, State::LOCAL_PLAYER_CHOOSING_LETTER);
    EXPECT_EQ(c.locked_3D_letters.size(), 1u);
    EXPECT_EQ(s.find("BoardCanvas/Board/Grid_Cell_2_2/SinkingElement")->activeSelf(), false)
        << "the confirmed tile takes the place of the cell's sinking element";
}

// After 24 letters the match asks for the last one through newGameState, but currentGameState must
// not follow until the opponent has come as far. A fake match keeps the same wait as an online
// one, unlike practice, which goes straight on.
TEST(OnlineMatch, LastLetterWaitsForTheOpponentsTwentyFourth) {
    for (MatchKind kind : {MatchKind::Online, MatchKind::Fake}) {
        SCOPED_TRACE(nameOf(kind));
        MatchScene s(kind, 10);
        ASSERT_TRUE(s.load());
        GameplayController& c = s.controller();
        // Set before startMatch(), because an online match with an opponent that is not ready puts
        // up a waiting notice when the start wait ends.
        c.isOpponentReady = true;
        s.startMatch();
        playSharedLetters(s, 24);
        s.step(30);
        EXPECT_EQ(c.newGameState, State::LAST_LETTER_TO_CHOOSE);
        EXPECT_NE(c.currentGameState, State::LAST_LETTER_TO_CHOOSE) << "held while the opponent has fewer letters";
        if (kind == MatchKind::Online) {
            EXPECT_GE(s.countSent(5), 1);
        }
        // This is the opponent's report that it has got there, and it releases the held state
        // within three steps.
        c.opponentIsInLastLetterState();
        ASSERT_TRUE(stepUntilState(s, State::LAST_LETTER_TO_CHOOSE, 3));
        EXPECT_TRUE(barShown(s));
    }
}

TEST(OnlineMatch, GuestWaitsForTheHostsDrawAndEventsGoOut) {
    MatchScene s(MatchKind::Online, 10);
    // Set before load(), so that the match begins with the player as guest. The roll of 10 would
    // give a host the first choice; a guest has to take the order it is told.
    s.online()->host = false;
    ASSERT_TRUE(s.load());
    GameplayController& c = s.controller();
    EXPECT_EQ(s.text("Canvas/OpponentName"), "Rival");
    ASSERT_TRUE(c.mpGameControllerInstance);
    EXPECT_TRUE(s.hasSent(0)) << "the loaded player is announced at creation";
    c.isOpponentReady = true;
    c.newGameState = State::OPPONENT_PLAYER_CHOOSING_LETTER;  // event 1 during the start wait
    // A state that comes in during the start wait neither cuts the wait short nor gets lost: it
    // takes effect when the wait ends.
    s.step(5);
    EXPECT_EQ(c.currentGameState, State::START_OF_GAME);
    s.startMatch();
    EXPECT_EQ(c.currentGameState, State::OPPONENT_PLAYER_CHOOSING_LETTER);
    EXPECT_FALSE(s.hasSent(1)) << "the guest never draws";

    c.opponentChosedLetter(u'C');
    s.step();
    s.confirmOpponentLetter(0, 0);
    // Event 3 goes out for a placed opponent letter, event 2 below for a chosen own letter, with
    // that letter as its first item.
    EXPECT_TRUE(s.hasSent(3));
    ASSERT_EQ(c.currentGameState, State::LOCAL_PLAYER_CHOOSING_LETTER);
    s.confirmOwnLetter(0, 1, u'A');
    ASSERT_TRUE(s.hasSent(2));
    ASSERT_FALSE(s.lastSentItems().empty());
    ASSERT_NE(s.lastSentItems()[0].asText(), nullptr);
    EXPECT_EQ(*s.lastSentItems()[0].asText(), u"A");
}

TEST(OnlineMatch, OpponentThatNeverLoadsLosesAfterTenSeconds) {
    MatchScene s(MatchKind::Online, 10);
    ASSERT_TRUE(s.load());
    GameplayController& c = s.controller();
    // Nothing sets isOpponentReady here, so the end of the start wait brings up the notice. After
    // 5 more seconds the match is still open, and after 10.5 the opponent counts as retired and
    // the player has won.
    s.startMatch();
    ASSERT_NE(s.find("AlertMessagePopUp"), nullptr);
    s.stepSeconds(5);
    EXPECT_FALSE(c.isGameOver);
    s.stepSeconds(5.5f);
    EXPECT_EQ(s.find("AlertMessagePopUp"), nullptr);
    EXPECT_TRUE(c.wasOpponentRetired);
    EXPECT_TRUE(s.online()->has("playerWon"));
    EXPECT_EQ(GlobalVars::fullGamesPlayed, 0) << "a win without a full game";
}

TEST(OnlineMatch, OpponentReadyWithinTheWaitRemovesTheNotice) {
    MatchScene s(MatchKind::Online, 10);
    ASSERT_TRUE(s.load());
    GameplayController& c = s.controller();
    s.startMatch();
    ASSERT_NE(s.find("AlertMessagePopUp"), nullptr);
    s.stepSeconds(4);
    // Four seconds is inside the ten that the opponent is given, so the match carries on as usual.
    // The notice has to be gone 1.1 seconds later.
    c.isOpponentReady = true;
    s.stepSeconds(1.1f);
    EXPECT_EQ(s.find("AlertMessagePopUp"), nullptr);
    EXPECT_FALSE(c.wasOpponentRetired);
    EXPECT_TRUE(s.hasSent(1)) << "the host draws once the opponent is ready";
    EXPECT_EQ(c.currentGameState, State::LOCAL_PLAYER_CHOOSING_LETTER);
}

TEST(TutorialMatch, StaysInItsStateWhileTheTutorialDrivesIt) {
    MatchScene s(MatchKind::Practice, 10);
    // Loading reads this flag and clears it, so it has to be set before load() and starts one
    // tutorial.
    GlobalVars::startTutorial = true;
    ASSERT_TRUE(s.load());
    GameplayController& c = s.controller();
    EXPECT_FALSE(GlobalVars::startTutorial);
    EXPECT_EQ(c.currentGameState, State::TUTORIAL);
    EXPECT_EQ(s.text("Canvas/OpponentName"), "Tutorial Bot");
    EXPECT_FALSE(s.find("Canvas/BackButton")->activeSelf());
    ASSERT_TRUE(c.tutorialController);
    EXPECT_EQ(s.find("LoadingScenePopUp"), nullptr) << "the tutorial has no start wait";

    // Asks for an ordinary turn and then waits longer than the normal start wait; the TUTORIAL
    // state must hold against both.
    c.newGameState = State::LOCAL_PLAYER_CHOOSING_LETTER;
    s.stepSeconds(4.5f);
    EXPECT_EQ(c.currentGameState, State::TUTORIAL);
    EXPECT_NE(c.tutorialController->currentStep(), nullptr) << "the script has begun";

    c.onBackToMenuButtonClicked();
    s.stepSeconds(0.4f);
    EXPECT_TRUE(GlobalVars::mainMenuTutorial) << "the main-menu tutorial follows";
    EXPECT_EQ(s.harness().engine().activeSceneName(), "MainMenu");
}

TEST(MatchController, SecondControllerRemovesItselfAndTheFirstKeepsInstance) {
    MatchScene s(MatchKind::Practice, 10);
    ASSERT_TRUE(s.load());
    GameplayController* first = GameplayController::Instance.get();
    platform::engine::GameObject& other = s.harness().engine().createObject("SecondMatch");
    // The extra controller takes its whole object away, so SecondMatch can no longer be found two
    // steps later, and Instance still points at the first.
    other.addComponent<GameplayController>();
    s.step(2);
    EXPECT_EQ(GameplayController::Instance.get(), first);
    EXPECT_EQ(s.find("SecondMatch"), nullptr);
}

}  // namespace
}  // namespace tallowmir::matchtest
