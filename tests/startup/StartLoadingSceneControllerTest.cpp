/*
 * Checks what the first scene hands to the rest of the run: the saved state is read before the
 * splash needs it, and the service objects are still there in the main menu. The second test goes
 * through a full start, wipes the data and enters again by the log-out scene.
 */
#include <gtest/gtest.h>

#include "frontend/AudioManager.h"
#include "frontend/PopUpQueueController.h"
#include "tests/startup/StartFlowFixture.h"

namespace tallowmir {
namespace {

class StartLoadingSceneControllerTest : public StartFlowFixture {};

TEST_F(StartLoadingSceneControllerTest, FirstSceneLoadsTheSavedStateAndKeepsItsServicesForTheRun) {
    storeEarlierRun(true, true, LanguagesAvailable::Bulgarian);
    ASSERT_TRUE(h.loadScene("StartLoadingScene"));
    h.step();
    EXPECT_EQ(GlobalVars::languageChoosed, LanguagesAvailable::Bulgarian) << "loaded before the splash decides";
    // One frame plus 2.9 seconds stays just short of the three-second change of scene.
    h.stepSeconds(2.9f);
    EXPECT_EQ(h.engine().activeSceneName(), "StartLoadingScene");
    ASSERT_TRUE(stepUntilScene("SplashScreenMenu", 0.2f));
    ASSERT_TRUE(stepUntilScene("MainMenu", 6));
    EXPECT_TRUE(AudioManager::isntance);
    EXPECT_TRUE(PopUpQueueController::Instance);
    EXPECT_NE(h.find("GameServices"), nullptr);
}

// After the log-out wipe the settings load "LogOutPlayfabScene": the next start asks for both steps again.
TEST_F(StartLoadingSceneControllerTest, LogOutSceneRereadsTheWipedStateAndRepeatsThePrivacyStep) {
    storeEarlierRun(true, true);
    ASSERT_TRUE(h.loadScene("StartLoadingScene"));
    // Nine seconds cover three in the first scene and a little over five in the splash.
    ASSERT_TRUE(stepUntilScene("MainMenu", 9));

    GlobalVars::DeleteAllGameData();
    h.engine().loadScene("LogOutPlayfabScene");
    ASSERT_TRUE(stepUntilScene("LogOutPlayfabScene", 0.1f));
    ASSERT_TRUE(stepUntilScene("SplashScreenMenu", 3.1f));
    h.stepSeconds(5.05f);
    EXPECT_NE(h.find("PrivacyAndTermsPopUp"), nullptr);
    EXPECT_FALSE(GlobalVars::isLanguageChoosed);
    // The wiped store must hold an explicit 0 by now; a missing key would read as -99.
    EXPECT_TRUE(hasStoredInt("isPrivacyAccepted", 0));
}

}  // namespace
}  // namespace tallowmir
