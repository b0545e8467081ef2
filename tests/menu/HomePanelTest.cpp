/*
 * Plays the home panel of the loaded main menu with simulated taps and drags, then reads back
 * scene objects, static settings and the active scene. The practice tests share helpers that open
 * the difficulty pop-up and report which level and timer mark is lit, and a parameterised fixture
 * takes chosen pairs on into the match scene. The remaining tests cover a drag over a button, a
 * pending tutorial, the lost match notice and the hero screen. The mark helpers dereference what
 * they find by path, so the pop-up must be open before they run.
 */
#include <gtest/gtest.h>

#include "frontend/EndScreenPopUpController.h"
#include "platform/ui/Text.h"
#include "match/GameplayController.h"
#include "menu/ChooseDifficultyController.h"
#include "online/MultiplayerGameController.h"
#include "tests/menu/MainMenuFixture.h"

namespace tallowmir {
namespace {

constexpr const char* kPopUp = "ChooseDifficultyPopUp";
const std::string kPanel = "ChooseDifficultyPopUp/Panel/";
// The position in this array is the level number that the tests compare with
// GlobalVars::AI_DifficultyChosed(), so the order matters: index 3 is InsaneOption.
const char* kLevelOptions[] = {"EasyOption", "MediumOption", "HardOption", "InsaneOption", "ObsceneOption"};
// Indexes here are compared with GlobalVars::timerChosen and with TimeChosen cast to int, so the
// order has to follow that enum.
const char* kTimerOptions[] = {"InfinityOption", "Sec45Option", "Sec30Option", "Sec15Option"};
// Paired by index with the options above: index 1 gives the path
// "ChooseDifficultyPopUp/Panel/Levels/MediumOption/MediumMark".
const char* kLevelMarks[] = {"EasyMark", "MediumMark", "HardMark", "InsaneMark", "ObsceneMark"};
const char* kTimerMarks[] = {"InfinityMark", "Sec45Mark", "Sec30Mark", "Sec15Mark"};

class HomePanel : public MainMenuFixture {
protected:
    void openPractice() {
        pointer.tap("MenuCanvas/MenuHolder/HomePanel/PracticeButton");
        // A fatal assertion leaves only this helper, not the test that called it.
        ASSERT_NE(h.find(kPopUp), nullptr);
    }
    std::string levelOption(int i) { return kPanel + "Levels/" + kLevelOptions[i]; }
    std::string timerOption(int i) { return kPanel + "Timers/" + kTimerOptions[i]; }
    // Returns the index of the one lit mark, -1 when none is lit and -2 when several are. With
    // marks 1 and 3 lit, shown goes from -1 to 1 to -2, so a mark left on by an earlier choice
    // fails the comparison.
    int shownLevelMark() {
        int shown = -1;
        for (int i = 0; i < 5; ++i)
            if (h.find(levelOption(i) + "/" + kLevelMarks[i])->activeSelf()) shown = shown == -1 ? i : -2;
        return shown;
    }
    int shownTimerMark() {
        int shown = -1;
        for (int i = 0; i < 4; ++i)
            if (h.find(timerOption(i) + "/" + kTimerMarks[i])->activeSelf()) shown = shown == -1 ? i : -2;
        return shown;
    }
};

TEST_F(HomePanel, PracticeSetUpOpensOnTheCurrentChoiceAndBlocksSwiping) {
    openPractice();
    EXPECT_EQ(shownLevelMark(), 0);
    EXPECT_EQ(shownTimerMark(), static_cast<int>(TimeChosen::SEC_30));
    EXPECT_TRUE(MenuCanvasController::disableTouchHandler);
    // Drags from x 790 to x 290 over 30 frames.
    swipe(-500, 30);
    // Gives a slide time to finish, so a strip that did move would be caught by the index check.
    settle();
    EXPECT_EQ(menu().currentIndex(), 2) << "no swiping under the open pop-up";
}

TEST_F(HomePanel, EachLevelAndTimerTapIsWrittenAtOnceAndLightsOnlyItsMark) {
    openPractice();
    // Counting down makes the first tap a real change, because the pop-up opens on level 0.
    for (int level = 4; level >= 0; --level) {
        pointer.tap(levelOption(level));
        EXPECT_EQ(GlobalVars::AI_DifficultyChosed(), level);
        EXPECT_EQ(shownLevelMark(), level);
    }
    for (int timer = 0; timer < 4; ++timer) {
        pointer.tap(timerOption(timer));
        EXPECT_EQ(GlobalVars::timerChosen, timer);
        EXPECT_EQ(shownTimerMark(), timer);
    }
}

TEST_F(HomePanel, CancelKeepsTheChoiceForTheNextOpening) {
    openPractice();
    pointer.tap(levelOption(3));
    pointer.tap(timerOption(0));
    pointer.tap(kPanel + "CancelButton");
    h.step();
    EXPECT_EQ(h.find(kPopUp), nullptr);
    EXPECT_EQ(GlobalVars::AI_DifficultyChosed(), 3);
    // The pop-up must be gone after one frame, but the touch block is given a further 0.6 seconds
    // to lift.
    h.stepSeconds(0.6f);
    EXPECT_FALSE(MenuCanvasController::disableTouchHandler) << "cancel lowers the block it raised";

    openPractice();
    // Level 3 and timer 0 both differ from the choice a fresh menu opens on, so they can only come
    // from the earlier taps.
    EXPECT_EQ(shownLevelMark(), 3);
    EXPECT_EQ(shownTimerMark(), 0);
}

struct PracticeCase {
    int level;
    int timer;
};

class PracticeStart : public HomePanel, public ::testing::WithParamInterface<PracticeCase> {};

TEST_P(PracticeStart, StartOpensTheMatchWithTheChosenBotAndTimer) {
    // Cleared first so that the true checked below has to come from the practice start.
    GlobalVars::isSinglePlayer = false;
    openPractice();
    pointer.tap(levelOption(GetParam().level));
    pointer.tap(timerOption(GetParam().timer));
    pointer.tap(kPanel + "StartButton");
    const float tappedAt = h.time().time();
    const platform::engine::GameObject* picture = h.find("LoadingScenePopUp/PracticeSplash");
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->activeSelf());
    EXPECT_TRUE(GlobalVars::isSinglePlayer);
    EXPECT_TRUE(GlobalVars::loadDictionaryDone) << "reached without a language step, the match still has words";

