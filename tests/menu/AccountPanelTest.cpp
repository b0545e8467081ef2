#include <gtest/gtest.h>

#include "backend/FacebookController.h"
#include "backend/LeaderboardController.h"
#include "backend/PlayerProfileHolderController.h"
#include "backend/PlayfabController.h"
#include "frontend/NewsGroupTargetPopUpController.h"
#include "menu/MenuCanvasController.h"
#include "menu/RegisterOrLoginUserMenuController.h"
#include "online/InternetCheckController.h"
#include "platform/engine/TextEncoding.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "startup/GlobalVars.h"
#include "tests/menu/MenuOverServicesFixture.h"

namespace tallowmir {
namespace {

using platform::engine::toUtf8;

// The main menu of a guest over the real back-end client, the social-network controller of the first
// scene and the stand-in services.
class AccountPanel : public MenuOverServicesFixture {
protected:
    static constexpr const char* kPanel = "RegisterOrLoginMenuCanvas";
    static constexpr const char* kRegister = "RegisterOrLoginMenuCanvas/RegisterWithEmailHolder/";
    static constexpr const char* kLogin = "RegisterOrLoginMenuCanvas/LoginWithEmailHolder/";

    // The flags are static and outlive a test. They are set after the base SetUp, so each test
    // starts as a player with no social link and no social sign-in in this run.
    void SetUp() override {
        MenuOverServicesFixture::SetUp();
        FacebookController::facebookAlreadyLogged = false;
        GlobalVars::isFacebookConnected = false;
    }
    // The static event and the social state are cleared before the base TearDown, so no handler or
    // token of this test is left for the next one.
    void TearDown() override {
        FacebookController::FacebookErrorLoggedInEvent.clear();
        FacebookController::facebookAlreadyLogged = false;
        GlobalVars::isFacebookConnected = false;
        GlobalVars::facebookAccessToken.clear();
        MenuOverServicesFixture::TearDown();
    }

    // The social controller is an object of its own, added once the menu game has started, and it
    // needs its two pop-up templates by path. The helper returns void because ASSERT_ macros can
    // only be used in functions that return nothing.
    void start(Wire wire = Wire::Live) {
        startMenuGame(wire);
        tests::SceneHarness& h = harness();
        auto& social = h.engine().createObject("Social").addComponent<FacebookController>();
        social.NoInternetPopUpInst = {"Prefabs/PopUpMenus/NoInternetConnectionPopUp"};
        social.loginPage = {"Prefabs/PopUpMenus/SocialLoginPage"};
        ASSERT_TRUE(backEndClientStarted());
    }

    // A new guest that has had its tutorial, in a fresh menu.
    void startAsGuest() {
        start();
        manager().LoginWithCustomID(manager().generateCustomID(), true);
        ASSERT_TRUE(runUntil([&] { return loggedInEvents == 1; }, 10));
        runFor(1);
        guestId = manager().PlayFabId;
        ASSERT_FALSE(guestId.empty());
        // The guest's own sign-in has raised this counter to 1. Back at 0, a test can wait for 1
        // again and know that the panel caused it.
        loggedInEvents = 0;
        menuAfterTutorial();
    }
    // The tutorial flags are set before the scene loads so that the menu comes up with them
    // already in place. The two steps let the new scene settle before it is tapped.
    void menuAfterTutorial() {
        GlobalVars::startTutorial = false;
        GlobalVars::wasTutorialDone = true;
        ASSERT_TRUE(harness().loadScene("MainMenu"));
        harness().step(2);
    }

    // The guest's way in: the ranks tab, the profile plate, the statistics pop-up's login button.
    void openFromTheStatistics() {
        pointer->tap("MenuCanvas/BottomMenusHolder/Tabs/Tab3");
        runFor(1);
        pointer->tap("MenuCanvas/MenuHolder/LeaderboardPanel/PlayerProfile");
        harness().step();
        ASSERT_TRUE(harness().find("PlayerStatsPopUp/Panel/LoginButton")->activeSelf()) << "a guest is offered the login";
        pointer->tap("PlayerStatsPopUp/Panel/LoginButton");
        harness().step(2);
        ASSERT_NE(panel(), nullptr);
        EXPECT_EQ(harness().find("PlayerStatsPopUp"), nullptr) << "the login replaces the statistics";
        runFor(0.6f);  // its fade-in
    }

