/*
 * Drives the five-panel menu carousel with simulated touches and checks which panel it comes to
 * rest on. The movement tests follow one path: a swipe, a tap or goToMenu starts a slide, settle()
 * lets it finish, and currentIndex() is compared with the strip's x, which is (2 - panel) *
 * kWidth. Later tests turn to the touch block, a static count and flag where the time since the
 * last lower decides the result. Those statics belong to the class, so they outlive a menu.
 */
#include <gtest/gtest.h>

#include "menu/SideBarMenuController.h"
#include "platform/ui/RectTransform.h"
#include "tests/menu/MainMenuFixture.h"

namespace tallowmir {
namespace {

using MenuCarousel = MainMenuFixture;

TEST_F(MenuCarousel, StartsOnTheHomePanelWithTheStripLaidOut) {
    EXPECT_EQ(menu().currentIndex(), 2);
    EXPECT_FLOAT_EQ(stripX(), 0);
    // Panel 2 sits at the centre, so the five panels stand at -2, -1, 0, 1 and 2 widths; moving
    // the strip by (2 - i) widths centres panel i.
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(menu().panel(i), nullptr);
        EXPECT_FLOAT_EQ(menu().panel(i)->anchoredPosition().x, (i - 2) * kWidth) << "panel " << i;
    }
    EXPECT_FALSE(MenuCanvasController::disableTouchHandler);
    EXPECT_EQ(MenuCanvasController::disableTouchHandlerCalledCounter, 0);
}

// One row of the table below. name becomes part of the test's name, so it must be unique and hold
// no spaces.
struct SwipeCase {
    const char* name;
    int startPanel;
    float dx;  // pixels; negative moves the finger left
    int frames;
    int expectedPanel;
};

class MenuSwipes : public MainMenuFixture, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(MenuSwipes, ReleaseDecidesThePanel) {
    const SwipeCase& c = GetParam();
    if (c.startPanel != 2) {
        menu().goToMenu(c.startPanel);
        settle();
    }
    ASSERT_EQ(menu().currentIndex(), c.startPanel);
    // Distance or speed decides the release. Over 30 frames, 0.31 * 1080 = 334.8 pixels changes
    // the panel and 313.2 does not; 100 pixels in 2 frames changes it by speed alone. Past either
    // end there is no further panel, so a drag of 540 pixels springs back.
    swipe(c.dx, c.frames);
    settle();
    EXPECT_EQ(menu().currentIndex(), c.expectedPanel);
    EXPECT_NEAR(stripX(), (2 - c.expectedPanel) * kWidth, 0.01f) << "the strip rests on the panel";
    EXPECT_FALSE(menu().isDragging);
}

// A slow swipe goes at about 11 pixels a frame (670 pixels a second), a fast one at 3000.
INSTANTIATE_TEST_SUITE_P(
    Table, MenuSwipes,
    ::testing::Values(SwipeCase{"SlowLeftPastSnapDistance", 2, -0.31f * 1080, 30, 3},
                      SwipeCase{"SlowLeftShortOfSnapDistance", 2, -0.29f * 1080, 30, 2},
                      SwipeCase{"SlowRightPastSnapDistance", 2, 0.31f * 1080, 30, 1},
                      SwipeCase{"FastShortSwipe", 2, -100, 2, 3},
                      SwipeCase{"FastShortSwipeRight", 2, 100, 2, 1},
                      SwipeCase{"InsideTheDeadZone", 2, -20, 4, 2},
                      SwipeCase{"RightOnTheFirstPanel", 0, 0.5f * 1080, 40, 0},
                      SwipeCase{"LeftOnTheLastPanel", 4, -0.5f * 1080, 40, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuCarousel, DraggingMovesTheStripOnlyOnceOutOfTheDeadZone) {
    // 10 pixels a frame: slow. The motion gathers until it passes the 25-unit zone.
    pointer.press({540, 1100});
    for (float x : {530.0f, 520.0f, 510.0f}) pointer.moveTo({x, 1100});
    EXPECT_FLOAT_EQ(stripX(), 0) << "30 pixels gathered inside the dead zone";
    EXPECT_FALSE(menu().isDragging);
    pointer.moveTo({500, 1100});
    EXPECT_FLOAT_EQ(stripX(), -10) << "the step that leaves the zone moves the strip; the gathered motion does not";
    EXPECT_TRUE(menu().isDragging);
    // The finger has travelled 50 pixels but the strip 20: motion spent inside the zone is not
    // given back. At 20 units and slow, the release falls short of the snap distance, so panel 2
    // comes back.
    pointer.moveTo({490, 1100});
    EXPECT_FLOAT_EQ(stripX(), -20);
    pointer.release();
    settle();
    EXPECT_EQ(menu().currentIndex(), 2);
    EXPECT_FLOAT_EQ(stripX(), 0);
}

TEST_F(MenuCarousel, TabTapSlidesToItsPanelAndGrowsItsTab) {
    pointer.tap("MenuCanvas/BottomMenusHolder/Tabs/Tab3");
    settle();
    EXPECT_EQ(menu().currentIndex(), 3);
    EXPECT_FLOAT_EQ(stripX(), -kWidth);
    auto* side = SideBarMenuController::Instance.get();
    ASSERT_NE(side, nullptr);
    EXPECT_FLOAT_EQ(side->tabButtons[3]->size().x, 360);
    EXPECT_FLOAT_EQ(side->tabButtons[2]->size().x, 180);
    EXPECT_TRUE(h.find("MenuCanvas/BottomMenusHolder/Tabs/Tab3/Caption")->activeSelf());
    EXPECT_FALSE(h.find("MenuCanvas/BottomMenusHolder/Tabs/Tab2/Caption")->activeSelf());
    EXPECT_NEAR(side->scroller->worldCenter().x, side->tabButtons[3]->worldCenter().x, 0.5f)
        << "the highlight sits under the selected tab";

    pointer.tap("MenuCanvas/BottomMenusHolder/Tabs/Tab0");
    settle();
    EXPECT_EQ(menu().currentIndex(), 0);
    EXPECT_FLOAT_EQ(stripX(), 2 * kWidth);
}

TEST_F(MenuCarousel, TabsOtherThanTheFirstDoNothingWhileTheHeroScreenIsOpen) {
    // The flag is a global, put back by hand at the end so that it does not leak into another
    // test.
    GlobalVars::isCustomizeHeroOpened = true;
    pointer.tap("MenuCanvas/BottomMenusHolder/Tabs/Tab3");
    settle();
    EXPECT_EQ(menu().currentIndex(), 2);
    pointer.tap("MenuCanvas/BottomMenusHolder/Tabs/Tab0");
    settle();
    EXPECT_EQ(menu().currentIndex(), 0);
    GlobalVars::isCustomizeHeroOpened = false;
}

TEST_F(MenuCarousel, ATouchDuringASlideCommitsItsDirection) {
    swipe(-100, 2);  // fast: a slide towards panel 3 starts
    h.step(3);
    ASSERT_TRUE(menu().moveCoroutineIsActive);
    pointer.tapAt({540, 1100});  // a tap cuts the slide off: its panel is committed, then the slide goes on
    settle();
    EXPECT_EQ(menu().currentIndex(), 3);
    EXPECT_NEAR(stripX(), -kWidth, 0.01f);
}

// Unlike a swipe's slide, a tab's slide is not committed when a touch cuts it off. The swipe
// covers 60 pixels in 12 frames, 5 a frame, so neither distance nor speed changes the panel, and
// the strip goes back to 2 rather than on to 4.
TEST_F(MenuCarousel, AShortDragCuttingOffATabSlideReturnsToThePanelBeforeIt) {
    pointer.tap("MenuCanvas/BottomMenusHolder/Tabs/Tab4");
    h.step(3);
    ASSERT_TRUE(menu().moveCoroutineIsActive);
    swipe(-60, 12);  // out of the dead zone, short of the snap distance, slow
    settle();
    EXPECT_EQ(menu().currentIndex(), 2);
    EXPECT_NEAR(stripX(), 0, 0.01f);
}

// The count runs 1, 2, 1, 0, 1, 0. Reaching 0 starts a half-second wait and does not unblock at
// once.
TEST_F(MenuCarousel, CountedTouchBlockStopsSwipingUntilHalfASecondAfterTheLastLower) {
    MenuCanvasController::raiseFlagForDisableMenuTouchHandler();
    MenuCanvasController::raiseFlagForDisableMenuTouchHandler();
    MenuCanvasController::lowerFlagForDisableMenuTouchHandler();
    swipe(-500, 30);
    settle();
    EXPECT_EQ(menu().currentIndex(), 2) << "raised twice, lowered once";
    EXPECT_FLOAT_EQ(stripX(), 0);

    MenuCanvasController::lowerFlagForDisableMenuTouchHandler();
    h.stepSeconds(0.3f);
    EXPECT_TRUE(MenuCanvasController::disableTouchHandler);
    MenuCanvasController::raiseFlagForDisableMenuTouchHandler();  // within the half second: stays blocked
    // Now 0.8 s after the lower: its wait has run out, yet the new raise keeps the block.
    h.stepSeconds(0.5f);
    EXPECT_TRUE(MenuCanvasController::disableTouchHandler);

    MenuCanvasController::lowerFlagForDisableMenuTouchHandler();
    h.stepSeconds(0.45f);
    EXPECT_TRUE(MenuCanvasController::disableTouchHandler);
    h.stepSeconds(0.1f);
    EXPECT_FALSE(MenuCanvasController::disableTouchHandler);
    EXPECT_EQ(MenuCanvasController::disableTouchHandlerCalledCounter, 0);
    swipe(-500, 30);
    settle();
    EXPECT_EQ(menu().currentIndex(), 3);
}

// Surplus lowers must not build up a debt: were the count to reach -2, the raise would bring it to
// -1 instead of 1. The one second outlasts any half-second wait those lowers may have started.
TEST_F(MenuCarousel, LoweringMoreThanRaisedStillLetsALaterRaiseBlock) {
    MenuCanvasController::lowerFlagForDisableMenuTouchHandler();
    MenuCanvasController::lowerFlagForDisableMenuTouchHandler();
    MenuCanvasController::raiseFlagForDisableMenuTouchHandler();
    h.stepSeconds(1);
    EXPECT_TRUE(MenuCanvasController::disableTouchHandler);
}

// The count stays at the 1 from the raise, since lowering needs a live Instance.
TEST_F(MenuCarousel, LoweringAfterTheMenuIsGoneDoesNothing) {
    MenuCanvasController::raiseFlagForDisableMenuTouchHandler();
    h.engine().loadScene("LogOutPlayfabScene");
    h.step(2);
    ASSERT_FALSE(MenuCanvasController::Instance);
    MenuCanvasController::lowerFlagForDisableMenuTouchHandler();
    EXPECT_EQ(MenuCanvasController::disableTouchHandlerCalledCounter, 1);
}

// Going from 1 to 3 reports one change, with no stop at panel 2 in between.
TEST_F(MenuCarousel, PageChangesAreReportedToThePanels) {
    std::vector<std::pair<int, int>> seen;
    menu().pageChanged.add([&](int from, int to) { seen.emplace_back(from, to); });
    menu().goToMenu(1);
    settle();
    menu().goToMenu(3);
    settle();
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{2, 1}, {1, 3}}));
}

TEST_F(MenuCarousel, SwipeSpeedTuningTakesOnlyANumber) {
    menu().changeDeadZone("900");
    EXPECT_FLOAT_EQ(menu().swipeSpeedToChange, 900);
    menu().changeDeadZone("fast");
    EXPECT_FLOAT_EQ(menu().swipeSpeedToChange, 900);
    EXPECT_TRUE(h.log().contains("not a number"));
}

}  // namespace
}  // namespace tallowmir
