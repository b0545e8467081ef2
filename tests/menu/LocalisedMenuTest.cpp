/*
 * Runs the menu, its pop-ups, the account panels and the start screens with Bulgarian chosen, and
 * gathers enabled texts that still hold a Latin letter. Each test owns a set of findings, passes
 * it to look() after every state it wants covered, and reports the entries as separate failures at
 * the end, so one run lists them together. Exact Bulgarian strings are checked as well, since an
 * empty or wrongly translated text would pass the letter scan. The language is a static value: the
 * fixture sets it before loading the scene under test and puts English back afterwards.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "backend/PlayFabManager.h"
#include "customisation/BoardUIVisualData.h"
#include "customisation/HeroVisualData.h"
#include "online/InternetCheckController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TextEncoding.h"
#include "platform/ui/Text.h"
#include "startup/GlobalVars.h"
#include "tests/menu/MainMenuFixture.h"

namespace tallowmir {
namespace {

// Looks for the 52 unaccented letters only. Digits, punctuation and Cyrillic pass, so "300 монети"
// gives false while a single Latin letter among Cyrillic ones gives true.
bool hasLatinLetter(const std::u16string& text) {
    for (char16_t c : text)
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) return true;
    return false;
}

// The menu in Bulgarian: the home panel, the tab bar and the practice set-up with its bot and timer
// buttons show no English. The game's name is a name.
class LocalisedMenu : public MainMenuFixture {
protected:
    // The game's name, the close cross, a language's own name and the player's name stay as they are.
    inline static const std::set<std::u16string> kNames = {u"TALLOWMIR", u"X", u"ENGLISH"};

    void SetUp() override {
        MainMenuFixture::SetUp();
        GlobalVars::languageChoosed = LanguagesAvailable::Bulgarian;
        // The base set-up has already loaded the menu before the language was changed, so the
        // scene is loaded again for its texts to be made in Bulgarian.
        ASSERT_TRUE(h.loadScene("MainMenu"));
        h.step(2);
    }
    // The static choice would otherwise carry over into later tests in the same process.
    void TearDown() override { GlobalVars::languageChoosed = LanguagesAvailable::English; }

    // Scans the texts under one object as they stand at this moment, so it has to be called again
    // after a tap changes them. Entries join the object's path and its text, and because they go
    // into a set, the same leftover seen in several calls is reported once. A missing root fails
    // the test but returns only from this helper.
    void look(const std::string& path, std::set<std::string>& english) {
        const platform::engine::GameObject* root = h.find(path);
        ASSERT_NE(root, nullptr) << path;
        for (const auto* text : root->getComponentsInChildren<platform::ui::Text>())
            if (text->enabled() && hasLatinLetter(text->text) && !kNames.count(text->text) &&
                text->text != GlobalVars::playerName())
                english.insert(text->gameObject().path() + ": " + platform::engine::toUtf8(text->text));
    }
};

TEST_F(LocalisedMenu, HomeTabsAndPracticeSetUpShowNoEnglish) {
    std::set<std::string> english;
    look("MenuCanvas/MenuHolder/HomePanel", english);
    look("MenuCanvas/BottomMenusHolder", english);
    pointer.tap("MenuCanvas/MenuHolder/HomePanel/PracticeButton");
    h.step(2);
    look("ChooseDifficultyPopUp", english);
    // Non-fatal, so every leftover is listed and the caption check below still runs.
    for (const std::string& text : english) ADD_FAILURE() << text;
    EXPECT_EQ(pointer.textShownUtf8("ChooseDifficultyPopUp/Panel/Levels/EasyOption/Caption"), "ЛЕСНО");
}

// Each holder of the sign-in panel as the player reaches it, with the message a sign-up offline brings.
TEST_F(LocalisedMenu, SignInPanelAndItsMessagesShowNoEnglish) {
    const std::string panel = "SplashLoginPopUp/";
    // Set before the panel is created, so the sign-up further down meets the offline state.
    InternetCheckController::isInternetConnected = false;
    ASSERT_NE(h.engine().instantiate("Prefabs/MainMenu/SplashLoginPopUp"), nullptr);
    h.step(2);
    std::set<std::string> english;
    look("SplashLoginPopUp", english);
    EXPECT_EQ(pointer.textShownUtf8(panel + "LoginButtonsHolder/GuestLoginButton/Caption"), "ИГРАЙ КАТО ГОСТ");

    pointer.tap(panel + "LoginButtonsHolder/RegisterWithEmailButton");
    h.stepSeconds(1);
    look("SplashLoginPopUp", english);
    // A field is tapped before typing so that the text goes to it.
    pointer.tap(panel + "RegisterWithEmailHolder/registerEmail_InputField");
    pointer.type(u"ana@example.org");
    pointer.tap(panel + "RegisterWithEmailHolder/registerPass_InputField");
    pointer.type(u"secret12");
    pointer.tap(panel + "RegisterWithEmailHolder/registerConfirmPass_InputField");
    // Repeats the password exactly, so the alert under test is about the connection and not about
    // two differing entries.
    pointer.type(u"secret12");
    h.step(2);
    pointer.tap(panel + "RegisterWithEmailHolder/EmailRegisterButton");
    h.step(2);
    // Scans the alert by itself, as it is the text the failed sign-up has just changed.
    look("SplashLoginPopUp/RegisterWithEmailHolder/RegisterAlert", english);
    EXPECT_EQ(pointer.textShownUtf8(panel + "RegisterWithEmailHolder/RegisterAlert"),
              "Няма връзка със сървъра! Опитайте отново по-късно.");

    // The login route starts from the holder with the buttons, so the sign-up form is closed and
    // given a second to leave first.
    pointer.tap(panel + "RegisterWithEmailHolder/CloseButton");
    h.stepSeconds(1);
    pointer.tap(panel + "LoginButtonsHolder/EmailLoginButton");
    h.stepSeconds(1);
    look("SplashLoginPopUp", english);
    EXPECT_EQ(pointer.textShownUtf8(panel + "LoginWithEmailHolder/loginPass_InputField/Placeholder"), "Въведете паролата си");
    for (const std::string& text : english) ADD_FAILURE() << text;
}

// The menu's account panel as a screen that needs an account opens it: both sides and an offline login.
TEST_F(LocalisedMenu, AccountPanelShowsNoEnglish) {
    const std::string panel = "RegisterOrLoginMenuCanvas/";
    InternetCheckController::isInternetConnected = false;
    platform::engine::GameObject* made = h.engine().instantiate("Prefabs/RegisterOrLoginMenuCanvas");
    ASSERT_NE(made, nullptr);
    // Reaches the handler by name, with true as its argument; the registration caption checked
    // below depends on this state.
    made->sendMessage("mustRegister", true);
    h.stepSeconds(1);
    std::set<std::string> english;
    look("RegisterOrLoginMenuCanvas", english);
    EXPECT_EQ(pointer.textShownUtf8(panel + "mustRegisterInfo_txt"), "За това ви трябва профил. Моля, регистрирайте се!");

    // Switches to the login side, which needs its own scan.
    pointer.tap(panel + "RegisterWithEmailHolder/LoginWithEmailButton");
    h.step(2);
    look("RegisterOrLoginMenuCanvas", english);
    pointer.tap(panel + "LoginWithEmailHolder/loginEmail_InputField");
    pointer.type(u"ana@example.org");
    pointer.tap(panel + "LoginWithEmailHolder/loginPass_InputField");
    pointer.type(u"secret12");
    h.step(2);
    pointer.tap(panel + "LoginWithEmailHolder/LoginButton");
    h.step(2);
    look("RegisterOrLoginMenuCanvas/LoginWithEmailHolder/LoginAlert", english);
    EXPECT_EQ(pointer.textShownUtf8(panel + "LoginWithEmailHolder/LoginAlert"), "Няма връзка със сървъра! Опитайте отново по-късно.");
    // Back online, the back end's refusal shows in the player's language.
    pointer.tap(panel + "LoginWithEmailHolder/loginPass_InputField");
    pointer.type(u"3");
    // Raises the event directly in place of a back end reply. The message goes in as English and
    // must come out in Bulgarian, which tests the translation of refusals and not just of fixed
    // captions.
    PlayFabManager::PlayFabErrorLoggedInEvent.raise(u"Invalid email address or password");
    h.step(2);
    EXPECT_EQ(pointer.textShownUtf8(panel + "LoginWithEmailHolder/LoginAlert"), "Грешен имейл адрес или парола");
    for (const std::string& text : english) ADD_FAILURE() << text;
}

TEST_F(LocalisedMenu, MenuPopUpsShowNoEnglish) {
    std::set<std::string> english;
    pointer.tap("MenuCanvas/MenuHolder/HomePanel/SettingsButton");
    h.step(2);
    look("SettingsPopUp", english);
    // Closes the settings before going on to the other panels.
    pointer.tap("SettingsPopUp/Panel/CrossButton");
    h.step(2);
    // The scan follows the object tree and not the screen, so these panels are read without
    // swiping to them.
    look("MenuCanvas/MenuHolder/LeaderboardPanel", english);
    look("MenuCanvas/MenuHolder/NewsPanel", english);

    const char* popUps[] = {
        "PopUpMenus/MultiplayerPopUp",    "PopUpMenus/SearchingForPlayersPopUp", "PopUpMenus/WeeklyRewardsPopUp",
        "PopUpMenus/GetCoinsPopUp",       "PopUpMenus/NoInternetConnectionPopUp", "PopUpMenus/CloudErrorPopUp",
        "PopUpMenus/CloudIsWorkingPopUp", "PopUpMenus/CloudSuccessPopUp",         "PopUpMenus/LoadingPopUp",
        "PopUpMenus/SocialLoginPage",     "PopUpMenus/PrivacyAndTermsPopUp",      "PopUpMenus/RewardedVideoPopUp",
        "ChangePlayerNamePopUp",          "NewsFeed/NewsFeedPopUp",               "NewsGroupTargetPopUp",
        "TryLoginWithFacebookAgainMenuCanvas"};
    for (const char* name : popUps) {
        platform::engine::GameObject* popUp = h.engine().instantiate(std::string("Prefabs/") + name);
        ASSERT_NE(popUp, nullptr) << name;
        h.step(2);
        // Uses the name of the created object, because the list holds prefab paths with folders
        // such as "PopUpMenus/" that are not part of the scene path.
        look(popUp->name(), english);
        // Each pop-up is removed and a frame passed before the next is made, so the scans do not
        // mix.
        popUp->destroy();
        h.step();
    }
    for (const std::string& text : english) ADD_FAILURE() << text;
}

// The start screens' and the sign-out screen's subtitles, after an earlier run chose Bulgarian.
TEST_F(LocalisedMenu, StartAndSignOutScreensShowNoEnglish) {
    std::set<std::string> english;
    // The order matters for the end of the test: the sign-out scene comes last, so its canvas is
    // the one still loaded when the subtitle is checked.
    for (const char* scene : {"StartLoadingScene", "SplashScreenMenu", "LogOutPlayfabScene"}) {
        // Adds the scene's name to failures raised inside the loop, since all three use the same
        // "Canvas" path.
        SCOPED_TRACE(scene);
        ASSERT_TRUE(h.loadScene(scene));
        h.step(2);
        look("Canvas", english);
    }
    EXPECT_EQ(pointer.textShownUtf8("Canvas/Subtitle"), "излизане . . .");
    for (const std::string& text : english) ADD_FAILURE() << text;
}

// Both customisation screens as a player goes through them: tiles, prices, the buy button's states and the
// board themes' names.
TEST_F(LocalisedMenu, CustomisationScreensShowNoEnglish) {
    // The catalogues have to exist before the Instance pointers below are used.
    ASSERT_NE(h.engine().instantiate("Prefabs/Customisation/Catalogues"), nullptr);
    HeroVisualData::Instance->loadVisualData();
    BoardUIVisualData::Instance->loadVisualData();
    // Set once the data is loaded, so that loading cannot replace it.
    BoardUIVisualData::Instance->fonts[1].isBuyed = true;  // one owned font that is not equipped
    // Enough for the cap at 100 but not for the crown, so both the price label and the refusal can
    // be seen in one visit.
    GlobalVars::goldCoins = 150;
    h.step();
    std::set<std::string> english;
    const std::string hero = "MenuCanvas/CustomizeHeroMenu/";
    pointer.tap("MenuCanvas/MenuHolder/HomePanel/CustomizeHeroButton");
    h.stepSeconds(0.5f);
    look("MenuCanvas/CustomizeHeroMenu", english);
    pointer.tap(hero + "Items/Item_Cap");
    EXPECT_EQ(pointer.textShownUtf8(hero + "PurchaseButton/Label"), "КУПИ ЗА 100 МОНЕТИ");
    pointer.tap(hero + "Items/Item_Cap");
    pointer.tap(hero + "Items/Item_Crown");
    // The refusal text appears on the button itself, so the label is read again after the tap.
    pointer.tap(hero + "PurchaseButton");
    EXPECT_EQ(pointer.textShownUtf8(hero + "PurchaseButton/Label"), "НЕДОСТАТЪЧНО МОНЕТИ");
    look("MenuCanvas/CustomizeHeroMenu", english);
    pointer.tap(hero + "Categories/Face");
    look("MenuCanvas/CustomizeHeroMenu", english);
    // The open hero screen hides the tab bar, so it must be closed before the board tab can be
    // tapped.
    pointer.tap("MenuCanvas/BottomMenuCloseButton/CloseCustomizeHeroButton");
    h.stepSeconds(1);

    const std::string board = "MenuCanvas/MenuHolder/BoardCustomizationPanel/";
    pointer.tap("MenuCanvas/BottomMenusHolder/Tabs/Tab1");
    // As long as settle() waits, so the strip has come to rest on the board panel.
    h.stepSeconds(1.5f);
    look("MenuCanvas/MenuHolder/BoardCustomizationPanel", english);
    EXPECT_EQ(pointer.textShownUtf8(board + "Grids/Name"), "Орех");
    pointer.tap(board + "Fonts/Down");
    // One step down reaches the font marked as owned above, which shows the owned label where
    // other items show a price.
    EXPECT_EQ(pointer.textShownUtf8(board + "Fonts/Price"), "ПРИТЕЖАВАНО");
    pointer.tap(board + "Grids/Down");
    EXPECT_EQ(pointer.textShownUtf8(board + "Grids/Price"), "300 монети");
    look("MenuCanvas/MenuHolder/BoardCustomizationPanel", english);
    // Steps through the tables and scans after each tap, because the panel shows one theme's name
    // at a time. Unchanged texts found again add nothing to the set.
    for (int i = 0; i < 5; ++i) {
        pointer.tap(board + "Tables/Down");
        look("MenuCanvas/MenuHolder/BoardCustomizationPanel", english);
    }
    for (const std::string& text : english) ADD_FAILURE() << text;
}

}  // namespace
}  // namespace tallowmir