    // Finds the panel by name on each call and gives null once it is gone. Tests ask again after
    // every step that may close it and do not keep the pointer.
    RegisterOrLoginUserMenuController* panel() { return harness().component<RegisterOrLoginUserMenuController>(kPanel); }
    // False for an object that does not exist as well as for one that is hidden, including one
    // that is active itself but sits under an inactive parent.
    bool shown(const std::string& path) {
        auto* object = harness().find(path);
        return object && object->activeInHierarchy();
    }
    // The tap gives the field the focus and typing goes to whichever field has it. A later type()
    // without a tap therefore continues in the same field.
    void typeInto(const std::string& field, std::u16string_view text) {
        pointer->tap(field);
        pointer->type(text);
    }
    // The field is emptied first because typing adds to the text already there.
    void retype(const std::string& field, std::u16string_view text) {
        harness().component<platform::ui::InputField>(field)->setText(u"");
        typeInto(field, text);
    }
    bool interactable(const std::string& button) { return harness().component<platform::ui::Button>(button)->interactable; }
    // Yes keeps the guest's data with the e-mail account and No gives it up. The question comes up
    // some frames after the button is pressed, hence the wait of up to 3 s.
    void answerTheGuestQuestion(bool keep) {
        ASSERT_TRUE(runUntil([&] { return shown("QuestionPopUp/Panel/Yes"); }, 3)) << "the guest's data question";
        pointer->tap(keep ? "QuestionPopUp/Panel/Yes" : "QuestionPopUp/Panel/No");
    }
    bool panelGone(double seconds = 3) {
        return runUntil([&] { return harness().find(kPanel) == nullptr; }, seconds);
    }

