/*
 * Plays matches to their end, or cuts them short by a forfeit or a retirement, and checks which
 * result screen opens, in what order its parts appear and where closing it leads. Most tests load
 * a scene, set the stars held with holdStars() and then call finish(), which plays the boards out
 * and hands over an opponent's board that decides the outcome. From there they advance the clock
 * in small steps and compare visible objects, sounds and amounts at each point. The stars must be
 * set before the result, because it changes them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "backend/NewRankPopUpController.h"
#include "backend/RankController.h"
#include "backend/RankLostPopUpController.h"
#include "match/GameplayController.h"
#include "match/LoseScreenPopUpController.h"
#include "match/WinScreenPopUpController.h"
#include "platform/engine/Engine.h"
#include "startup/GlobalVars.h"
#include "tests/match/MatchPlay.h"

namespace tallowmir::matchtest {
namespace {

using platform::engine::GameObject;

enum class Result { Win, Loss, Draw };

// Plays the match to its end and hands over the opponent's board for the result.
void finish(MatchScene& s, Result result) {
    s.controller().isOpponentReady = true;
    s.controller().fakebotID = u"bot-7";
    s.startMatch();
    playToEnd(s);
    // Drops the sounds of play, so that played() answers for the result alone. It has to come
    // before the opponent's board arrives, which triggers the result.
    s.audio().clear();
    // The player's own board counts 3 after playToEnd(), since 3 gives the draw: an opponent's 0
    // then makes a win and a 5 makes a loss.
    s.controller().opponentBoardRecieved(opponentBoardScoring(result == Result::Win ? 0 : result == Result::Draw ? 3 : 5));
    s.step(2);
}

// An object counts as shown only if it and all its parents are active. A missing object counts as
// not shown, so a mistyped path would also satisfy an EXPECT_FALSE; the tests therefore look for
// the screen itself first.
bool shown(MatchScene& s, const std::string& path) {
    GameObject* object = s.find(path);
    return object && object->activeInHierarchy();
}

// Gives one flag for each of the three star places, in order, for the part named. {true, false,
// false} for "Held" means that only Star_0 shows a held star.
std::vector<bool> starsShown(MatchScene& s, const std::string& screen, const char* part) {
    std::vector<bool> places;
    for (int i = 0; i < 3; ++i) places.push_back(shown(s, screen + "/Panel/Stars/Star_" + std::to_string(i) + "/" + part));
    return places;
}

// Finds the cue anywhere since the last clear, not just in the latest step. To show when a sound
// starts, a test must also check that it was absent earlier.
bool played(MatchScene& s, const std::string& cue) {
    const auto all = s.audio().played();
    return std::find(all.begin(), all.end(), "Audio/" + cue) != all.end();
}

// Held in the rank before the result.
void holdStars(MatchScene& s, int rankIndex, int stars) {
    GlobalVars::rankIndex = rankIndex;
    GlobalVars::rankdStars = stars;
    // Carries the values just set over to the rank controller, so it has to come after them.
    s.rank().updateRank();
}

TEST(ResultScreens, EachKindOfMatchAndOutcomeEndsOnItsOwnScreenWhichATapClosesAfterItsAnimation) {
    struct Case { MatchKind kind; Result result; const char* screen; };
    // Invite matches share the practice screens for a win and a loss, and a draw has one screen
    // for practice and online alike.
    const Case cases[] = {
        {MatchKind::Practice, Result::Win, "PracticeWinPopUp"},  {MatchKind::Practice, Result::Loss, "PracticeLosePopUp"},
        {MatchKind::Practice, Result::Draw, "DrawPopUp"},        {MatchKind::Invite, Result::Win, "PracticeWinPopUp"},
        {MatchKind::Invite, Result::Loss, "PracticeLosePopUp"},  {MatchKind::Fake, Result::Win, "WinPopUp"},
        {MatchKind::Fake, Result::Loss, "LosePopUp"},            {MatchKind::Online, Result::Draw, "DrawPopUp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(nameOf(c.kind)) + " " + c.screen);
        MatchScene s(c.kind, 10);
        ASSERT_TRUE(s.load());
        // One star in rank 1 keeps the rank unchanged either way: a win makes it two and a loss
        // makes it none. Three stars before a win, or none before a loss, would bring up a rank
        // pop-up instead.
        holdStars(s, 1, 1);
        finish(s, c.result);
        ASSERT_NE(s.find(c.screen), nullptr);
        for (const char* other : {"PracticeWinPopUp", "PracticeLosePopUp", "DrawPopUp", "WinPopUp", "LosePopUp"})
            if (std::string(other) != c.screen) EXPECT_EQ(s.find(other), nullptr) << other;
        EXPECT_FALSE(shown(s, std::string(c.screen) + "/Panel/TapToContinue"));
        // This tap comes while the screen is still animating and must not close it.
        s.pointer().tap(std::string(c.screen) + "/Panel");
        s.step(2);
        ASSERT_NE(s.find(c.screen), nullptr) << "taps do nothing before the prompt";
        // Longer than the animations need; the win screen, for one, has its prompt by 1.6 s.
        s.stepSeconds(3);
        EXPECT_TRUE(shown(s, std::string(c.screen) + "/Panel/TapToContinue"));
        s.pointer().tap(std::string(c.screen) + "/Panel");
        s.step(2);
        EXPECT_EQ(s.find(c.screen), nullptr);
        EXPECT_EQ(s.harness().engine().activeSceneName(), "InGame") << "an ordinary result stays on the boards";
        // Checked after every case, so a closed screen may not stay reachable through its static
        // instance, whichever screen it was.
        EXPECT_FALSE(WinScreenPopUpController::instance);
        EXPECT_FALSE(LoseScreenPopUpController::instance);
    }
}

// Follows one win along its timeline: the held star at once, the new star by 0.5 s, the coins by
// 1.05 s and the prompt by 1.6 s. The EXPECT_FALSE checks between them prove that each part waits
// for the one before.
TEST(ResultScreens, WinShowsTheStarsHeldThenTheNewStarThenTheCoins) {
    MatchScene s(MatchKind::Fake, 10);
    ASSERT_TRUE(s.load());
    holdStars(s, 1, 1);
    finish(s, Result::Win);
    ASSERT_NE(s.find("WinPopUp"), nullptr);
    // The rank has already counted the win, 1 + 1 = 2, while the screen still shows the single
    // star held before it.
    EXPECT_EQ(s.rank().playerStars(), 2);
    EXPECT_EQ(starsShown(s, "WinPopUp", "Held"), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(played(s, "youWin"));
    EXPECT_FALSE(played(s, "starUp"));
    // The amount is filled in from the start, although its panel stays hidden until the star has
    // landed.
    EXPECT_EQ(s.text("WinPopUp/Panel/Reward/Row/Amount"), "+200");
    s.stepSeconds(0.5f);
    EXPECT_EQ(starsShown(s, "WinPopUp", "Won"), (std::vector<bool>{false, true, false})) << "in the place after the held one";
    EXPECT_TRUE(played(s, "starUp"));
    EXPECT_FALSE(shown(s, "WinPopUp/Panel/Reward"));
    s.stepSeconds(0.55f);
    EXPECT_TRUE(shown(s, "WinPopUp/Panel/Reward"));
    EXPECT_TRUE(played(s, "moneyUp"));
    EXPECT_FALSE(shown(s, "WinPopUp/Panel/TapToContinue"));
    s.stepSeconds(0.55f);
    EXPECT_TRUE(shown(s, "WinPopUp/Panel/TapToContinue"));
}

TEST(ResultScreens, LossFromThreeStarsShowsThreeThenTheThirdFallsThenTheCoinsLost) {
    MatchScene s(MatchKind::Fake, 10);
    ASSERT_TRUE(s.load());
    holdStars(s, 1, 3);
    finish(s, Result::Loss);
    ASSERT_NE(s.find("LosePopUp"), nullptr);
    // The rank is already down to 3 - 1 = 2, but the screen opens with the three stars held before
    // the loss.
    EXPECT_EQ(s.rank().playerStars(), 2);
    EXPECT_EQ(starsShown(s, "LosePopUp", "Held"), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(played(s, "youLose"));
    EXPECT_EQ(s.text("LosePopUp/Panel/Reward/Row/Amount"), "-100");
    s.stepSeconds(0.5f);
    // The third place changes from "Held" to "Down", so the same star is never shown in both
    // forms.
    EXPECT_EQ(starsShown(s, "LosePopUp", "Held"), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(starsShown(s, "LosePopUp", "Down"), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(played(s, "starDown"));
    EXPECT_FALSE(shown(s, "LosePopUp/Panel/Reward"));
    // Brings the time since the first check to 1.15 s, and the next step to 1.7 s for the prompt.
    s.stepSeconds(0.65f);
    EXPECT_TRUE(shown(s, "LosePopUp/Panel/Reward"));
    EXPECT_TRUE(played(s, "moneyDown"));
    s.stepSeconds(0.55f);
    EXPECT_TRUE(shown(s, "LosePopUp/Panel/TapToContinue"));
}

// One star minus one leaves none, so there is no star to show or drop. The coins are already up at
// 0.5 s, a point at which the loss from three stars still hides them.
TEST(ResultScreens, LossThatLeavesNoStarShowsNoneAndGoesStraightToTheCoins) {
    MatchScene s(MatchKind::Fake, 10);
    ASSERT_TRUE(s.load());
    holdStars(s, 1, 1);
    finish(s, Result::Loss);
    ASSERT_NE(s.find("LosePopUp"), nullptr);
    EXPECT_EQ(starsShown(s, "LosePopUp", "Held"), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(played(s, "youLose"));
    s.stepSeconds(0.5f);
    EXPECT_TRUE(shown(s, "LosePopUp/Panel/Reward"));
    EXPECT_FALSE(played(s, "starDown"));
    EXPECT_EQ(starsShown(s, "LosePopUp", "Down"), (std::vector<bool>{false, false, false}));
}

TEST(ResultScreens, ForfeitShowsTheFullWidthPictureAndTheScreenOutlivesTheMatch) {
    MatchScene s(MatchKind::Fake, 10);
    ASSERT_TRUE(s.load());
    holdStars(s, 1, 2);
    s.controller().isOpponentReady = true;
    s.startMatch();
    // Four letters put the match well under way, so leaving it counts as a forfeit. finish() is
    // not used, because no opponent's board is needed for this result.
    playSharedLetters(s, 4);
    s.pointer().tap("Canvas/BackButton");
    s.pointer().tap("QuestionPopUp/Panel/Yes");
    s.step(2);
    ASSERT_NE(s.find("LosePopUp"), nullptr);
    // The full-width picture takes the place of both character pictures, so these must be hidden.
    EXPECT_TRUE(shown(s, "LosePopUp/Panel/FullFiller"));
    EXPECT_FALSE(shown(s, "LosePopUp/Panel/CharacterBackground"));
    EXPECT_FALSE(shown(s, "LosePopUp/Panel/CharacterHighlight"));
    s.stepSeconds(0.5f);
    // No tap is made on the result screen: the scene changes by itself, and the screen has to
    // survive that change.
    EXPECT_EQ(s.harness().engine().activeSceneName(), "MainMenu");
    EXPECT_NE(s.find("LosePopUp"), nullptr) << "the forfeit's screen shows over the menu";
}

TEST(ResultScreens, WinByTheOpponentsRetirementReturnsToTheMenuOnTheTap) {
    for (const MatchKind kind : {MatchKind::Online, MatchKind::Invite}) {
        SCOPED_TRACE(nameOf(kind));
        MatchScene s(kind, 10);
        ASSERT_TRUE(s.load());
        holdStars(s, 1, 0);
        s.controller().isOpponentReady = true;
        s.startMatch();
        playSharedLetters(s, 4);
        // The flag is set before the win is reported. It is what separates this win from an
        // ordinary one, where the tap leaves the player on the boards in "InGame".
        s.controller().wasOpponentRetired = true;
        s.controller().playerWon(false);
        s.step(2);
        const std::string screen = kind == MatchKind::Online ? "WinPopUp" : "PracticeWinPopUp";
        ASSERT_NE(s.find(screen), nullptr);
        // Lets the prompt appear first, since an earlier tap would be ignored.
        s.stepSeconds(3);
        s.pointer().tap(screen + "/Panel");
        s.stepSeconds(0.5f);
        EXPECT_EQ(s.harness().engine().activeSceneName(), "MainMenu");
        // Unlike the forfeit's screen, this one is closed by the tap and must not remain over the
        // menu.
        EXPECT_EQ(s.find(screen), nullptr);
    }
}

// Uses the two edges of the star count: a win with three stars moves rank 1 up to 2, and a loss
// with none moves rank 2 down to 1. The rank pop-up must then be the only result shown, with no
// win or lose screen beside it.
TEST(ResultScreens, RankPopUpStandsInForTheWinOrLoseScreen) {
    struct Case { Result result; int stars; int rank; const char* popUp; const char* screen; };
    const Case cases[] = {
        {Result::Win, 3, 1, "NewRankPopUp", "WinPopUp"},
        {Result::Loss, 0, 2, "RankLostPopUp", "LosePopUp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popUp);
        MatchScene s(MatchKind::Fake, 10);
        ASSERT_TRUE(s.load());
        holdStars(s, c.rank, c.stars);
        finish(s, c.result);
        EXPECT_NE(s.find(c.popUp), nullptr);
        EXPECT_EQ(s.find(c.screen), nullptr);
        EXPECT_EQ(s.rank().playerRankIndex, c.result == Result::Win ? c.rank + 1 : c.rank - 1);
        // Closing the rank pop-up starts the word replay, as the result screen's close would.
        s.stepSeconds(1);
        s.pointer().tap(std::string(c.popUp) + "/Panel");
        s.step(3);
        EXPECT_EQ(s.find(c.popUp), nullptr);
        // As with the result screens, closing must also clear the static instances. Both are
        // checked in each case, though just one of the pop-ups was opened.
        EXPECT_FALSE(NewRankPopUpController::instance);
        EXPECT_FALSE(RankLostPopUpController::isntance);
    }
}

}  // namespace
}  // namespace tallowmir::matchtest