    // A quarter of a second after the tap the menu must still be the active scene, with the switch
    // to come after that.
    stepTo(tappedAt + 0.25f);
    EXPECT_EQ(h.engine().activeSceneName(), "MainMenu");
    ASSERT_TRUE(stepUntilScene("InGame", 0.1f));
    h.step();
    ASSERT_TRUE(GameplayController::Instance);
    EXPECT_FALSE(GameplayController::Instance->isTutorial);
    EXPECT_EQ(GlobalVars::AI_DifficultyChosed(), GetParam().level);
    EXPECT_EQ(GlobalVars::timerChosen, GetParam().timer);
}

// Five of the twenty possible pairs, chosen so that each level and each timer occurs at least
// once.
INSTANTIATE_TEST_SUITE_P(Table, PracticeStart,
                         ::testing::Values(PracticeCase{0, 0}, PracticeCase{1, 1}, PracticeCase{2, 2}, PracticeCase{3, 3},
                                           PracticeCase{4, 0}),
                         [](const auto& info) {
                             // Builds readable test names, such as Level4Timer0 for the last pair.
                             // GoogleTest needs them to be unique.
                             return "Level" + std::to_string(info.param.level) + "Timer" + std::to_string(info.param.timer);
                         });

TEST_F(HomePanel, ATapThatIsPartOfADragOpensNothing) {
    const auto at = pointer.pointOf("MenuCanvas/MenuHolder/HomePanel/PracticeButton");
    // Out and back over the button, slowly: the strip moves, the release is on the button again.
    pointer.dragAlong({at, {at.x - 150, at.y}, at}, 12);
    h.step();
    EXPECT_EQ(h.find(kPopUp), nullptr);
    // The log line tells a click that was refused from one that never reached the button.
    EXPECT_TRUE(h.log().contains("was dragging no click"));
}

TEST_F(HomePanel, APendingTutorialGoesToTheMatchWithNoTimer) {
    GlobalVars::startTutorial = true;
    // Starts from a limited timer, so INFINITE below shows that the tutorial start overwrote it.
    GlobalVars::timerChosen = static_cast<int>(TimeChosen::SEC_15);
    const float at = h.time().time();
    h.step();
    EXPECT_NE(h.find("LoadingScenePopUp/TutorialSplash"), nullptr);
    EXPECT_EQ(GlobalVars::timerChosen, static_cast<int>(TimeChosen::INFINITE));
    ASSERT_TRUE(stepUntilScene("InGame", 1));
    // Accepts a scene change from 0.25 to 0.35 seconds after the flag was raised.
    EXPECT_NEAR(h.time().time() - at, 0.3f, 0.05f);
}

TEST_F(HomePanel, NoticeOfAMatchLostByNotReconnectingShowsOnceInCapitals) {
    auto& online = h.engine().createObject("Online").addComponent<MultiplayerGameController>();
    online.isPlayerPunishedForDisconnect = true;
    h.step(3);
    EXPECT_FALSE(online.isPlayerPunishedForDisconnect);
    const auto notices = h.engine().findObjectsOfType<EndScreenPopUpController>();
    // Fatal because the next lines index the first notice.
    ASSERT_EQ(notices.size(), 1u);
    ASSERT_TRUE(notices[0]->endText);
    EXPECT_EQ(notices[0]->endText->text, u"YOU LOST YOUR LAST GAME, BECAUSE YOU DID NOT RECONNECT IN TIME.");
    h.step(3);
    EXPECT_EQ(h.engine().findObjectsOfType<EndScreenPopUpController>().size(), 1u) << "once per punished match";
}

TEST_F(HomePanel, HeroScreenOpensOverTheMenuAndItsCloseButtonClosesIt) {
    pointer.tap("MenuCanvas/MenuHolder/HomePanel/CustomizeHeroButton");
    h.stepSeconds(0.3f);
    EXPECT_TRUE(GlobalVars::isCustomizeHeroOpened);
    EXPECT_TRUE(h.find("MenuCanvas/CustomizeHeroMenu")->activeSelf());
    // The open hero screen hides the tab bar and blocks swiping; closing it has to undo both.
    EXPECT_FALSE(h.find("MenuCanvas/BottomMenusHolder")->activeSelf());
    EXPECT_TRUE(MenuCanvasController::disableTouchHandler);

    pointer.tap("MenuCanvas/BottomMenuCloseButton/CloseCustomizeHeroButton");
    h.stepSeconds(0.8f);
    EXPECT_FALSE(GlobalVars::isCustomizeHeroOpened);
    EXPECT_FALSE(h.find("MenuCanvas/CustomizeHeroMenu")->activeSelf());
    EXPECT_FALSE(h.find("MenuCanvas/BottomMenuCloseButton")->activeSelf());
    EXPECT_TRUE(h.find("MenuCanvas/BottomMenusHolder")->activeSelf());
    EXPECT_FALSE(MenuCanvasController::disableTouchHandler);
}

}  // namespace
}  // namespace tallowmir