    std::u16string guestId;
};

TEST_F(AccountPanel, AGuestRegistersFromItsStatisticsAndKeepsItsProgress) {
    startAsGuest();
    // Gives the guest some progress, so that there is something to find in the account's records
    // after the registration.
    GlobalVars::gamesWon = 7;
    openFromTheStatistics();
    EXPECT_TRUE(shown(kRegister + std::string("registerEmail_InputField"))) << "the registration side first";
    EXPECT_FALSE(shown(kLogin + std::string("loginEmail_InputField")));
    EXPECT_FALSE(shown(std::string(kPanel) + "/mustRegisterInfo_txt"));
    EXPECT_TRUE(MenuCanvasController::disableTouchHandler) << "the menu behind does not swipe";

    typeInto(kRegister + std::string("registerEmail_InputField"), u"quill@example");
    harness().step();
    EXPECT_EQ(pointer->textShownUtf8(kRegister + std::string("RegisterAlert")), "The email entered is not valid!");
    pointer->type(u".org");
    typeInto(kRegister + std::string("registerPass_InputField"), u"feather9");
    typeInto(kRegister + std::string("registerConfirmPass_InputField"), u"feather9");
    harness().step();
    EXPECT_EQ(pointer->textShownUtf8(kRegister + std::string("RegisterAlert")), "");
    ASSERT_TRUE(interactable(kRegister + std::string("RegisterButton")));

    pointer->tap(kRegister + std::string("RegisterButton"));
    EXPECT_NE(harness().find("LoadingPopUp"), nullptr);
    answerTheGuestQuestion(true);
    ASSERT_TRUE(runUntil([&] { return loggedInEvents == 1; }, 10));
    EXPECT_TRUE(panelGone()) << "the panel closes itself after the sign-in";
    EXPECT_EQ(harness().find("LoadingPopUp"), nullptr);
    EXPECT_FALSE(manager().isLoggedAnonymous);
    EXPECT_EQ(manager().PlayFabId, guestId) << "the guest account itself became the e-mail account";
    EXPECT_EQ(toUtf8(credentials().get("userEmailLoggedIn")), "quill@example.org");
    // Signs in at the service directly with the new e-mail and password. The same player id as the
    // guest's shows that the guest account was turned into this one and no second account was
    // made.
    const Account account = accountOf("LoginWithEmailAddress", {{"Email", "quill@example.org"}, {"Password", "feather9"}});
    EXPECT_EQ(account.id, toUtf8(guestId));
    runFor(1);
    EXPECT_NE(recordsOf(account).dump().find("gamesWon"), std::string::npos);

    // A new run has only what was stored on the device. It has to reach the same player without
    // showing the login.
    restartGame();
    ASSERT_TRUE(runUntil([&] { return PlayFabManager::playFabIsLoggedIn(); }, 10)) << "the next run signs in by itself";
    EXPECT_EQ(manager().PlayFabId, guestId);
    EXPECT_FALSE(manager().showLogin);
}

TEST_F(AccountPanel, AWrongPasswordSaysWhyAndLeavesTheGuestSignedInThenTheRightOneLogsIn) {
    // The account is registered at the service before the guest's game starts, so it is a
    // different player from the guest. The ids compared at the end tell the two apart.
    const Account account = accountOf("RegisterPlayFabUser", {{"Email", "mira@example.org"}, {"Password", "rightpass"}});
    startAsGuest();
    openFromTheStatistics();
    pointer->tap(kRegister + std::string("LoginWithEmailButton"));
    EXPECT_TRUE(shown(kLogin + std::string("loginEmail_InputField")));
    EXPECT_FALSE(shown(kRegister + std::string("registerEmail_InputField")));

    typeInto(kLogin + std::string("loginEmail_InputField"), u"mira@example.org");
    typeInto(kLogin + std::string("loginPass_InputField"), u"wrongpass");
    harness().step();
    ASSERT_TRUE(interactable(kLogin + std::string("LoginButton")));
    pointer->tap(kLogin + std::string("LoginButton"));
    // The guest declines to keep its data here. The answer is remembered after the failed attempt,
    // which is why the second login below waits for the sign-in without answering a question.
    answerTheGuestQuestion(false);
    ASSERT_TRUE(runUntil([&] { return !loginErrors.empty(); }, 10));
    harness().step();
    EXPECT_EQ(pointer->textShownUtf8(kLogin + std::string("LoginAlert")), toUtf8(loginErrors[0])) << "the service's own message";
    EXPECT_EQ(toUtf8(loginErrors[0]), "Invalid email address or password");
    EXPECT_EQ(harness().find("LoadingPopUp"), nullptr);
    EXPECT_NE(panel(), nullptr);
    // The failed login must not disturb the open session: the player id is still the guest's, and
    // it changes to the e-mail account only after the right password.
    EXPECT_TRUE(PlayFabManager::playFabIsLoggedIn()) << "the guest's sign-in is still open";
    EXPECT_EQ(manager().PlayFabId, guestId);
    EXPECT_TRUE(harness().log().contains("the open sign-in stays"));

    retype(kLogin + std::string("loginPass_InputField"), u"rightpass");
    harness().step();
    EXPECT_EQ(pointer->textShownUtf8(kLogin + std::string("LoginAlert")), "") << "editing a field clears the failure";
    pointer->tap(kLogin + std::string("LoginButton"));
    ASSERT_TRUE(runUntil([&] { return loggedInEvents == 1; }, 10)) << "the guest was declined, so no question this time";
    EXPECT_TRUE(panelGone());
    EXPECT_EQ(toUtf8(manager().PlayFabId), account.id);
    EXPECT_FALSE(manager().isLoggedAnonymous);
}

// Answers a guest's e-mail sign-in should never trust: the guest stays as it was and the log says why.
TEST_F(AccountPanel, AHostileAnswerToTheLoginLeavesTheGuestSignedIn) {
    struct Case {
        const char* what;
        int status;
        const char* body;
        const char* logLine;
    } cases[] = {
        {"not JSON", 200, "<html>hello</html>", "services: LoginWithEmailAddress failed"},
        {"data that is no object", 200, R"({"code":200,"status":"OK","data":"yes"})", "services: LoginWithEmailAddress failed"},
        {"a server error with garbage", 500, "\x01\x02 oops", "services: LoginWithEmailAddress failed"},
        {"a session with no player", 200, R"({"code":200,"status":"OK","data":{"SessionTicket":"forged"}})",
         "LoginWithEmailAddress answered without a player or a session"},
        {"a player with no session", 200, R"({"code":200,"status":"OK","data":{"PlayFabId":"OTHER","NewlyCreated":true}})",
         "LoginWithEmailAddress answered without a player or a session"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(Wire::Scripted);
        scripted().answerBackend("LoginWithCustomID", {{"PlayFabId", "GUEST1"}, {"SessionTicket", "guest-ticket"}, {"NewlyCreated", false}});
        scripted().answerBackend("GetAccountInfo", {{"AccountInfo", {{"TitleInfo", {{"DisplayName", "Quill"}}}}}});
        manager().LoginWithCustomID(u"stored-guest", false);
        ASSERT_TRUE(runUntil([&] { return loggedInEvents == 1; }, 2));
        menuAfterTutorial();
        // The rule covers only the e-mail login. The guest's sign-in above has its own scripted
        // answers, so the session to be protected is in place before the bad reply arrives.
        scripted().addRule({"LoginWithEmailAddress", {c.status, c.body}});
        harness().engine().instantiate(RegisterOrLoginUserMenuController::kTemplatePath);
        runFor(0.6f);
        pointer->tap(kRegister + std::string("LoginWithEmailButton"));
        typeInto(kLogin + std::string("loginEmail_InputField"), u"mira@example.org");
        typeInto(kLogin + std::string("loginPass_InputField"), u"rightpass");
        harness().step();
        pointer->tap(kLogin + std::string("LoginButton"));
        answerTheGuestQuestion(true);
        ASSERT_TRUE(runUntil([&] { return !loginErrors.empty(); }, 2));
        harness().step();
        EXPECT_TRUE(PlayFabManager::playFabIsLoggedIn());
        EXPECT_TRUE(manager().isLoggedAnonymous);
        // The player id is checked in the manager and in the connection, along with the ticket. A
        // reply carrying only a ticket or only an id must not replace one half and leave the
        // guest's other half behind.
        EXPECT_EQ(manager().PlayFabId, u"GUEST1");
        EXPECT_EQ(serviceConnection().backend().playFabId(), "GUEST1");
        EXPECT_EQ(serviceConnection().sessionTicket(), "guest-ticket");
        EXPECT_TRUE(GlobalVars::userEmailLoggedIn.empty()) << "nothing of the refused login is kept";
        EXPECT_TRUE(harness().log().contains(c.logLine));
        EXPECT_NE(pointer->textShownUtf8(kLogin + std::string("LoginAlert")), "") << "the panel says the login failed";
        EXPECT_NE(panel(), nullptr);
        // SetUp runs once per test, not once per case. The game is therefore ended here, and
        // client state, counter and error list are cleared, or the next case would see the old
        // error and stop waiting at once.
        endGame();
        resetClientState();
        loggedInEvents = 0;
        loginErrors.clear();
    }
}

TEST_F(AccountPanel, EachOpeningFirstSignsInWithTheStoredLoginAndThenCloses) {
    // The login must exist at the service, because the panel will use it without anyone typing it.
    accountOf("RegisterPlayFabUser", {{"Email", "kept@example.org"}, {"Password", "keptpass"}});
    start();
    menuAfterTutorial();
    ASSERT_FALSE(PlayFabManager::playFabIsLoggedIn());
    // A login the device kept while the start-up sign-in could not use it.
    GlobalVars::userEmailLoggedIn = u"kept@example.org";
    // Both values are set after the menu has loaded and before the panel opens. The panel finds
    // them on opening, signs in and closes itself.
    GlobalVars::userPasswordLoggedIn = u"keptpass";
    harness().component<PlayerProfileHolderController>("MenuCanvas/MenuHolder/LeaderboardPanel/PlayerProfile")->callRegisterLoginForm();
    harness().step();
    ASSERT_NE(panel(), nullptr);
    ASSERT_TRUE(runUntil([&] { return loggedInEvents == 1; }, 10)) << "nothing typed: the stored login signed in";
    EXPECT_TRUE(panelGone());
    EXPECT_FALSE(manager().isLoggedAnonymous);
}

// A player linked to the social network who has not used it this run: the panel goes there first.
TEST_F(AccountPanel, AKeptSocialLinkIsTriedOncePerRunWhenThePanelOpens) {
    start();
    menuAfterTutorial();
    GlobalVars::isFacebookConnected = true;
    // With the link set but no token there is nothing to sign in with directly, so the panel has
    // to bring up the network's login page.
    GlobalVars::facebookAccessToken.clear();
    harness().engine().instantiate(RegisterOrLoginUserMenuController::kTemplatePath);
    ASSERT_TRUE(runUntil([&] { return harness().find("SocialLoginPage") != nullptr; }, 2))
        << "no kept token: the network's own login page";
    // The page and the panel are removed by hand, as nobody signed in. The lookups go by name, so
    // leftovers would be mistaken for the ones opened next.
    harness().find("SocialLoginPage")->destroy();
    panel()->gameObject().destroy();
    harness().step(2);

    // Opening the login page alone did not use up the attempt for this run. With a token present,
    // the second opening still tries, and only its success sets facebookAlreadyLogged.
    GlobalVars::facebookAccessToken = platform::engine::fromUtf8(socialToken("mira"));
    harness().engine().instantiate(RegisterOrLoginUserMenuController::kTemplatePath);
    ASSERT_TRUE(runUntil([&] { return loggedInEvents == 1; }, 10)) << "a kept token signs in directly";
    EXPECT_TRUE(FacebookController::facebookAlreadyLogged);
    EXPECT_TRUE(panelGone());

    loggedInEvents = 0;
    harness().engine().instantiate(RegisterOrLoginUserMenuController::kTemplatePath);
    // One second gives an unwanted second attempt time to show itself, either as a sign-in event
    // or as the login page.
    runFor(1);
    EXPECT_EQ(loggedInEvents, 0) << "tried once this run: the panel waits for the player";
    EXPECT_EQ(harness().find("SocialLoginPage"), nullptr);
    EXPECT_NE(panel(), nullptr);
}

TEST_F(AccountPanel, TheProfilePlateOpensThePanelOnlyWithoutAKeptAccount) {
    start();
    menuAfterTutorial();
    // The plate leaves the panel closed only if the player is connected and also has a social link
    // or a stored e-mail. The second row has both kinds of account but no connection, so the panel
    // opens. The third is connected without either, as a guest is, and it opens too.
    struct Case {
        bool connected, social;
        const char16_t* email;
        bool opens;
    } cases[] = {
        {false, false, u"", true},
        {false, true, u"ana@example.org", true},
        {true, false, u"", true},
        {true, true, u"", false},
        {true, false, u"ana@example.org", false},
    };
    InternetCheckController::isInternetConnected = false;  // no automatic sign-in gets through
    auto* plate = harness().component<PlayerProfileHolderController>("MenuCanvas/MenuHolder/LeaderboardPanel/PlayerProfile");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.connected << c.social << toUtf8(c.email));
        GlobalVars::setIsPlayFabConnected(c.connected);
        GlobalVars::isFacebookConnected = c.social;
        // Marks the social attempt as already made. Otherwise a panel opened with a social link
        // would go to the network first, as in the test above.
        FacebookController::facebookAlreadyLogged = true;
        GlobalVars::userEmailLoggedIn = c.email;
        plate->callRegisterLoginForm();
        harness().step();
        EXPECT_EQ(panel() != nullptr, c.opens);
        // The panel is destroyed and a frame stepped before the next case, since a panel left over
        // would make a case that expects none fail.
        if (auto* open = panel()) open->gameObject().destroy();
        harness().step();
    }
}

TEST_F(AccountPanel, TheGroupGiftAsksForAnAccountAndThePanelWaitsForTheMenuWhenClosedUnsigned) {
    start();
    menuAfterTutorial();
    GlobalVars::setIsPlayFabConnected(false);
    // The block on the menu's touch handling is a counter, so several pop-ups can hold it at once.
    // The value is taken before the gift pop-up exists and must be reached again when everything
    // has closed.
    const int blocksBefore = MenuCanvasController::disableTouchHandlerCalledCounter;
    auto* gift = harness().engine().instantiate("Prefabs/NewsGroupTargetPopUp")->getComponent<NewsGroupTargetPopUpController>();
    gift->loadData({}, nullptr);
    harness().step(2);
    pointer->tap("NewsGroupTargetPopUp/Panel/Register");
    harness().step();
    ASSERT_NE(panel(), nullptr);
    EXPECT_TRUE(panel()->onDestroyGoToMainMenu);
    runFor(0.6f);
    EXPECT_EQ(pointer->textShownUtf8(std::string(kPanel) + "/mustRegisterInfo_txt"), "You need an account for this. Please register!");
    EXPECT_TRUE(shown(kRegister + std::string("RegisterButton")));

    pointer->tap(kRegister + std::string("CloseButton"));
    // Closing is in two stages. The tap only starts it and the panel is still there to be asked.
    // It goes later, once the menu's tab bar is present.
    EXPECT_TRUE(panel()->isClosingStarted);
    EXPECT_TRUE(panelGone(2)) << "closed unsigned, it goes once the menu's tab bar is there";
    EXPECT_EQ(MenuCanvasController::disableTouchHandlerCalledCounter, blocksBefore) << "it lowered the block it raised";
}

TEST_F(AccountPanel, TheDeviceSignInClosesAPanelItWasGiven) {
    start();
    menuAfterTutorial();
    // Creates the device's account at the service beforehand, under the id that the controller
    // itself reports.
    accountOf("LoginWithAndroidDeviceID", {{"AndroidDeviceId", PlayfabController::deviceId()}, {"CreateAccount", true}});
    harness().engine().instantiate(RegisterOrLoginUserMenuController::kTemplatePath);
    harness().step();
    ASSERT_NE(panel(), nullptr);
    // Clears the static pointer so that the controller created next does not meet an earlier one.
    PlayfabController::instance = nullptr;
    auto& device = harness().engine().createObject("DeviceSignIn").addComponent<PlayfabController>();
    // The panel is handed over before any further frame runs, so it is known by the time the
    // sign-in completes. An empty playfabID means that the device is not signed in yet.
    device.registerOrLoginController = panel();
    ASSERT_TRUE(runUntil([&] { return !device.playfabID.empty(); }, 5)) << "the device's account signed in";
    EXPECT_TRUE(panelGone()) << "and the panel it was given went with its fade";
    PlayfabController::instance = nullptr;
}

TEST_F(AccountPanel, TheLeaderboardTabsSwitchBoardsThroughTheMenusTabControl) {
    startAsGuest();
    pointer->tap("MenuCanvas/BottomMenusHolder/Tabs/Tab3");
    const std::string page = "MenuCanvas/MenuHolder/LeaderboardPanel/";
    // The board's content appears only after its entries have loaded, so it is waited for, while
    // the board itself switches right after a tap.
    ASSERT_TRUE(runUntil([&] { return shown(page + "WeeklyBoard/Viewport/Content"); }, 5)) << "the weekly board loads on entry";
    EXPECT_FALSE(shown(page + "MonthlyBoard"));
    pointer->tap(page + "MonthlyTab");
    EXPECT_TRUE(shown(page + "MonthlyBoard"));
    EXPECT_FALSE(shown(page + "WeeklyBoard"));
    EXPECT_TRUE(shown(page + "MonthlyTab/Active"));
    EXPECT_FALSE(shown(page + "WeeklyTab/Active"));
    ASSERT_TRUE(runUntil([&] { return shown(page + "MonthlyBoard/Viewport/Content"); }, 5));
    // A second tap on the chosen tab must start no new load, which would show as the Loading
    // object. The monthly board is tab 1.
    pointer->tap(page + "MonthlyTab");
    EXPECT_FALSE(shown(page + "MonthlyBoard/Loading")) << "the tab already chosen loads nothing again";
    EXPECT_EQ(LeaderboardController::instance->currentTab, 1);
}

}  // namespace
}  // namespace tallowmir
