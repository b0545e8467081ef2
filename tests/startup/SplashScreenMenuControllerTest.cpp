/*
 * Runs the start scenes on the test clock and checks which pop-up comes when, when the word lists
 * load and what is stored on the way to the main menu. A table of marks left by an earlier run
 * drives one test through the whole start; the separate tests cover the recorded screen size and a
 * language pop-up that cannot be shown. The state lives in the GlobalVars statics, so a test sets
 * or stores it before it loads a scene, then advances time through the fixture before looking at
 * the result.
 */
#include <gtest/gtest.h>

#include "frontend/ChooseLanguageMenuController.h"
#include "platform/engine/Screen.h"
#include "startup/LoadingSceneController.h"
#include "tests/startup/StartFlowFixture.h"

namespace tallowmir {
namespace {

class SplashScreenMenuControllerTest : public StartFlowFixture {};

// The done flag could be set over an empty list, so the three-letter list is checked too; the
// longer lists are not looked at.
bool wordListsLoaded() { return GlobalVars::loadDictionaryDone && !GlobalVars::DictionaryWords_3.empty(); }

enum class PopUpAt5s { Privacy, Language, Loading };

struct FlowCase {
    const char* name;
    bool privacyAccepted;
    bool languageChosen;
    PopUpAt5s at5s;
    // Follows languageChosen in every row: the lists can load at one second only when the language
    // is already known, whatever the privacy mark says.
    bool listsAt1s;
};

// Privacy goes before language: both rows without acceptance expect the privacy pop-up, even when
// the language is missing as well.
const FlowCase kFlowCases[] = {
    {"NewInstall", false, false, PopUpAt5s::Privacy, false},
    {"TermsNotAcceptedLanguageKept", false, true, PopUpAt5s::Privacy, true},
    {"TermsAcceptedNoLanguage", true, false, PopUpAt5s::Language, false},  // must not strand the player
    {"BothDone", true, true, PopUpAt5s::Loading, true},
};

class StartFlow : public StartFlowFixture, public testing::WithParamInterface<FlowCase> {};

// A whole start from the first scene for each pair of marks an earlier run left. Times count from the
// splash scene's start; the player taps the pop-ups' controls as soon as they appear.
TEST_P(StartFlow, FromTheFirstSceneToTheMainMenu) {
    const FlowCase& c = GetParam();
    // The stored language is English, so the Bulgarian tapped further down cannot be mistaken for
    // a value left by the earlier run.
    storeEarlierRun(c.privacyAccepted, c.languageChosen, LanguagesAvailable::English);
    ASSERT_TRUE(h.loadScene("StartLoadingScene"));

    ASSERT_TRUE(stepUntilScene("SplashScreenMenu", 3.1f));
    // The frame budget above gives the upper limit and this line the lower one, which pins the
    // change of scene to about 3.0 to 3.1 seconds.
    EXPECT_GE(h.time().time(), 3.0f);
    const float splashStart = h.time().time();

    // Looks on both sides of the one-second mark. stepTo stops at the first frame at or past its
    // time, so the margin of 0.05 seconds leaves room for a frame of overshoot.
    stepTo(splashStart + 0.95f);
    EXPECT_FALSE(wordListsLoaded());
    stepTo(splashStart + 1.05f);
    EXPECT_EQ(wordListsLoaded(), c.listsAt1s);

    stepTo(splashStart + 4.95f);
    EXPECT_EQ(h.find("PrivacyAndTermsPopUp"), nullptr);
    EXPECT_EQ(h.find("ChooseLanguagePopUp"), nullptr);
    EXPECT_EQ(h.find("LoadingPopUp"), nullptr);
    stepTo(splashStart + 5.05f);
    EXPECT_EQ(h.find("PrivacyAndTermsPopUp") != nullptr, c.at5s == PopUpAt5s::Privacy);
    EXPECT_EQ(h.find("ChooseLanguagePopUp") != nullptr, c.at5s == PopUpAt5s::Language);
    EXPECT_EQ(h.find("LoadingPopUp") != nullptr, c.at5s == PopUpAt5s::Loading);

    // With nothing to tap, the wait for the main menu counts from the five-second mark itself;
    // each tapped step below replaces this time with its own.
    float lastStepAt = splashStart + 5.0f;
    if (!c.privacyAccepted) {
        // hasStoredInt falls back to -99, so a missing key does not pass for a stored 0.
        EXPECT_TRUE(hasStoredInt("isPrivacyAccepted", 0));
        pointer.tap("PrivacyAndTermsPopUp/Panel/ConsentToggle");
        pointer.tap("PrivacyAndTermsPopUp/Panel/AcceptButton");
        lastStepAt = h.time().time();
        EXPECT_TRUE(hasStoredInt("isPrivacyAccepted", 1));
        // With a language already chosen the overlay shows at once; otherwise the language step follows.
        EXPECT_EQ(h.find("ChooseLanguagePopUp") != nullptr, !c.languageChosen);
        const platform::engine::GameObject* overlay = h.find("LoadingScenePopUp/GameSplash");
        // A missing overlay counts as not shown, so the null check keeps the test going when the
        // language step comes first.
        EXPECT_EQ(overlay && overlay->activeSelf(), c.languageChosen);
    }
    if (!c.languageChosen) {
        // Neither the lists nor the key exist just before the tap, so what is found after it comes
        // from the choice.
        EXPECT_FALSE(wordListsLoaded());
        EXPECT_FALSE(preferences().hasKey("languageChoosed"));
        pointer.tap("ChooseLanguagePopUp/Panel/Bulgarian");
        lastStepAt = h.time().time();
        // This word is in the fixture's Bulgarian file only; the English one holds "cat".
        EXPECT_TRUE(GlobalVars::DictionaryWords_3.contains(u"кот"));
        EXPECT_EQ(preferences().getString("languageChoosed"), u"Bulgarian");
    }

    // Still in the splash 0.25 seconds after the last step, then the main menu must come within
    // int(0.1 * 60) + 1 = 7 frames.
    stepTo(lastStepAt + 0.25f);
    EXPECT_EQ(h.engine().activeSceneName(), "SplashScreenMenu");
    ASSERT_TRUE(stepUntilScene("MainMenu", 0.1f));
    EXPECT_TRUE(hasStoredInt("isPrivacyAccepted", 1));
    EXPECT_EQ(preferences().getString("languageChoosed"), c.languageChosen ? u"English" : u"Bulgarian");
    EXPECT_TRUE(wordListsLoaded());
    // The services of the first scene came along; the pop-ups went with the splash.
    EXPECT_NE(h.find("GameServices"), nullptr);
    EXPECT_NE(h.find("AudioManager"), nullptr);
    EXPECT_EQ(h.find("PrivacyAndTermsPopUp"), nullptr);
    EXPECT_EQ(h.find("ChooseLanguagePopUp"), nullptr);
}

// GoogleTest builds the test names from the row names, so these must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(PrivacyAndLanguage, StartFlow, testing::ValuesIn(kFlowCases),
                         [](const testing::TestParamInfo<FlowCase>& info) { return std::string(info.param.name); });

TEST_F(SplashScreenMenuControllerTest, ScreenSizeIsRecordedOnceByTheFirstSceneThatSeesIt) {
    platform::engine::Screen& screen = platform::engine::Screen::of(h.engine());
    screen.setSize(720, 1280);
    ASSERT_TRUE(h.loadScene("StartLoadingScene"));
    h.stepSeconds(2.9f);
    EXPECT_EQ(GlobalVars::defaultResolution.width, 0);
    ASSERT_TRUE(stepUntilScene("SplashScreenMenu", 0.2f));
    EXPECT_EQ(GlobalVars::defaultResolution.width, 720);
    EXPECT_EQ(GlobalVars::defaultResolution.height, 1280);

    // The size changes while the splash is running; a second recording would turn 720 into 540.
    screen.setSize(540, 960);
    h.stepSeconds(5.1f);
    ASSERT_NE(h.find("PrivacyAndTermsPopUp"), nullptr);
    EXPECT_EQ(GlobalVars::defaultResolution.width, 720);
    EXPECT_EQ(GlobalVars::defaultResolution.height, 1280);
}

TEST_F(SplashScreenMenuControllerTest, SplashOpenedDirectlyRecordsTheSize) {
    platform::engine::Screen::of(h.engine()).setSize(600, 1000);
    // With a width of 0 both numbers must be replaced: looking at the height alone would keep 1920
    // instead of 1000.
    GlobalVars::defaultResolution = {0, 1920};  // half a record counts as none
    ASSERT_TRUE(h.loadScene("SplashScreenMenu"));
    h.stepSeconds(5.1f);
    EXPECT_EQ(GlobalVars::defaultResolution.width, 600);
    EXPECT_EQ(GlobalVars::defaultResolution.height, 1000);
}

TEST_F(SplashScreenMenuControllerTest, MissingLanguagePopUpStillReachesTheMainMenu) {
    storeEarlierRun(true, false);
    // Opening the splash directly skips the first scene, which otherwise reads the saved state, so
    // it is loaded by hand here.
    GlobalVars::LoadGameData();
    // Puts an object with nothing but a name at the pop-up's path. The stored marks lead straight
    // to the language step, and nobody taps, so the start has to go on by itself.
    h.putTemplate("Prefabs/PopUpMenus/ChooseLanguagePopUp", {{"name", "NotAChooser"}});
    ASSERT_TRUE(h.loadScene("SplashScreenMenu"));
    EXPECT_TRUE(stepUntilScene("MainMenu", 5.5f));
    EXPECT_TRUE(h.log().contains("language pop-up cannot be shown"));
}

}  // namespace
}  // namespace tallowmir
