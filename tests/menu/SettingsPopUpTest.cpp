/*
 * Opens the settings pop-up from the home panel and checks what its switches, languages and
 * buttons change. A switch acts in three places, a GlobalVars flag, the stored preferences and the
 * box on screen, which are compared together. Choosing a language goes further, loading words and
 * building the menu again, while logging out first asks through a question pop-up that hides this
 * one. Opening also raises the menu's touch block, so closing has to lower it.
 */
#include <gtest/gtest.h>

#include "frontend/QuestionPopUpController.h"
#include "menu/SettingsPopUpController.h"
#include "platform/engine/Application.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/menu/MainMenuFixture.h"

namespace tallowmir {
namespace {

const std::string kPanel = "SettingsPopUp/Panel/";

class SettingsPopUp : public MainMenuFixture {
protected:
    void open() {
        pointer.tap("MenuCanvas/MenuHolder/HomePanel/SettingsButton");
        ASSERT_NE(h.find("SettingsPopUp"), nullptr);
    }
    bool shown(const std::string& path) { return h.find(kPanel + path)->activeSelf(); }
    bool loadingShown() { return h.find("LoadingPopUp") != nullptr; }
};

TEST_F(SettingsPopUp, OpensOnTheStoredSettingsWithoutSavingOrLoading) {
    GlobalVars::isSoundActivated = false;
    GlobalVars::areInstructionsActived = true;
    GlobalVars::languageChoosed = LanguagesAvailable::Bulgarian;
    open();
    EXPECT_FALSE(shown("Sound/Box/On"));
    EXPECT_TRUE(shown("Instructions/Box/On"));
    EXPECT_TRUE(shown("Languages/Bulgarian/Tick"));
    EXPECT_FALSE(shown("Languages/English/Tick"));
    EXPECT_FALSE(loadingShown());
    // -99 is the answer for a missing key, so it means that nothing was written.
    EXPECT_EQ(preferences().getInt("isSoundActivated", -99), -99) << "opening saves nothing";
    EXPECT_TRUE(MenuCanvasController::disableTouchHandler);
}

TEST_F(SettingsPopUp, EachToggleTapSavesAtOnceAndTwoTapsRestore) {
    open();
    struct Switch {
        const char* row;
        const char* key;
        bool* flag;
    } switches[] = {{"Sound", "isSoundActivated", &GlobalVars::isSoundActivated},
                    {"Instructions", "areInstructionsActived", &GlobalVars::areInstructionsActived}};
    for (const Switch& s : switches) {
        // Both switches start on, so the taps go from 1 to 0 and back to 1, in the flag and in the
        // preferences.
        ASSERT_TRUE(*s.flag);
        pointer.tap(kPanel + s.row);
        EXPECT_FALSE(*s.flag) << s.row;
        EXPECT_FALSE(shown(std::string(s.row) + "/Box/On"));
        EXPECT_EQ(preferences().getInt(s.key, -99), 0) << s.row << " saved at once";
        pointer.tap(kPanel + s.row);
        EXPECT_TRUE(*s.flag);
        EXPECT_TRUE(shown(std::string(s.row) + "/Box/On"));
        EXPECT_EQ(preferences().getInt(s.key, -99), 1);
    }
    // A third tap leaves Sound off, unlike its starting value, so the false read below has to come
    // from the store.
    pointer.tap(kPanel + "Sound");
    restart();
    GlobalVars::LoadGameData();
    EXPECT_FALSE(GlobalVars::isSoundActivated) << "read back by the next run";
}

TEST_F(SettingsPopUp, ALanguageTapLoadsItsWordsSavesAndReloadsTheMenu) {
    // The same language twice: the second tap still reloads its words and the menu.
    GlobalVars::isLanguageChoosed = true;
    for (int round = 0; round < 2; ++round) {
        open();
        // Kept for comparing addresses; the object is gone once the menu is rebuilt, so it must
        // not be dereferenced.
        const MenuCanvasController* before = MenuCanvasController::Instance.get();
        // Emptied so that finding the word later proves this tap loaded the list, in the second
        // round too.
        GlobalVars::DictionaryWords_3.clear();
        GlobalVars::loadDictionaryDone = false;
        pointer.tap(kPanel + "Languages/Bulgarian");
        h.step();
        EXPECT_EQ(GlobalVars::languageChoosed, LanguagesAvailable::Bulgarian);
        EXPECT_TRUE(preferences().hasKey("languageChoosed")) << "saved";
        EXPECT_TRUE(GlobalVars::DictionaryWords_3.contains(u"кот"));
        EXPECT_EQ(h.engine().activeSceneName(), "MainMenu");
        EXPECT_EQ(h.find("SettingsPopUp"), nullptr) << "the menu was built again";
        ASSERT_TRUE(MenuCanvasController::Instance);
        EXPECT_NE(MenuCanvasController::Instance.get(), before);
        EXPECT_FALSE(MenuCanvasController::disableTouchHandler) << "a new menu starts unblocked";
    }
}

TEST_F(SettingsPopUp, TheMenuWaitsForTheWordsBehindTheLoadingPopUp) {
    open();
    auto* settings = h.component<SettingsPopUpController>("SettingsPopUp");
    GlobalVars::loadDictionaryDone = false;
    // Clearing isInitialTick makes setTick act as a player's choice instead of the first fill on
    // opening. The false loadDictionaryDone then holds the reload back until the test sets it.
    settings->isInitialTick = false;
    settings->setTick();
    h.step(5);
    EXPECT_TRUE(loadingShown());
    EXPECT_NE(h.find("SettingsPopUp"), nullptr) << "still waiting for the word lists";
    GlobalVars::loadDictionaryDone = true;
    h.step(2);
    EXPECT_EQ(h.find("SettingsPopUp"), nullptr);
    EXPECT_EQ(h.engine().activeSceneName(), "MainMenu");
}

TEST_F(SettingsPopUp, DecliningTheLogOutChangesNothingAndShowsThePopUpAgain) {
    // Sound off differs from the starting value, so settings put back to their start would show.
    GlobalVars::isSoundActivated = false;
    open();
    pointer.tap(kPanel + "LogOutButton");
    h.stepSeconds(0.3f);
    auto* question = h.engine().findObjectOfType<QuestionPopUpController>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->question(), u"Do you really want to log out?");
    // The settings stay in the scene, made transparent while the question is open, so declining
    // just has to show them again.
    EXPECT_FLOAT_EQ(h.component<platform::ui::CanvasGroup>("SettingsPopUp")->alpha, 0);
    question->noClicked();
    h.stepSeconds(0.3f);
    EXPECT_FLOAT_EQ(h.component<platform::ui::CanvasGroup>("SettingsPopUp")->alpha, 1);
    EXPECT_FALSE(GlobalVars::isSoundActivated);
    EXPECT_EQ(h.engine().activeSceneName(), "MainMenu");
}

TEST_F(SettingsPopUp, ConfirmingTheLogOutWipesTheSaveAndLeavesTheMenu) {
    GlobalVars::isPrivacyAccepted = true;
    GlobalVars::SaveGameData();
    open();
    pointer.tap(kPanel + "LogOutButton");
    h.stepSeconds(0.3f);
    h.engine().findObjectOfType<QuestionPopUpController>()->yesClicked();
    ASSERT_TRUE(stepUntilScene("LogOutPlayfabScene", 1));
    EXPECT_FALSE(GlobalVars::isPrivacyAccepted);
    // Passes for a removed key, which gives -99, as well as for a stored 0.
    EXPECT_NE(preferences().getInt("isPrivacyAccepted", -99), 1) << "the stored consent is gone too";
}

TEST_F(SettingsPopUp, CrossClosesAndGivesTheSwipeBack) {
    open();
    pointer.tap(kPanel + "CrossButton");
    // More than the half second by which the block outlasts its last lower.
    h.stepSeconds(0.6f);
    EXPECT_EQ(h.find("SettingsPopUp"), nullptr);
    EXPECT_FALSE(MenuCanvasController::disableTouchHandler);
}

TEST_F(SettingsPopUp, PrivacyPolicyOpensItsAddressInTheBrowser) {
    open();
    pointer.tap(kPanel + "PrivacyPolicyButton");
    const auto& opened = platform::engine::Application::of(h.engine()).openedUrls();
    ASSERT_EQ(opened.size(), 1u);
    // Searching backwards from position 0 can match just at the start, so 0 means the address
    // begins with https.
    EXPECT_EQ(opened[0].rfind("https://", 0), 0u);
}

}  // namespace
}  // namespace tallowmir
