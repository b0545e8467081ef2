/*
 * Plays scripted matches to their end and checks what the result leaves behind: the screen shown,
 * the calls to online play, the counters and the events sent. A table covers the outcomes for each
 * kind of match, and single tests then follow special courses such as a refused board, a rejoin or
 * a lost connection. The player's board is worth 3 points throughout, so the opponent's board
 * decides who wins a finished match. Each test loads the scene before it uses the controller, and
 * marks the opponent as ready before it starts the match.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include <string>

#include "match/GameplayController.h"
#include "match/LoseScreenPopUpController.h"
#include "match/TimerController.h"
#include "match/WinScreenPopUpController.h"
#include "online/InGameMultiplayerEventHandler.h"
#include "online/MultiplayerGameController.h"
#include "platform/ui/Button.h"
#include "platform/engine/Engine.h"
#include "startup/GlobalVars.h"
#include "tests/match/MatchPlay.h"

namespace tallowmir::matchtest {
namespace {

// Win, Loss and Draw come from comparing two full boards. Forfeit is the player leaving through
// the back button, and OpponentGone is the opponent giving up; both cut the match short.
enum class Outcome { Win, Loss, Draw, Forfeit, OpponentGone };

const char* nameOf(Outcome outcome) {
    switch (outcome) {
        case Outcome::Win: return "win";
        case Outcome::Loss: return "loss";
        case Outcome::Draw: return "draw";
        case Outcome::Forfeit: return "forfeit";
        case Outcome::OpponentGone: return "opponent gone";
    }
    return "?";
}

// What one result leaves behind: the screen, the online-play calls, the counters and the events sent.
struct Expected {
    const char* popUp;  // the result screen's object, or nullptr for none
    // In the order they are made. Rejoin attempts are left out, and so is the last "resetData"
    // that comes with a return to the menu.
    std::vector<std::string> onlineCalls;
    // Also decides the expected total score: 3 when the game was full, otherwise 0.
    int fullGames;
    // Independent of fullGames: a forfeited online match counts as lost although it was not a full
    // game.
    int rankWon, rankLost, rankDrawn;
    int winStatistics;
    bool forfeitEventSent;
    bool botStatsSent;
    // True for the forfeits, where the match scene gives way to the menu without a further tap.
    bool backToMenu;
    int amountShown;  // on the win or lose screen; -1 when there is none
};

struct Case {
    MatchKind kind;
    Outcome outcome;
    Expected expected;
};

// Plays the match and brings about the outcome the way it happens in a match.
void bringAbout(MatchScene& s, Outcome outcome) {
    GameplayController& c = s.controller();
    // Set for each kind of match. The bot's ID is set for each kind too, so the table also shows
    // that matches other than Fake send no bot statistics.
    c.isOpponentReady = true;
    c.fakebotID = u"bot-7";
    s.startMatch();
    switch (outcome) {
        case Outcome::Win:
        case Outcome::Loss:
        case Outcome::Draw:
            playToEnd(s);
            // Against the player's 3 points a win needs the 0-point board, a draw the 3-point one
            // and a loss the 5-point one.
            c.opponentBoardRecieved(opponentBoardScoring(outcome == Outcome::Win ? 0 : outcome == Outcome::Draw ? 3 : 5));
            s.step(2);
            break;
        case Outcome::Forfeit:
            // Four letters leave the board unfinished, so the outcome must not count as a full
            // game.
            playSharedLetters(s, 4);
            s.pointer().tap("Canvas/BackButton");
            ASSERT_NE(s.find("QuestionPopUp"), nullptr) << "the back button asks first";
            s.pointer().tap("QuestionPopUp/Panel/Yes");
            s.step(2);
            break;
        case Outcome::OpponentGone:
            playSharedLetters(s, 4);
            // Event 10: the opponent forfeited.
            c.wasOpponentRetired = true;
            // The flag is set before the call, so the win is handled with the opponent already
            // known as retired.
            c.playerWon(false);
            s.step(2);
            break;
    }
}

TEST(MatchResult, RoutesEachOutcomeByKindOfMatch) {
    // Invite matches share these three rows with practice matches: the same screens, and no calls,
    // counters or amounts.
    const Expected practiceWin{"PracticeWinPopUp", {}, 0, 0, 0, 0, 0, false, false, false, -1};
    const Expected practiceLoss{"PracticeLosePopUp", {}, 0, 0, 0, 0, 0, false, false, false, -1};
    const Expected drawOnly{"DrawPopUp", {}, 0, 0, 0, 0, 0, false, false, false, -1};
    // The amounts differ by side: a win shows 200 and a loss 100. A draw in an Online match is
    // reported with "playerDrawn", while in a Fake match it makes no online call but still counts
    // as drawn. A forfeit sends the forfeit event in Invite and Online matches, not in Practice or
    // Fake ones.
    const Case cases[] = {
        {MatchKind::Practice, Outcome::Win, practiceWin},
        {MatchKind::Practice, Outcome::Loss, practiceLoss},
        {MatchKind::Practice, Outcome::Draw, drawOnly},
        {MatchKind::Practice, Outcome::Forfeit, {nullptr, {}, 0, 0, 0, 0, 0, false, false, true, -1}},
        {MatchKind::Invite, Outcome::Win, practiceWin},
        {MatchKind::Invite, Outcome::Loss, practiceLoss},
        {MatchKind::Invite, Outcome::Draw, drawOnly},
        {MatchKind::Invite, Outcome::Forfeit, {nullptr, {"leaveRoom", "resetData"}, 0, 0, 0, 0, 0, true, false, true, -1}},
        {MatchKind::Invite, Outcome::OpponentGone, {"PracticeWinPopUp", {"resetData"}, 0, 0, 0, 0, 0, false, false, false, -1}},
        {MatchKind::Online, Outcome::Win, {"WinPopUp", {"playerWon"}, 1, 1, 0, 0, 1, false, false, false, 200}},
        {MatchKind::Online, Outcome::Loss, {"LosePopUp", {"playerLost"}, 1, 0, 1, 0, 0, false, false, false, 100}},
        {MatchKind::Online, Outcome::Draw, {"DrawPopUp", {"playerDrawn"}, 1, 0, 0, 1, 0, false, false, false, -1}},
        {MatchKind::Online, Outcome::Forfeit,
         {"LosePopUp", {"playerLost", "leaveRoom", "resetData"}, 0, 0, 1, 0, 0, true, false, true, 100}},
        {MatchKind::Online, Outcome::OpponentGone, {"WinPopUp", {"playerWon", "leaveRoom"}, 0, 1, 0, 0, 1, false, false, false, 200}},
        {MatchKind::Fake, Outcome::Win, {"WinPopUp", {"playerWon"}, 1, 1, 0, 0, 1, false, true, false, 200}},
        {MatchKind::Fake, Outcome::Loss, {"LosePopUp", {"playerLost"}, 1, 0, 1, 0, 0, false, true, false, 100}},
        {MatchKind::Fake, Outcome::Draw, {"DrawPopUp", {}, 1, 0, 0, 1, 0, false, true, false, -1}},
        {MatchKind::Fake, Outcome::Forfeit, {"LosePopUp", {"playerLost", "resetData"}, 0, 0, 1, 0, 0, false, true, true, 100}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(nameOf(k.kind)) + " " + nameOf(k.outcome));
        // A new scene for each row. The counters below are compared as absolute values, so they
        // have to start at 0 each time.
        MatchScene s(k.kind, 10);
        ASSERT_TRUE(s.load());
        bringAbout(s, k.outcome);
        // Taken as a pointer because there may be no controller by now; it is tested for null
        // before use.
        GameplayController* c = GameplayController::Instance.get();
        const Expected& e = k.expected;

        EXPECT_EQ(GlobalVars::fullGamesPlayed, e.fullGames);
        EXPECT_EQ(GlobalVars::allScore, e.fullGames ? 3 : 0) << "only a full game adds its score";
        EXPECT_EQ(GlobalVars::gamesWon, e.rankWon);
        EXPECT_EQ(GlobalVars::gamesLost, e.rankLost);
        EXPECT_EQ(GlobalVars::gamesDrwan, e.rankDrawn);
        EXPECT_EQ(s.winStatisticsSent(), e.winStatistics);
        EXPECT_EQ(!s.cloudScriptsSent().empty(), e.botStatsSent);
        // Sent events are looked up only while the match has its multiplayer controller. A row
        // that reaches the other branch must not expect the event.
        if (c && c->mpGameControllerInstance)
            EXPECT_EQ(s.hasSent(10), e.forfeitEventSent);
        else
            EXPECT_FALSE(e.forfeitEventSent);

        // Looked up before the steps that lead to the menu. An online forfeit expects both the
        // lose screen and the return, and the screen has to be found while the match scene is
        // still there.
        platform::engine::GameObject* popUp = e.popUp ? s.find(e.popUp) : nullptr;
        if (e.popUp) {
            ASSERT_NE(popUp, nullptr) << "no " << e.popUp;
            // A screen has at most the one component that fits it, so both are tried. Rows with -1
            // skip the amount, and with it the forfeit mark of the lose screen.
            auto* win = popUp->getComponent<WinScreenPopUpController>();
            if (win && e.amountShown >= 0) {
                EXPECT_EQ(win->amountWonText->text, u"+" + GlobalVars::intToString(e.amountShown));
            }
            if (auto* lose = popUp->getComponent<LoseScreenPopUpController>(); lose && e.amountShown >= 0) {
                EXPECT_EQ(lose->amountWonText->text, u"-" + GlobalVars::intToString(e.amountShown));
                EXPECT_EQ(lose->isForfeit, k.outcome == Outcome::Forfeit);
            }
        }
        if (e.backToMenu) {
            s.stepSeconds(0.4f);
            EXPECT_EQ(s.harness().engine().activeSceneName(), "MainMenu");
            EXPECT_FALSE(MultiplayerGameController::isFakeStarting);
        }
        if (s.online()) {
            std::vector<std::string> results;
            // Rejoin attempts belong to the connection check and not to the result, so they are
            // taken out before the lists are compared.
            for (const std::string& call : s.online()->calls)
                if (call != "reconnectAndRejoin") results.push_back(call);
            if (e.backToMenu) {
                // The return to the menu ends the match's online state once more.
                ASSERT_FALSE(results.empty());
                // For an online forfeit the calls end in "resetData" twice: one belongs to the
                // forfeit and stays in the expected list, the other to the menu and is removed
                // here.
                EXPECT_EQ(results.back(), "resetData");
                results.pop_back();
            }
            EXPECT_EQ(results, e.onlineCalls);
        }
    }
}

TEST(MatchResult, BotStatsCarryTheBotsSideOfTheResult) {
    MatchScene s(MatchKind::Fake, 10);
    ASSERT_TRUE(s.load());
    bringAbout(s, Outcome::Loss);
    const auto scripts = s.cloudScriptsSent();
    // Exactly one script, so the statistics are not sent twice for one match.
    ASSERT_EQ(scripts.size(), 1u);
    EXPECT_EQ(scripts[0]["FunctionName"], "giveBotStats");
    const auto args = scripts[0]["FunctionParameter"];
    // The ID that bringAbout gave the controller before the match started.
    EXPECT_EQ(args["PID"], "bot-7");
    EXPECT_EQ(args["hasWon"], 1) << "the player lost: the bot won";
    // The opponent's board score, not the player's 3.
    EXPECT_EQ(args["botPoints"], 5);
    EXPECT_EQ(args["isFullGame"], true);
}

TEST(MatchResult, FakeMatchWithoutABotAccountSendsNoBotStats) {
    MatchScene s(MatchKind::Fake, 10);
    ASSERT_TRUE(s.load());
    // The steps are written out here because bringAbout would set a bot ID, and this case needs
    // the match to run without one.
    s.controller().isOpponentReady = true;
    s.startMatch();
    playToEnd(s);
    s.controller().opponentBoardRecieved(opponentBoardScoring(0));
    s.step(2);
    EXPECT_TRUE(s.cloudScriptsSent().empty());
    // The log line shows that the sending was skipped for the missing account, and not for some
    // other reason.
    EXPECT_TRUE(s.harness().log().contains("no bot account"));
}

TEST(MatchResult, WinWithoutAKnownStakeShowsTwiceTheLastPay) {
    MatchScene s(MatchKind::Online, 10);
    // With no room type the stake is unknown, so the amount has to come from the last pay: 2 * 500
    // = 1000. Both are set before the scene loads.
    s.online()->currentRoomType.reset();
    s.online()->lastPay = 500;
    ASSERT_TRUE(s.load());
    bringAbout(s, Outcome::Win);
    platform::engine::GameObject* popUp = s.find("WinPopUp");
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->getComponent<WinScreenPopUpController>()->amountWonText->text, u"+1000");
    // The prize goes with the player to the menu.
    s.controller().loadMainMenu();
    s.stepSeconds(0.4f);
    EXPECT_TRUE(GlobalVars::playerHasWon);
    // The globals outlive the match scene, which is how the amount reaches the menu.
    EXPECT_EQ(GlobalVars::winAmount, 1000);
}

TEST(MatchResult, BackButtonBeforeTheResultOfAnOnlineMatchAsksToForfeit) {
    MatchScene s(MatchKind::Online, 10);
    ASSERT_TRUE(s.load());
    s.controller().isOpponentReady = true;
    s.startMatch();
    // The player has finished but no opponent board is delivered, so the match has no result yet
    // and leaving still counts as a forfeit.
    playToEnd(s);
    ASSERT_FALSE(s.controller().isGameDone);
    s.pointer().tap("Canvas/BackButton");
    EXPECT_NE(s.find("QuestionPopUp"), nullptr);
    s.pointer().tap("QuestionPopUp/Panel/No");
    // Longer than the 0.4 s in which other tests reach the menu, so a return started by mistake
    // would have happened by now.
    s.stepSeconds(0.5f);
    EXPECT_EQ(s.harness().engine().activeSceneName(), "InGame") << "no answers no leaving";
    EXPECT_TRUE(s.online()->calls.empty());
}

TEST(MatchResult, SecondOpponentBoardIsIgnored) {
    MatchScene s(MatchKind::Online, 10);
    ASSERT_TRUE(s.load());
    GameplayController& c = s.controller();
    c.isOpponentReady = true;
    s.startMatch();
    // The opponent's board arriving before the player's last letter waits for the end.
    c.opponentBoardRecieved(opponentBoardScoring(5));
    // This board would turn the loss into a win, 3 against 0, if it replaced the first one. The
    // score has to stay at 5.
    c.opponentBoardRecieved(opponentBoardScoring(0));
    EXPECT_EQ(c.opponentScore, 5);
    EXPECT_TRUE(s.harness().log().contains("received again"));
    playToEnd(s);
    s.step(2);
    EXPECT_EQ(s.text("Canvas/EndResult"), "YOU LOSE");
    EXPECT_EQ(s.find("WaitingForOpponentToFinishPopUp"), nullptr) << "no waiting pop-up when the board is already there";
    EXPECT_EQ(s.online()->calls, std::vector<std::string>{"playerLost"});
    EXPECT_TRUE(s.hasSent(6));
    // Nothing is sent after event 6, even though the result was already decided when the player
    // finished.
    EXPECT_EQ(s.relay().sentEvents().back().code, 6);
}

TEST(MatchResult, RefusedOpponentBoardScoresNothingAndTheMatchReachesItsResult) {
    // Three kinds of refusal: too few rows that are also too short, a full five by five board with
    // a digit in its last cell, and no rows at all.
    const std::vector<std::vector<std::u16string>> refused = {
        {u"abc", u"de"},
        {u"abcde", u"abcde", u"abcde", u"abcde", u"abcd1"},
        {},
    };
    for (const auto& board : refused) {
        // The row counts 2, 5 and 0 differ, so the number alone tells which board failed.
        SCOPED_TRACE(board.size());
        MatchScene s(MatchKind::Online, 10);
        ASSERT_TRUE(s.load());
        GameplayController& c = s.controller();
        c.isOpponentReady = true;
        s.startMatch();
        playToEnd(s);
        s.step(2);
        // The player has finished and no board has come, so the match waits. A refused board has
        // to end this wait as a valid one would.
        ASSERT_NE(s.find("WaitingForOpponentToFinishPopUp"), nullptr);
        c.opponentBoardRecieved(board);
        EXPECT_TRUE(s.harness().log().contains("malformed opponent board scores 0"));
        s.step(2);
        EXPECT_EQ(c.opponentScore, 0);
        EXPECT_TRUE(c.isGameDone);
        // The refused board counts as 0 points, and the player's 3 win against it.
        EXPECT_EQ(s.text("Canvas/EndResult"), "YOU WIN");
        EXPECT_EQ(s.find("WaitingForOpponentToFinishPopUp"), nullptr);
        EXPECT_EQ(s.online()->calls, std::vector<std::string>{"playerWon"});
        // The refused board is the opponent's one board: a later, valid one changes nothing.
        c.opponentBoardRecieved(opponentBoardScoring(5));
        // If the later board counted, its 5 points would turn the win into a loss.
        EXPECT_EQ(c.opponentScore, 0);
    }
}

TEST(MatchResult, ClosingTheResultScreenReplaysThePlayersWordsAndTogglesBoards) {
    MatchScene s(MatchKind::Practice, 10);
    ASSERT_TRUE(s.load());
    bringAbout(s, Outcome::Loss);
    GameplayController& c = s.controller();
    ASSERT_NE(s.find("PracticeLosePopUp"), nullptr);
    EXPECT_TRUE(s.find("Canvas/ShowOpponentBoard")->activeSelf());
    // Destroyed directly, without a tap on it. The frames and the 1.5 s that follow give the
    // replay of the words time to run before the boards are switched.
    s.find("PracticeLosePopUp")->destroy();
    s.step(2);
    s.stepSeconds(1.5f);
    // The board switch: the opponent's board, its score and its labels, and back.
    s.pointer().tap("Canvas/ShowOpponentBoard");
    EXPECT_FALSE(s.find("BoardCanvas/Board")->activeSelf());
    EXPECT_TRUE(s.find("BoardCanvas/OpponentBoard")->activeSelf());
    EXPECT_EQ(s.text("Canvas/Score"), "5");
    EXPECT_EQ(s.text("Canvas/ShowOpponentBoard/Caption"), "Show my board");
    // The opponent's one scoring word lies in row 0, so that row's label carries the whole score.
    EXPECT_EQ(s.text("BoardCanvas/RowScore_0/Text"), "5");
    s.pointer().tap("Canvas/ShowOpponentBoard");
    EXPECT_TRUE(s.find("BoardCanvas/Board")->activeSelf());
    EXPECT_EQ(s.text("Canvas/Score"), "3");
    // "cat" is the one word on the player's board, as the other letters form none.
    EXPECT_EQ(c.playerWordsPositionAndOrientation().size(), 1u);
    EXPECT_EQ(s.audio().played().back(), "Audio/swoosh");
}

TEST(MatchResult, OpponentLeavingPausesTheMatchUntilItComesBack) {
    MatchScene s(MatchKind::Online, 10);
    ASSERT_TRUE(s.load());
    GameplayController& c = s.controller();
    c.isOpponentReady = true;
    s.startMatch();
    c.playerDisconnected(u"Rival");
    EXPECT_TRUE(c.isPausedForRejoin);
    ASSERT_NE(s.find("IngameInformationPopUp"), nullptr);
    s.step();
    // The time left is shown rounded down: one frame into the 40 s it is a little under 40 and
    // reads 39. Comparing just the first 48 characters leaves the rest of the sentence open.
    EXPECT_EQ(s.text("IngameInformationPopUp/Panel/Message").substr(0, 48),
              "Rival has left the room... waiting 39 seconds to")
        << "the first frame already counts a started second";
    s.stepSeconds(10);
    // Ten seconds and one frame have passed, so a little under 30 s are left, which reads 29.
    EXPECT_EQ(s.text("IngameInformationPopUp/Panel/Message").substr(0, 37), "Rival has left the room... waiting 29");
    c.playerReconnected();
    s.step(2);
    EXPECT_FALSE(c.isPausedForRejoin);
    EXPECT_EQ(s.text("IngameInformationPopUp/Panel/Message"),
              "Rival has rejoined to the room... waiting for syncronisation");
    EXPECT_TRUE(s.hasSent(9)) << "a resynchronisation request follows the return";
    s.stepSeconds(1.1f);
    EXPECT_EQ(s.find("IngameInformationPopUp"), nullptr) << "closed a second after the rejoin";

    // A second absence gets the full 40 s again. If the ten seconds of the first one still
    // counted, the match would be over before the 39.5 s checked next.
    c.playerDisconnected(u"Rival");
    s.stepSeconds(39.5f);
    EXPECT_FALSE(c.isGameDone) << "the fortieth second still waits";
    // Together with the 39.5 s before, this makes 40.1 s, just past the limit.
    s.stepSeconds(0.6f);
    EXPECT_TRUE(c.isGameDone) << "40 s without a return is a win";
    EXPECT_TRUE(s.online()->has("playerWon"));
    EXPECT_EQ(s.text("IngameInformationPopUp/Panel/Message"), "Rival has failed to rejoin in time. You win!");
    s.stepSeconds(5);
    ASSERT_NE(s.find("IngameInformationPopUp"), nullptr) << "the win text stays until tapped";
    // The win screen lies above it; the pop-up itself has become one button.
    auto* close = s.find("IngameInformationPopUp")->getComponent<platform::ui::Button>();
    ASSERT_NE(close, nullptr);
    close->press();
    s.step(2);
    EXPECT_EQ(s.find("IngameInformationPopUp"), nullptr);
    // Counted rather than looked up, because a second report of the same win, for example on
    // closing the pop-up, would otherwise go unnoticed.
    EXPECT_EQ(std::count(s.online()->calls.begin(), s.online()->calls.end(), "playerWon"), 1);
}

TEST(MatchResult, LostConnectionShowsOneAlertUntilTheMatchResumes) {
    MatchScene s(MatchKind::Online, 10);
    ASSERT_TRUE(s.load());
    GameplayController& c = s.controller();
    c.isOpponentReady = true;
    s.startMatch();
    s.online()->photonConnected = false;
    // Long enough for several connection checks, so that both repeated rejoin attempts and
    // repeated alerts would show.
    s.step(650);
    int alerts = 0;
    // The roots are counted by name, since finding one alert would not tell whether each check had
    // put up another.
    for (int i = 0; i < s.harness().engine().rootCount(); ++i)
        if (s.harness().engine().root(i)->name() == "AlertMessagePopUp") ++alerts;
    EXPECT_EQ(alerts, 1);
    EXPECT_TRUE(c.timerController->isPaused);
    EXPECT_GE(std::count(s.online()->calls.begin(), s.online()->calls.end(), "reconnectAndRejoin"), 3)
        << "every check while cut off with the internet present tries the rejoin again";
    s.online()->photonConnected = true;
    s.step(201);
    EXPECT_TRUE(s.online()->has("reconnectAndRejoin"));
    // The alert and the paused timer are checked only after this call: the match resumes through
    // it, and not merely because the connection is back.
    c.resumeGame();
    s.step();
    EXPECT_EQ(s.find("AlertMessagePopUp"), nullptr);
    EXPECT_FALSE(c.timerController->isPaused);
}

}  // namespace
}  // namespace tallowmir::matchtest
