/*
 * Works the main menu by tapping its buttons and reads the outcome from the captions and from
 * GlobalVars. The menu writes the choices there, and the match scene that it opens picks them up.
 * The last test follows that path from the level button through the loading picture into the
 * match.
 */
#include <gtest/gtest.h>

#include "match/GameplayController.h"
#include "match/MatchComponents.h"
#include "platform/anim/AnimComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "startup/LoadingSceneController.h"
#include "startup/StartupComponents.h"
#include "tests/startup/StartFlowFixture.h"

namespace tallowmir {
namespace {

// The stand-in main menu, reached as the start-up flow reaches it, with the match scene's components so
// that its start button really opens a practice match.
class MainMenuPlaceholderControllerTest : public StartFlowFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first, then the component types are registered, and only then
        // is the scene that uses them loaded.
        StartFlowFixture::SetUp();
        platform::anim::registerComponents(h.registry());
        platform::physics::registerComponents(h.registry());
        registerMatchComponents(h.registry());
        registerStartupComponents(h.registry());
        // Both flags start opposite to what the start button must write, so the later checks show
        // that the button set them.
        GlobalVars::isSinglePlayer = false;
        GlobalVars::startTutorial = true;
        ASSERT_TRUE(h.loadScene("MainMenu"));
        h.step();
    }
};

TEST_F(MainMenuPlaceholderControllerTest, LevelAndTimerButtonsCycleThroughTheOptions) {
    EXPECT_EQ(pointer.textShownUtf8("Canvas/Level/Caption"), "EZPZ BOT");
    EXPECT_EQ(pointer.textShownUtf8("Canvas/Timer/Caption"), "30 SECONDS");
    const char* levels[] = {"MEDIUM BOT", "HARD BOT", "INSANE BOT", "OBSCENE BOT", "EZPZ BOT"};
    for (int i = 0; i < 5; ++i) {
        pointer.tap("Canvas/Level");
        EXPECT_EQ(pointer.textShownUtf8("Canvas/Level/Caption"), levels[i]);
        // Five levels in a ring: the taps give 1, 2, 3, 4 and then 0 again.
        EXPECT_EQ(GlobalVars::AI_DifficultyChosed(), (i + 1) % 5);
    }
    const char* timers[] = {"15 SECONDS", "NO TIMER"};
    for (int i = 0; i < 2; ++i) {
        pointer.tap("Canvas/Timer");
        EXPECT_EQ(pointer.textShownUtf8("Canvas/Timer/Caption"), timers[i]);
    }
    EXPECT_EQ(GlobalVars::timerChosen, static_cast<int>(TimeChosen::INFINITE));
}

TEST_F(MainMenuPlaceholderControllerTest, StartOpensAPracticeMatchAgainstTheBot) {
    // One tap moves the level from 0 to 1, the value expected again once the match is open.
    pointer.tap("Canvas/Level");
    pointer.tap("Canvas/PracticeButton");
    const float tappedAt = h.time().time();
    const platform::engine::GameObject* picture = h.find("LoadingScenePopUp/PracticeSplash");
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->activeSelf());
    EXPECT_TRUE(GlobalVars::isSinglePlayer);
    EXPECT_FALSE(GlobalVars::startTutorial);
    EXPECT_TRUE(GlobalVars::loadDictionaryDone) << "reached without a language step, the match still has words";

    // A quarter of a second after the tap the menu is still the active scene, so the picture is on
    // screen before the match loads.
    stepTo(tappedAt + 0.25f);
    EXPECT_EQ(h.engine().activeSceneName(), "MainMenu");
    ASSERT_TRUE(stepUntilScene("InGame", 0.1f));
    // One more step lets the objects of the new scene start before the controller is looked up.
    h.step();
    ASSERT_TRUE(GameplayController::Instance);
    EXPECT_FALSE(GameplayController::Instance->isTutorial);
    EXPECT_EQ(GlobalVars::AI_DifficultyChosed(), 1);
}

}  // namespace
}  // namespace tallowmir
