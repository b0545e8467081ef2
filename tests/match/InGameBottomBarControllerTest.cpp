/*
 * Tests the letter bar at the bottom of the match screen, and the hint text that follows the
 * instructions setting. InGameScene supplies the scene, the finger and the clock: a test makes it,
 * changes globals that have to be in place early, calls start(), and then steps time while it
 * reads positions and flags. The bar's slide, its lock and its sideways scrolling are checked by
 * where the bar stands and by whether a tile reaches the board. The tutorial arrows depend on both
 * the marked letter and the scroll position.
 */
#include "match/InGameBottomBarController.h"

#include <gtest/gtest.h>

#include "match/LetterController.h"
#include "match/LetterController_3D.h"
#include "platform/engine/TextEncoding.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "startup/GlobalVars.h"
#include "tests/match/InGameScene.h"

namespace tallowmir {
namespace {

using platform::engine::Vector2;
using scenetest::InGameScene;
using State = GameplayController::GameState;

// Height of the bar, which the slide tests compare with its showPosition and hidePosition.
float barY(InGameScene& s) { return platform::ui::RectTransform::of(s.bar().gameObject())->anchoredPosition().y; }

// Joins the letters in list order, so a comparison covers their order as well as which ones are
// there.
std::u16string barLetters(InGameScene& s) {
    std::u16string shown;
    for (const auto& letter : s.bar().letters) shown += letter->letterText->shownText();
    return shown;
}

TEST(InGameBottomBarController, OffersTheWholeAlphabetOfTheGameLanguage) {
    struct Case {
        LanguagesAvailable language;
        const char16_t* letters;
    };
    const Case cases[] = {
        {LanguagesAvailable::English, u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
        {LanguagesAvailable::Bulgarian, u"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЬЮЯ"},
    };
    for (const auto& c : cases) {
        InGameScene s;
        // The language is set between making the scene and starting it, because the bar already
        // holds its letters when start() returns.
        GlobalVars::languageChoosed = c.language;
        s.start();
        EXPECT_EQ(platform::engine::toUtf8(barLetters(s)), platform::engine::toUtf8(c.letters));
    }
}

// Every tile reads its depths and scales from the bar that the scene set up, not from built-in values.
TEST(InGameBottomBarController, TilesTakeTheDepthsAndScalesOfTheScene) {
    using Bar = InGameBottomBarController;
    // These five values are static and outlive the scene. They are saved here and written back in
    // the same order at the end, since later tests would otherwise run with the numbers loaded
    // below.
    const float defaults[] = {Bar::zSpawnHeight, Bar::zDragHeight, Bar::zLockHeight, Bar::SPAWN_SCALE, Bar::DEFAULT_SCALE};
    InGameScene s;
    // The five numbers all differ, so two fields read into each other's place would be noticed.
    s.harness().putScene("Bar", {{"objects", {{{"name", "Bar"},
                                               {"components", {{{"type", "InGameBottomBarController"},
                                                                {"fields", {{"spawnHeight", -900}, {"dragHeight", -700},
                                                                            {"lockHeight", -40}, {"spawnScale", 210},
                                                                            {"defaultScale", 95}}}}}}}}}});
    ASSERT_TRUE(s.harness().loadScene("Bar"));
    EXPECT_EQ(Bar::zSpawnHeight, -900);
    EXPECT_EQ(Bar::zDragHeight, -700);
    EXPECT_EQ(Bar::zLockHeight, -40);
    EXPECT_EQ(Bar::SPAWN_SCALE, 210);
    EXPECT_EQ(Bar::DEFAULT_SCALE, 95);
    Bar::zSpawnHeight = defaults[0];
    Bar::zDragHeight = defaults[1];
    Bar::zLockHeight = defaults[2];
    Bar::SPAWN_SCALE = defaults[3];
    Bar::DEFAULT_SCALE = defaults[4];
}

TEST(InGameBottomBarController, SlidesInForTheChooserAndOutOtherwise) {
    {
        InGameScene theirs(/*firstChooserRoll=*/80);  // the bot chooses first: the bar stays out
        ASSERT_TRUE(theirs.harness().loadScene("InGame"));
        theirs.stepSeconds(1);
        EXPECT_EQ(barY(theirs), theirs.bar().hidePosition.y) << "hidden from the creation of the match";
    }
    // The scene above is destroyed at the end of its block, before this one is made.
    InGameScene mine(/*firstChooserRoll=*/10);
    mine.start();
    EXPECT_EQ(mine.controller().currentGameState, State::LOCAL_PLAYER_CHOOSING_LETTER);
    EXPECT_EQ(barY(mine), mine.bar().showPosition.y);

    mine.bar().hideLetterBar();
    // 0.15 seconds falls inside the slide, so the bar must stand strictly between its two
    // positions; after 0.3 seconds it has arrived.
    mine.stepSeconds(0.15f);
    const float halfWay = barY(mine);
    EXPECT_LT(halfWay, mine.bar().showPosition.y);
    EXPECT_GT(halfWay, mine.bar().hidePosition.y);
    mine.stepSeconds(0.15f);
    EXPECT_EQ(barY(mine), mine.bar().hidePosition.y) << "a whole slide takes about a quarter of a second";
}

TEST(InGameBottomBarController, ShowingWhileSlidingOutTurnsBackFromWhereTheBarStands) {
    InGameScene s;
    s.start();
    s.bar().hideLetterBar();
    s.stepSeconds(0.1f);
    const float turnedAt = barY(s);
    s.bar().showLetterBar();
    float lowest = turnedAt;
    // The bar is watched step by step, because its final position alone would not reveal a dip
    // below the turning point.
    for (int i = 0; i < 30; ++i) {
        s.step();
        lowest = std::min(lowest, barY(s));
    }
    EXPECT_GE(lowest, turnedAt) << "it never went on down after the turn";
    EXPECT_EQ(barY(s), s.bar().showPosition.y);
}

TEST(InGameBottomBarController, ALockedBarIgnoresTouchesUntilItIsShownAgain) {
    InGameScene s;
    s.start();
    const Vector2 above = s.pointOfCell(2, 2);
    // A locked bar can still be in view, so the lock has to be tested apart from hiding.
    // showLetterBar() lifts it, even though the bar was not hidden in between.
    s.bar().lockLetters();
    s.step();
    s.dropLetterAt(u'C', above);
    EXPECT_EQ(s.tilesOnBoard(), 0);
    EXPECT_FALSE(s.controller().currentLockedLetterController_3D);

    s.bar().showLetterBar();
    s.step();
    s.dropLetterAt(u'C', above);
    EXPECT_EQ(s.tilesOnBoard(), 1);
    EXPECT_TRUE(s.controller().currentLockedLetterController_3D);
}

TEST(InGameBottomBarController, ASidewaysDragScrollsTheBar) {
    InGameScene s;
    s.start();
    auto* view = s.bar().gameObject().getComponent<platform::ui::ScrollRect>();
    ASSERT_NE(view, nullptr);
    const float before = view->horizontalNormalizedPosition();
    const Vector2 from = s.pointOfBarLetter(u'F');
    // The finger goes 400 to the left but just 20 across that, so the move counts as scrolling and
    // does not lift a tile off the bar.
    s.finger().dragAlong({from, from + Vector2{-400, 20}}, 8);
    EXPECT_GT(view->horizontalNormalizedPosition(), before + 0.05f) << "the letters moved left";
    EXPECT_EQ(s.tilesOnBoard(), 0) << "no tile for a sideways drag";
}

TEST(InGameBottomBarController, TheTutorialsArrowsPointAtALetterScrolledOutOfView) {
    InGameScene s;
    s.start();
    InGameBottomBarController& bar = s.bar();
    LetterController* z = s.barLetter(u'Z');
    z->activateTutorial();
    // The arrows are looked at after two steps, which gives them time to follow a newly marked
    // letter.
    s.step(2);
    EXPECT_TRUE(z->tutorialHand->activeSelf());
    EXPECT_TRUE(bar.rightArrow->activeSelf()) << "Z is beyond the right edge";
    EXPECT_FALSE(bar.leftArrow->activeSelf());

    // 1 is the right-hand end of the scroll range. It brings Z into view and pushes A out on the
    // left, which the second half of the test relies on.
    bar.gameObject().getComponent<platform::ui::ScrollRect>()->setHorizontalNormalizedPosition(1);
    s.step(2);
    EXPECT_FALSE(bar.rightArrow->activeSelf()) << "scrolled into view";
    EXPECT_FALSE(bar.leftArrow->activeSelf());

    // Z is released before A is marked, so that the arrows have one letter to follow.
    z->disableTutorial();
    LetterController* a = s.barLetter(u'A');
    a->activateTutorial();
    s.step(2);
    EXPECT_TRUE(bar.leftArrow->activeSelf()) << "A is now beyond the left edge";
    EXPECT_FALSE(z->tutorialHand->activeSelf());
    a->disableTutorial();
    s.step(2);
    EXPECT_FALSE(bar.leftArrow->activeSelf());
    EXPECT_FALSE(bar.rightArrow->activeSelf());
}

TEST(InstructionsHandler, HintsFollowTheSettingWithinASecond) {
    InGameScene s;
    s.start();
    auto* hint = s.find("Canvas/StateText")->getComponent<platform::ui::CanvasGroup>();
    ASSERT_NE(hint, nullptr);
    GlobalVars::areInstructionsActived = false;
    // The setting is not applied at once but within a second, so 1.05 seconds is enough for a
    // change in either direction. The hint is faded through the alpha of its group, which is why
    // it can come back.
    s.stepSeconds(1.05f);
    EXPECT_EQ(hint->alpha, 0);
    GlobalVars::areInstructionsActived = true;
    s.stepSeconds(1.05f);
    EXPECT_EQ(hint->alpha, 1);
}

TEST(InstructionsHandler, AHintHiddenWhenTheScreenOpenedStaysHidden) {
    InGameScene s;
    // Turned off before start(), the setting makes the hint's object inactive instead of clearing
    // its alpha. Turning it on later does not undo that, and 2.1 seconds gives it twice the time
    // that the test above allows.
    GlobalVars::areInstructionsActived = false;
    s.start();
    EXPECT_FALSE(s.find("Canvas/StateText")->activeSelf());
    GlobalVars::areInstructionsActived = true;
    s.stepSeconds(2.1f);
    EXPECT_FALSE(s.find("Canvas/StateText")->activeSelf());
}

}  // namespace
}  // namespace tallowmir
